// The road key: the local part, the rivals on a map of the same size with the segments the local realm
// has seen, and the kept buffers giving the same key as a fresh build.
#include "OstrelModels/Ground/GroundKeys.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace om {
namespace {

struct KeyRealm {
    std::unique_ptr<Simulation> sim = test::bareRealm(10, 10);

    KeyRealm() {
        WorldState& s = sim->state;
        s.topologyVersion = 12;
        s.counters.buildingsCompleted = 5;
        s.explored.assign(100, false);
        s.exploredCount = 50;
        for (std::int64_t x = 0; x < 5; ++x)
            s.explored[static_cast<std::size_t>(x)] = true; // row 0, columns 0 to 4
    }
    Simulation& addRival(std::int64_t w, std::int64_t h) {
        sim->rivals.push_back(test::bareRealm(w, h));
        Simulation& r = *sim->rivals.back();
        r.state.topologyVersion = 3;
        return r;
    }
};

TEST(RoadKey, LocalPartNamesTopologyBuildingsVersionAndLevels) {
    KeyRealm k;
    EXPECT_EQ(RealmGround::roadKey(*k.sim).first, "12:5:0");
    test::addSegment(*k.sim, {{1, 1}, {1, 2}}, RoadLevel::trail, false, false);
    test::addSegment(*k.sim, {{3, 1}, {3, 2}}, RoadLevel::paved, false, false);
    k.sim->state.terrainVersion = 4;
    EXPECT_EQ(RealmGround::roadKey(*k.sim).first, "12:5:4,0,2");
}

TEST(RoadKey, RivalsAddTheirSeenSegments) {
    KeyRealm k;
    test::addSegment(*k.sim, {{1, 1}, {1, 2}}, RoadLevel::trail, false, false);
    test::addSegment(*k.sim, {{3, 1}, {3, 2}}, RoadLevel::paved, false, false);
    Simulation& r = k.addRival(10, 10);
    test::addSegment(r, {{0, 0}, {1, 0}}, RoadLevel::road, false, false);  // seen
    test::addSegment(r, {{6, 5}, {6, 6}}, RoadLevel::road, false, false);  // unseen
    test::addSegment(r, {{4, 1}, {4, 0}}, RoadLevel::trail, false, false); // seen at its far end
    const auto [key, theirs] = RealmGround::roadKey(*k.sim);
    EXPECT_EQ(key, "12:5:0,0,2|3-2-2");
    ASSERT_EQ(theirs.size(), 2u);
    EXPECT_EQ(theirs[0].id, 1);
    EXPECT_EQ(theirs[1].id, 3);
}

// A seat of a shared match other than the world's has no rivals of its own: the realms the scene draws
// beside it are given, and their seen roads join the key as a rival's do.
TEST(RoadKey, TheOtherRealmsGivenAddTheirSeenSegments) {
    KeyRealm k;
    const std::unique_ptr<Simulation> partner = test::bareRealm(10, 10);
    partner->state.topologyVersion = 3;
    test::addSegment(*partner, {{0, 0}, {1, 0}}, RoadLevel::road, false, false); // seen
    test::addSegment(*partner, {{6, 5}, {6, 6}}, RoadLevel::road, false, false); // unseen
    GroundKeys keys;
    EXPECT_EQ(keys.roadKey(*k.sim), "12:5:0");
    const Simulation* others[] = {partner.get()};
    EXPECT_EQ(keys.roadKey(*k.sim, others), "12:5:0|3-1-2");
    ASSERT_EQ(keys.theirs().size(), 1u);
    EXPECT_EQ(keys.theirs()[0].id, 1);
}

TEST(RoadKey, ARivalOnAnotherMapSizeAddsNothingAndAnUnseenOneAddsItsCount) {
    KeyRealm k;
    Simulation& other = k.addRival(12, 10);
    test::addSegment(other, {{0, 0}, {1, 0}}, RoadLevel::road, false, false);
    EXPECT_EQ(RealmGround::roadKey(*k.sim).first, "12:5:0");
    EXPECT_TRUE(RealmGround::roadKey(*k.sim).second.empty());
    k.addRival(10, 10);
    EXPECT_EQ(RealmGround::roadKey(*k.sim).first, "12:5:0|3-0-2");
    // Exploration moves the key only at multiples of 24, and only with such a rival.
    k.sim->state.exploredCount = 71;
    EXPECT_EQ(RealmGround::roadKey(*k.sim).first, "12:5:0|3-0-2");
    k.sim->state.exploredCount = 72;
    EXPECT_EQ(RealmGround::roadKey(*k.sim).first, "12:5:0|3-0-3");
}

TEST(RoadKey, KeptBuffersFollowEveryChangeTheKeyMeasures) {
    KeyRealm k;
    Simulation& r = k.addRival(10, 10);
    k.addRival(10, 10);
    GroundKeys keys;
    const auto same = [&] {
        const auto [key, theirs] = RealmGround::roadKey(*k.sim);
        EXPECT_EQ(keys.roadKey(*k.sim), key);
        ASSERT_EQ(keys.theirs().size(), theirs.size());
        for (std::size_t i = 0; i < theirs.size(); ++i)
            EXPECT_EQ(keys.theirs()[i], theirs[i]);
        EXPECT_EQ(keys.terrainKey(*k.sim), RealmGround::terrainKey(*k.sim));
    };
    same();
    test::addSegment(r, {{0, 0}, {1, 0}}, RoadLevel::road, false, false);
    r.state.topologyVersion = 4;
    same();
    test::addSegment(*k.sim, {{5, 5}, {5, 6}}, RoadLevel::highRoad, false, false);
    k.sim->state.topologyVersion = 13;
    same();
    k.sim->state.exploredCount = 96;
    same();
    k.sim->rivals.pop_back();
    same();
}

} // namespace
} // namespace om
