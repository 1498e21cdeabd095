// The AI's road step on a loop of four trails round the hall's flag: which pavers count, the level
// they pave to, the stone a road's upgrade may use, and which road is upgraded first.
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainGroundFixture.hpp"

#include "../../Roads/RoadFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::columnTiles;
using test::rowTiles;

// Four 4-step trails round (16,21)–(20,25), a paver at `paverAt` and stone in the hall.
struct Net {
    std::unique_ptr<Simulation> sim = test::handRealm();
    std::vector<std::int64_t> roads;
    std::int64_t paver = 0;

    explicit Net(Tile paverAt = {16, 10}, bool finished = true, bool staffed = true) {
        for (const auto& path :
             {rowTiles(21, 16, 20), columnTiles(20, 21, 25), rowTiles(25, 20, 16), columnTiles(16, 25, 21)}) {
            const auto laid = test::lay(*sim, path);
            roads.insert(roads.end(), laid.begin(), laid.end());
        }
        test::clearHallStore(*sim);
        paver = test::drop(*sim, BuildingType::paver, paverAt, finished);
        if (staffed) sim->state.buildings.find(paver)->workers.push_back(1);
    }
    RoadSegment& road(std::size_t i) { return *sim->state.segments.find(roads.at(i)); }
    // The index of the one road with an upgrade ordered; −1 when none is.
    int ordered() {
        RivalHand hand(*sim, *sim);
        const auto infos = hand.roads();
        for (std::size_t i = 0; i < infos.size(); ++i)
            if (infos[i].ordered) return static_cast<int>(i);
        return -1;
    }
    void improve() {
        RivalHand hand(*sim, *sim);
        RivalBrain::improveRoads(hand);
    }
};

TEST(BrainRoads, TheAutoPaveLevelFollowsTheSpareStoneAndHands) {
    const struct {
        std::int64_t spare;
        bool hands;
        RoadLevel want;
    } cases[] = {{45, true, RoadLevel::highRoad}, {45, false, RoadLevel::paved},
                 {40, true, RoadLevel::highRoad}, {39, true, RoadLevel::paved},
                 {15, false, RoadLevel::paved},   {14, true, RoadLevel::road},
                 {24 - 10, true, RoadLevel::road}};
    for (const auto& c : cases)
        EXPECT_EQ(RivalBrain::autoPaveLevel(c.spare, c.hands), c.want) << c.spare << " " << c.hands;
}

TEST(BrainRoads, OnlyAFinishedRunningStaffedPaverCounts) {
    const struct {
        const char* name;
        bool finished;
        bool staffed;
        bool stopped;
    } cases[] = {{"working", true, true, false},
                 {"under construction", false, true, false},
                 {"without its worker", true, false, false},
                 {"stopped", true, true, true}};
    for (const auto& c : cases) {
        Net net({16, 10}, c.finished, c.staffed);
        if (c.stopped) net.sim->state.buildings.find(net.paver)->workStopped = true;
        test::stock(*net.sim, Good::stone, 30);
        net.road(1).traffic = 2.0;
        const RoadLevel before = net.sim->autoPaveUpTo();
        net.improve();
        const bool works = c.finished && c.staffed && !c.stopped;
        EXPECT_EQ(net.ordered(), works ? 1 : -1) << c.name;
        EXPECT_EQ(net.sim->autoPaveUpTo(), works ? RoadLevel::paved : before) << c.name;
    }
}

TEST(BrainRoads, OneUpgradeAtATimeButTheLevelIsStillSet) {
    Net net;
    test::stock(*net.sim, Good::stone, 30);
    net.road(0).traffic = 2.0;
    net.road(2).paver = 7;
    net.improve();
    EXPECT_EQ(net.ordered(), 2) << "only the road the paver is on";
    EXPECT_EQ(net.sim->autoPaveUpTo(), RoadLevel::paved);
}

TEST(BrainRoads, AQuietRoadLeavesFifteenStoneABusyOneMayUseTheLast) {
    const struct {
        const char* name;
        std::int64_t stone;
        std::int64_t waiting;
        double traffic;
        bool ordered;
    } cases[] = {
        {"no traffic, nothing waiting", 40, 0, 0.0, false},
        {"quiet with 2 + 15 stone", 17, 1, 1.0, true},
        {"quiet with 16 stone", 16, 1, 1.0, false},
        {"two waiting with just its 2 stone", 2, 2, 0.0, true},
        {"two waiting with 1 stone", 1, 2, 0.0, false},
    };
    for (const auto& c : cases) {
        Net net;
        test::stock(*net.sim, Good::stone, c.stone);
        net.road(0).waiting = c.waiting;
        net.road(0).traffic = c.traffic;
        net.improve();
        EXPECT_EQ(net.ordered(), c.ordered ? 0 : -1) << c.name;
    }
}

TEST(BrainRoads, AFarPaverOrdersNothing) {
    Net net({30, 0}); // more than 25 from the far corner of the loop
    test::stock(*net.sim, Good::stone, 30);
    net.road(2).traffic = 2.0; // midpoint (18, 25)
    net.improve();
    EXPECT_EQ(net.ordered(), -1);
}

TEST(BrainRoads, TheMostWaitingFirstThenRoadsBeforeTrails) {
    const struct {
        const char* name;
        std::array<std::int64_t, 4> waiting;
        std::array<RoadLevel, 4> level;
        std::array<double, 4> traffic;
        int first;
    } cases[] = {
        {"five waiting before three",
         {3, 5, 0, 0},
         {RoadLevel::trail, RoadLevel::trail, RoadLevel::trail, RoadLevel::trail},
         {0, 0, 0, 0},
         1},
        {"a busy trail before a quiet road",
         {0, 0, 2, 0},
         {RoadLevel::road, RoadLevel::trail, RoadLevel::trail, RoadLevel::trail},
         {5, 0, 0, 0},
         2},
        {"quiet: a road before a trail whatever the traffic",
         {0, 0, 0, 0},
         {RoadLevel::trail, RoadLevel::trail, RoadLevel::road, RoadLevel::trail},
         {9, 0, 1, 0},
         2},
        {"quiet trails: the larger traffic, then the lower id",
         {0, 0, 0, 0},
         {RoadLevel::trail, RoadLevel::trail, RoadLevel::trail, RoadLevel::trail},
         {1, 3, 3, 0},
         1},
    };
    for (const auto& c : cases) {
        Net net;
        test::stock(*net.sim, Good::stone, 40);
        for (std::size_t i = 0; i < 4; ++i) {
            net.road(i).waiting = c.waiting[i];
            net.road(i).level = c.level[i];
            net.road(i).traffic = c.traffic[i];
        }
        net.improve();
        EXPECT_EQ(net.ordered(), c.first) << c.name;
    }
}

} // namespace
} // namespace om
