// The rival hand's roads: the road snapshot, and every repair and pruning operation on a small
// network around the hall, when it acts and when it refuses.
#include "OstrelCoreTests/Rival/RivalHand/RivalHandFixture.hpp"

#include "../../Roads/RoadFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::columnTiles;
using test::rowTiles;

// A realm whose hall flag stands at (16, 21), with a square loop of four 4-step trails from it:
// (16,21) → (20,21) → (20,25) → (16,25) → (16,21), laid in that order (segments 1 to 4).
struct Loop {
    std::unique_ptr<Simulation> sim = test::handRealm();
    std::int64_t hallFlag = 0;
    std::int64_t east = 0;   // (20, 21)
    std::int64_t corner = 0; // (20, 25)
    std::int64_t south = 0;  // (16, 25)
    std::vector<std::int64_t> roads;

    Loop() {
        hallFlag = sim->hall()->flagNode;
        for (const auto& path :
             {rowTiles(21, 16, 20), columnTiles(20, 21, 25), rowTiles(25, 20, 16), columnTiles(16, 25, 21)}) {
            const auto laid = test::lay(*sim, path);
            roads.insert(roads.end(), laid.begin(), laid.end());
        }
        east = test::flagAt(*sim, {20, 21});
        corner = test::flagAt(*sim, {20, 25});
        south = test::flagAt(*sim, {16, 25});
        idle(10);
    }
    void idle(std::int64_t n) { sim->state.buildings.find(sim->state.hall)->population = n; }
    RivalHand hand() { return RivalHand(*sim, *sim); }
    RoadSegment& road(std::size_t i) { return *sim->state.segments.find(roads.at(i)); }
};

TEST(RivalHandRoads, TheSnapshotGivesStoneMidpointAndOrders) {
    Loop net;
    ASSERT_EQ(net.roads.size(), 4u);
    const struct {
        RoadLevel level;
        std::int64_t stone;
    } levels[] = {
        {RoadLevel::trail, 2}, {RoadLevel::road, 4}, {RoadLevel::paved, 6}, {RoadLevel::highRoad, 0}};
    for (const auto& c : levels) {
        net.road(0).level = c.level;
        const RivalHand::RoadInfo info = net.hand().roads().front();
        EXPECT_EQ(info.stone, c.stone) << name(c.level); // 5 tiles: the level's factor × 6 ÷ 3
        EXPECT_EQ(info.midpoint, (Tile{18, 21}));
        EXPECT_EQ(info.canUpgrade, c.level != RoadLevel::highRoad);
    }
    net.road(1).paver = 7; // the order was cleared while the paver works on
    EXPECT_TRUE(net.hand().roads()[1].ordered);
    EXPECT_FALSE(net.hand().roads()[2].ordered);
}

TEST(RivalHandRoads, TheBusiestRoadAtABuildingIgnoresWaterwaysAndPrefersTheLowerId) {
    Loop net;
    RivalHand hand = net.hand();
    const std::int64_t hall = net.sim->state.hall;
    EXPECT_FALSE(hand.busiestRoad(hall)) << "nothing waits";
    net.road(0).waiting = 4;
    net.road(3).waiting = 4;
    EXPECT_EQ(hand.busiestRoad(hall), net.roads[0]);
    net.road(3).waiting = 9;
    net.road(3).waterway = true;
    EXPECT_EQ(hand.busiestRoad(hall), net.roads[0]);
}

TEST(RivalHandRoads, RepairOneWaysTurnsBackOnlyHarmfulRoadsOrOneForAShortHall) {
    const struct {
        const char* name;
        std::int64_t idle;
        bool changed;
        bool firstTwoWay;
        bool secondTwoWay;
    } cases[] = {
        {"one idle settler: the first harmless road is turned back", 1, true, true, false},
        {"two idle settlers: both stay", 2, false, false, false},
    };
    for (const auto& c : cases) {
        Loop net;
        net.sim->setOneWay(net.roads[1], net.east);   // along the loop
        net.sim->setOneWay(net.roads[2], net.corner); // along the loop
        net.idle(c.idle);
        RivalHand hand = net.hand();
        EXPECT_EQ(hand.repairOneWays(), c.changed) << c.name;
        EXPECT_EQ(!net.road(1).isOneWay(), c.firstTwoWay) << c.name;
        EXPECT_EQ(!net.road(2).isOneWay(), c.secondTwoWay) << c.name;
    }
    // A one-way spur that no goods can reach the far end of is turned back whatever the settlers.
    Loop net;
    const auto spur = test::lay(*net.sim, rowTiles(21, 16, 12));
    net.sim->setOneWay(spur.front(), test::flagAt(*net.sim, {12, 21}));
    net.idle(5);
    EXPECT_TRUE(net.hand().repairOneWays());
    EXPECT_FALSE(net.sim->state.segments.find(spur.front())->isOneWay());
}

TEST(RivalHandRoads, MakeOneWayTakesTheWantedEntryOrRefuses) {
    Loop net;
    RivalHand hand = net.hand();
    const RoadSegment& road = net.road(1);
    EXPECT_TRUE(hand.makeOneWay(road.id, road.b));
    EXPECT_EQ(net.road(1).oneWayFrom, road.b);
    EXPECT_FALSE(hand.makeOneWay(road.id, road.a)) << "already one-way";
    net.idle(0);
    EXPECT_FALSE(hand.makeOneWay(net.roads[2], net.road(2).a)) << "no settler to spare";
    EXPECT_FALSE(net.road(2).isOneWay());
}

// A realm with one trail along row 30 from (2, 30), `tiles` tiles long, whose first flag holds its full
// load of goods, all bound for the trail and lying there long enough to count as stuck.
struct FlagJamNet {
    std::unique_ptr<Simulation> sim = test::handRealm();
    std::int64_t road = 0;
    std::int64_t jammed = 0;

    FlagJamNet(std::int64_t tiles, std::initializer_list<Good> goods) {
        sim->state.tick = 5000;
        sim->state.buildings.find(sim->state.hall)->population = 10;
        const auto laid = test::lay(*sim, rowTiles(30, 2, 2 + tiles - 1));
        road = laid.at(0);
        jammed = test::flagAt(*sim, {2, 30});
        for (const Good good : goods) {
            Item& item = *sim->state.items.find(test::goodAt(*sim, jammed, good));
            item.sinceTick = 0;
            item.nextSegment = road;
        }
    }
    RivalHand hand() { return RivalHand(*sim, *sim); }
};

constexpr std::initializer_list<Good> fullLoad = {Good::log, Good::log, Good::log,
                                                  Good::log, Good::log, Good::log};

TEST(RivalHandRoads, JammedGoodsAreEachGoodAtAJammedFlagOnceInGoodsOrder) {
    FlagJamNet net(5, {Good::plank, Good::log, Good::plank, Good::plank, Good::plank, Good::plank});
    // Five goods at the trail's other end are no jam: their fish is not counted.
    const std::int64_t other = test::flagAt(*net.sim, {6, 30});
    for (int i = 0; i < 5; ++i)
        net.sim->state.items.find(test::goodAt(*net.sim, other, Good::fish))->sinceTick = 0;
    EXPECT_EQ(net.hand().jammedFlags(), (std::vector<Tile>{{2, 30}}));
    EXPECT_EQ(net.hand().jammedGoods(), (std::vector<Good>{Good::log, Good::plank}));

    FlagJamNet few(5, {Good::plank, Good::plank, Good::plank, Good::plank, Good::plank});
    EXPECT_TRUE(few.hand().jammedGoods().empty()) << "five goods are not a full load";
}

TEST(RivalHandRoads, AddWaypostOnJammedRoadSplitsTheRoadTheGoodsWaitFor) {
    const struct {
        const char* name;
        std::int64_t tiles;
        bool upgradeOrdered;
        std::int64_t idle;
        std::optional<Tile> waypost;
    } cases[] = {
        {"a road of 4 tiles is too short", 4, false, 10, std::nullopt},
        {"the third tile of 5", 5, false, 10, Tile{4, 30}},
        {"the fourth tile of 6", 6, false, 10, Tile{5, 30}},
        {"an upgrade is ordered", 6, true, 10, std::nullopt},
        {"no settler to spare", 6, false, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        FlagJamNet net(c.tiles, fullLoad);
        net.sim->state.segments.find(net.road)->upgradeOrdered =
            c.upgradeOrdered ? std::optional<bool>(true) : std::nullopt;
        net.sim->state.buildings.find(net.sim->state.hall)->population = c.idle;
        const std::size_t flags = net.sim->state.nodes.ids().size();
        EXPECT_EQ(net.hand().addWaypostOnJammedRoad(), c.waypost.has_value()) << c.name;
        if (c.waypost) {
            EXPECT_NE(test::flagAt(*net.sim, *c.waypost), 0) << c.name;
            EXPECT_EQ(net.sim->state.nodes.ids().size(), flags + 1) << c.name;
        } else {
            EXPECT_EQ(net.sim->state.nodes.ids().size(), flags) << c.name;
        }
    }
}

TEST(RivalHandRoads, DrainJammedFlagNeedsAFullOrStaleWaypostBetweenShortRoads) {
    const struct {
        const char* name;
        std::int64_t goods;
        std::int64_t oldestWait;
        std::int64_t firstLength; // steps, laid as two roads joined when above 6; the second road has 6
        bool drains;
    } cases[] = {
        {"5 goods, waited 599", 5, 599, 6, false},
        {"5 goods, waited 600", 5, 600, 6, true},
        {"6 goods", 6, 0, 6, true},
        {"roads of 7 and 6 steps", 6, 0, 7, false},
    };
    for (const auto& c : cases) {
        const auto sim = test::handRealm();
        sim->state.tick = 5000;
        const std::int64_t mid = 2 + c.firstLength;
        test::lay(*sim, rowTiles(30, 2, 5));
        test::lay(*sim, rowTiles(30, 5, mid));
        if (mid > 8) {
            ASSERT_FALSE(sim->removeNode(test::flagAt(*sim, {5, 30})));
        }
        test::lay(*sim, rowTiles(30, mid, mid + 6));
        const std::int64_t waypost = test::flagAt(*sim, {mid, 30});
        for (std::int64_t i = 0; i < c.goods; ++i) {
            const std::int64_t item = test::goodAt(*sim, waypost);
            sim->state.items.find(item)->sinceTick = sim->state.tick - (i == 0 ? c.oldestWait : 0);
        }
        RivalHand hand(*sim, *sim);
        EXPECT_EQ(hand.drainJammedFlag(), c.drains) << c.name;
    }
}

TEST(RivalHandRoads, MergeWaypostsJoinsShortPairsButNeverWaterwaysOrTradeFlags) {
    const struct {
        const char* name;
        std::int64_t first;
        std::int64_t second;
        bool waterway;
        bool tradeFlag;
        std::int64_t merged;
    } cases[] = {
        {"3 and 3 steps", 3, 3, false, false, 1},
        {"4 and 3 steps", 4, 3, false, false, 0},
        {"a waterway beside the waypost", 3, 3, true, false, 0},
        {"a trade flag", 3, 3, false, true, 0},
    };
    for (const auto& c : cases) {
        const auto sim = test::handRealm();
        const auto a = test::lay(*sim, rowTiles(30, 2, 2 + c.first));
        test::lay(*sim, rowTiles(30, 2 + c.first, 2 + c.first + c.second));
        const std::int64_t waypost = test::flagAt(*sim, {2 + c.first, 30});
        if (c.waterway) sim->state.segments.find(a.front())->waterway = true;
        if (c.tradeFlag) sim->state.trade = TradeState{{}, 1, {waypost}, {}, std::nullopt, std::nullopt};
        RivalHand hand(*sim, *sim);
        EXPECT_EQ(hand.mergeWayposts(6), c.merged) << c.name;
        EXPECT_EQ(sim->state.nodes.contains(waypost), c.merged == 0) << c.name;
    }
}

TEST(RivalHandRoads, PruneDeadEndTakesABareEndAndLeavesTheOthers) {
    const struct {
        const char* name;
        std::function<void(Simulation&, std::int64_t end, std::int64_t road)> setup;
        bool prunes;
    } cases[] = {
        {"a bare road end", [](Simulation&, std::int64_t, std::int64_t) {}, true},
        {"a good waits at it", [](Simulation& s, std::int64_t end, std::int64_t) { test::goodAt(s, end); },
         false},
        {"a trade flag",
         [](Simulation& s, std::int64_t end, std::int64_t) {
             s.state.trade = TradeState{{}, 1, {end}, {}, std::nullopt, std::nullopt};
         },
         false},
        {"its road is a waterway",
         [](Simulation& s, std::int64_t, std::int64_t road) { s.state.segments.find(road)->waterway = true; },
         false},
    };
    for (const auto& c : cases) {
        Loop net;
        const auto spur = test::lay(*net.sim, rowTiles(21, 16, 12));
        const std::int64_t end = test::flagAt(*net.sim, {12, 21});
        c.setup(*net.sim, end, spur.front());
        EXPECT_EQ(net.hand().pruneDeadEnd(), c.prunes) << c.name;
        EXPECT_EQ(net.sim->state.nodes.contains(end), !c.prunes) << c.name;
    }
}

TEST(RivalHandRoads, PruneLoopTakesTheQuietestRoadThatClosesALoop) {
    Loop net;
    for (std::size_t i = 0; i < 4; ++i)
        net.road(i).traffic = 1.0;
    EXPECT_FALSE(net.hand().pruneLoop(1.0)) << "traffic equal to the limit is not quiet";
    net.road(2).traffic = 0.5;
    net.road(1).traffic = 0.5;
    const std::int64_t quiet = net.roads[1];
    EXPECT_TRUE(net.hand().pruneLoop(1.0));
    EXPECT_FALSE(net.sim->state.segments.contains(quiet)) << "equal traffic: the lower id goes";
    EXPECT_FALSE(net.hand().pruneLoop(1.0)) << "no loop is left to open";
}

TEST(RivalHandRoads, AFlagWithGoodsOrAOneWayRoadIsNeverPruned) {
    Loop net;
    test::goodAt(*net.sim, net.east);
    test::goodAt(*net.sim, net.south);
    net.sim->setOneWay(net.roads[1], net.east);
    net.sim->setOneWay(net.roads[2], net.corner);
    // Roads 1 and 4 touch a flag with goods; roads 2 and 3 are one-way.
    EXPECT_FALSE(net.hand().pruneLoop(5.0));
}

TEST(RivalHandRoads, RunAlongsideCountsInnerTilesOfTheFirstRoadBesideTheSecond) {
    const auto road = [](std::vector<Tile> tiles) {
        RoadSegment s;
        s.tiles = std::move(tiles);
        return s;
    };
    const struct {
        const char* name;
        RoadSegment a;
        RoadSegment b;
        bool alongside;
    } cases[] = {
        {"neighbouring rows", road(rowTiles(10, 2, 8)), road(rowTiles(11, 2, 8)), true},
        {"a of 4 tiles", road(rowTiles(10, 2, 5)), road(rowTiles(11, 2, 8)), false},
        {"b of 2 tiles", road(rowTiles(10, 2, 8)), road(rowTiles(11, 4, 5)), false},
        {"three inner tiles of a touch one tile of b", road(rowTiles(10, 3, 7)), road(columnTiles(5, 9, 11)),
         true},
        {"rows three apart", road(rowTiles(10, 2, 8)), road(rowTiles(13, 2, 8)), false},
        {"middles 13 apart", road(rowTiles(10, 2, 8)), road(rowTiles(11, 15, 21)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RivalHand::runAlongside(c.a, c.b), c.alongside) << c.name;
}

TEST(RivalHandRoads, OpenHallFlagRefusesWhileAHallRoadFlowsOrTheFlagIsBusy) {
    Loop net;
    test::lay(*net.sim, columnTiles(13, 22, 26));
    const std::int64_t near = test::flagAt(*net.sim, {13, 22});
    ASSERT_LE(net.sim->state.nodes.find(near)->tile.hexDistance({16, 21}), 4);
    net.road(0).waiting = 3;
    net.road(3).waiting = 1;
    EXPECT_FALSE(net.hand().openHallFlag()) << "a hall road has only 1 good waiting";
    net.road(3).waiting = 2;
    EXPECT_TRUE(net.hand().openHallFlag());
    EXPECT_EQ(net.sim->state.nodes.find(net.hallFlag)->segments.size(), 3u);
    net.road(0).waiting = 5;
    EXPECT_FALSE(net.hand().openHallFlag()) << "three roads leave the hall's flag already";
}

TEST(RivalHandRoads, RebuildJammedRoadReplacesAWindingTrailByAShorterOne) {
    Loop net;
    const std::vector<Tile> winding{{4, 10}, {4, 11}, {5, 11}, {6, 11}, {7, 11}, {7, 10}};
    const auto old = test::lay(*net.sim, winding);
    ASSERT_EQ(old.size(), 1u);
    const auto plan = net.sim->planRoad(winding.front(), winding.back());
    ASSERT_TRUE(plan);
    ASSERT_LE(plan->size() + 2, winding.size());
    net.sim->state.segments.find(old.front())->waiting = 3;
    EXPECT_FALSE(net.hand().rebuildJammedRoad()) << "3 goods waiting is no jam";
    net.sim->state.segments.find(old.front())->waiting = 4;
    EXPECT_TRUE(net.hand().rebuildJammedRoad());
    EXPECT_FALSE(net.sim->state.segments.contains(old.front()));
}

} // namespace
} // namespace om
