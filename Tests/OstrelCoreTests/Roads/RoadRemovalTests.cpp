// Removing roads and flags: building flags, merging wayposts, pending removals while goods lie at a
// flag, trade flags, and the reservations of carriers released from a removed road.
#include "RoadFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::columnTiles;
using test::flagAt;
using test::lay;
using test::rowTiles;

TEST(RemovingFlags, BuildingFlagIsRefused) {
    auto sim = test::flatRealm();
    lay(*sim, columnTiles(3, 0, 3));
    const std::int64_t f = flagAt(*sim, {3, 3});
    test::flag(*sim, f).building = 1;
    const std::int64_t version = sim->state.topologyVersion;
    const auto error = sim->removeNode(f);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "A building flag can only be removed with its building");
    EXPECT_EQ(sim->state.topologyVersion, version);
    // Removing its road leaves the building's flag in place.
    sim->removeSegment(test::flag(*sim, f).segments.at(0));
    EXPECT_TRUE(sim->state.nodes.contains(f));
    EXPECT_FALSE(sim->nodeID({3, 0}));
    EXPECT_EQ(sim->state.segments.count(), 0);
}

TEST(RemovingFlags, WaypostMergesItsTwoRoads) {
    auto sim = test::flatRealm();
    const std::int64_t s1 = lay(*sim, columnTiles(3, 0, 4)).at(0);
    const std::int64_t s2 = lay(*sim, columnTiles(3, 4, 9)).at(0);
    const std::int64_t waypost = flagAt(*sim, {3, 4});
    const std::int64_t far = flagAt(*sim, {3, 9});
    EXPECT_FALSE(sim->removeNode(waypost));
    const RoadSegment& joined = test::segment(*sim, s1);
    EXPECT_EQ(joined.tiles, columnTiles(3, 0, 9));
    EXPECT_EQ(joined.length(), 9);
    EXPECT_FALSE(sim->state.segments.contains(s2));
    EXPECT_EQ(sim->segmentID({3, 4}), s1);
    EXPECT_FALSE(sim->nodeID({3, 4}));
    for (std::int64_t y = 5; y <= 8; ++y)
        EXPECT_EQ(sim->segmentID({3, y}), s1);
    EXPECT_EQ(test::flag(*sim, far).segments, (std::vector<std::int64_t>{s1}));
}

TEST(RemovingFlags, MergedLevelDirectionAndPriority) {
    struct Case {
        RoadLevel first, second;
        std::int64_t firstSteps, secondSteps;
        RoadLevel merged;
    };
    const Case levels[] = {{RoadLevel::highRoad, RoadLevel::paved, 4, 4, RoadLevel::paved},
                           {RoadLevel::highRoad, RoadLevel::highRoad, 6, 7, RoadLevel::paved},
                           {RoadLevel::highRoad, RoadLevel::highRoad, 6, 6, RoadLevel::highRoad},
                           {RoadLevel::road, RoadLevel::trail, 3, 3, RoadLevel::trail}};
    for (const Case& c : levels) {
        auto sim = test::flatRealm(16, 24);
        const std::int64_t s1 = lay(*sim, columnTiles(3, 0, c.firstSteps)).at(0);
        // Laid as one piece whatever its length, as a merge may leave it.
        const std::int64_t s2 =
            sim->addSegments(columnTiles(3, c.firstSteps, c.firstSteps + c.secondSteps), true).at(0);
        test::segment(*sim, s2).waterway.reset();
        test::segment(*sim, s1).level = c.first;
        test::segment(*sim, s2).level = c.second;
        sim->removeNode(flagAt(*sim, {3, c.firstSteps}));
        EXPECT_EQ(test::segment(*sim, s1).level, c.merged) << c.firstSteps << "+" << c.secondSteps;
    }

    // Directions: (s1 from, s2 from) → the joined road's entry, for o1 – waypost – o2.
    enum End { none, o1, mid, o2 };
    struct Way {
        End first, second, joined;
    };
    const Way ways[] = {{o1, mid, o1}, {mid, o2, o2}, {mid, mid, none}, {o1, none, none}, {none, none, none}};
    for (const Way& w : ways) {
        auto sim = test::flatRealm();
        const std::int64_t s1 = lay(*sim, columnTiles(3, 0, 3)).at(0);
        const std::int64_t s2 = lay(*sim, columnTiles(3, 3, 6)).at(0);
        const std::int64_t ids[] = {0, flagAt(*sim, {3, 0}), flagAt(*sim, {3, 3}), flagAt(*sim, {3, 6})};
        if (w.first != none) sim->setOneWay(s1, ids[w.first]);
        if (w.second != none) sim->setOneWay(s2, ids[w.second]);
        sim->removeNode(ids[mid]);
        const auto expected = w.joined == none ? std::nullopt : std::optional<std::int64_t>(ids[w.joined]);
        EXPECT_EQ(test::segment(*sim, s1).oneWayFrom, expected) << w.first << w.second;
    }

    struct Priority {
        std::optional<WorkPriority> first, second, merged;
    };
    const Priority priorities[] = {{WorkPriority::high, WorkPriority::low, WorkPriority::high},
                                   {std::nullopt, WorkPriority::low, std::nullopt},
                                   {WorkPriority::low, WorkPriority::low, WorkPriority::low}};
    for (const Priority& p : priorities) {
        auto sim = test::flatRealm();
        const std::int64_t s1 = lay(*sim, columnTiles(3, 0, 3)).at(0);
        const std::int64_t s2 = lay(*sim, columnTiles(3, 3, 6)).at(0);
        test::segment(*sim, s1).workPrioritySetting = p.first;
        test::segment(*sim, s2).workPrioritySetting = p.second;
        sim->removeNode(flagAt(*sim, {3, 3}));
        EXPECT_EQ(test::segment(*sim, s1).workPrioritySetting, p.merged);
    }
}

TEST(RemovingFlags, WithoutMergeEveryRoadGoesWithBareFarFlags) {
    // Two roads to the same far flag: both go, and the far flag with them.
    auto sim = test::flatRealm();
    lay(*sim, columnTiles(3, 0, 2));
    lay(*sim, {{3, 2}, {4, 2}, {4, 1}, {4, 0}, {3, 0}});
    sim->removeNode(flagAt(*sim, {3, 0}));
    EXPECT_EQ(sim->state.segments.count(), 0);
    EXPECT_EQ(sim->state.nodes.count(), 0);

    // A waterway among the two: not merged.
    lay(*sim, columnTiles(8, 0, 3));
    const std::int64_t water = lay(*sim, columnTiles(8, 3, 6)).at(0);
    test::segment(*sim, water).waterway = true;
    sim->removeNode(flagAt(*sim, {8, 3}));
    EXPECT_EQ(sim->state.segments.count(), 0);
    EXPECT_EQ(sim->state.nodes.count(), 0);

    // A crossroads loses its three roads; a far flag with a building stays.
    lay(*sim, columnTiles(12, 2, 5));
    lay(*sim, rowTiles(5, 12, 14));
    lay(*sim, columnTiles(12, 5, 8));
    const std::int64_t kept = flagAt(*sim, {14, 5});
    test::flag(*sim, kept).building = 3;
    sim->removeNode(flagAt(*sim, {12, 5}));
    EXPECT_EQ(sim->state.segments.count(), 0);
    EXPECT_EQ(sim->state.nodes.ids(), (std::vector<std::int64_t>{kept}));
    EXPECT_EQ(std::count(sim->state.roadAt.begin(), sim->state.roadAt.end(), 0),
              static_cast<std::ptrdiff_t>(sim->state.roadAt.size()));
}

TEST(RemovingFlags, GoodsAtAFlagMakeItsRemovalWait) {
    auto sim = test::flatRealm();
    const std::int64_t s1 = lay(*sim, columnTiles(3, 0, 3)).at(0);
    lay(*sim, columnTiles(3, 3, 6));
    const std::int64_t waypost = flagAt(*sim, {3, 3});
    const std::int64_t good = test::goodAt(*sim, waypost);
    const std::int64_t version = sim->state.topologyVersion;
    EXPECT_FALSE(sim->removeNode(waypost));
    EXPECT_EQ(test::flag(*sim, waypost).removalPending, true);
    EXPECT_EQ(sim->state.topologyVersion, version + 1);
    EXPECT_FALSE(sim->removeNode(waypost));
    EXPECT_EQ(sim->state.topologyVersion, version + 1);
    sim->finishFlagRemovals();
    EXPECT_TRUE(sim->state.nodes.contains(waypost));

    // The good is carried off, but a carrier of one of its roads still holds a good: wait on.
    test::flag(*sim, waypost).items.clear();
    const std::int64_t carrier = test::carrierOn(*sim, s1, WorkerPhase::delivering);
    sim->state.workers.find(carrier)->carrying = good;
    sim->finishFlagRemovals();
    EXPECT_TRUE(sim->state.nodes.contains(waypost));
    sim->state.workers.find(carrier)->carrying.reset();
    sim->finishFlagRemovals();
    EXPECT_FALSE(sim->state.nodes.contains(waypost));
    EXPECT_EQ(test::segment(*sim, s1).tiles, columnTiles(3, 0, 6));
}

TEST(RemovingFlags, TradeFlags) {
    auto sim = test::flatRealm();
    sim->state.trade = TradeState{};
    const std::int64_t lone = sim->createNode({5, 5});
    sim->state.trade->flags = {lone};
    sim->removeNodeIfOrphan(lone);
    EXPECT_TRUE(sim->state.nodes.contains(lone));
    EXPECT_FALSE(sim->removeNode(lone));
    EXPECT_FALSE(sim->state.nodes.contains(lone));
    EXPECT_TRUE(sim->state.trade->flags.empty());

    // A trade flag merged away as a waypost leaves the trade flags too.
    lay(*sim, columnTiles(3, 0, 3));
    lay(*sim, columnTiles(3, 3, 6));
    const std::int64_t waypost = flagAt(*sim, {3, 3});
    sim->state.trade->flags = {waypost};
    sim->removeNode(waypost);
    EXPECT_FALSE(sim->state.nodes.contains(waypost));
    EXPECT_TRUE(sim->state.trade->flags.empty());
}

TEST(RemovingRoads, CarriersGiveBackOnlyTheReservationsTheyHold) {
    auto sim = test::flatRealm();
    const std::int64_t road = lay(*sim, columnTiles(3, 0, 4)).at(0);
    const std::int64_t a = flagAt(*sim, {3, 0});
    const std::int64_t b = flagAt(*sim, {3, 4});
    test::flag(*sim, a).building = 1; // keep both flags after the road goes
    test::flag(*sim, b).building = 2;
    const auto carrying = [&](WorkerPhase phase, std::int64_t target) {
        const std::int64_t worker = test::carrierOn(*sim, road, phase);
        const std::int64_t good = sim->state.items.insert([&](std::int64_t id) {
            Item item;
            item.id = id;
            item.location = ItemLocation::carried(worker);
            return item;
        });
        sim->state.workers.find(worker)->carrying = good;
        sim->state.workers.find(worker)->targetNode = target;
        return good;
    };
    // One carrier brings a good along the road to b (a place reserved there); one carries a good
    // picked up at a into a's building (nothing reserved). b also expects a good from elsewhere.
    const std::int64_t toB = carrying(WorkerPhase::delivering, b);
    const std::int64_t intoA = carrying(WorkerPhase::intoBuilding, a);
    test::flag(*sim, b).incoming = 2;
    test::flag(*sim, a).incoming = 1;
    sim->removeSegment(road);
    EXPECT_EQ(test::flag(*sim, b).incoming, 1);
    EXPECT_EQ(test::flag(*sim, a).incoming, 1);
    EXPECT_EQ(test::flag(*sim, b).items, (std::vector<std::int64_t>{toB}));
    EXPECT_EQ(test::flag(*sim, a).items, (std::vector<std::int64_t>{intoA}));
    EXPECT_EQ(sim->state.items.find(toB)->history.back().text,
              "Set down at node #" + std::to_string(b) + ": road was removed");
}

TEST(RemovingFlags, AdoptingAPendingFlagCallsTheRemovalOff) {
    auto sim = test::flatRealm();
    lay(*sim, columnTiles(3, 0, 3));
    const std::int64_t f = flagAt(*sim, {3, 3});
    test::goodAt(*sim, f);
    sim->removeNode(f);
    ASSERT_EQ(test::flag(*sim, f).removalPending, true);
    const std::int64_t version = sim->state.topologyVersion;
    sim->adoptFlag(f, 4);
    EXPECT_EQ(test::flag(*sim, f).building, 4);
    EXPECT_FALSE(test::flag(*sim, f).removalPending);
    EXPECT_EQ(sim->state.topologyVersion, version + 1);
    // Goods are routed to it again.
    EXPECT_LT(sim->caches.router.distance(flagAt(*sim, {3, 0}), f, *sim, false), RoadRouter::infinity);

    // Placing a building whose flag tile holds a pending free flag adopts it the same way.
    lay(*sim, columnTiles(8, 0, 3));
    const std::int64_t g = flagAt(*sim, {8, 3});
    test::goodAt(*sim, g);
    sim->removeNode(g);
    ASSERT_EQ(test::flag(*sim, g).removalPending, true);
    const std::int64_t b = sim->placeBuildingUnchecked(BuildingType::woodcutter, {8, 4}, true, Facing::north);
    EXPECT_EQ(sim->state.buildings.find(b)->flagNode, g);
    EXPECT_EQ(test::flag(*sim, g).building, b);
    EXPECT_FALSE(test::flag(*sim, g).removalPending);
}

TEST(RoadDirectionAndUpgrades, OneWayCycleAndSet) {
    auto sim = test::flatRealm();
    const std::int64_t road = lay(*sim, columnTiles(3, 0, 3)).at(0);
    const std::int64_t a = test::segment(*sim, road).a;
    const std::int64_t b = test::segment(*sim, road).b;
    std::int64_t version = sim->state.topologyVersion;
    for (const std::optional<std::int64_t> expected :
         {std::optional(a), std::optional(b), std::optional<std::int64_t>()}) {
        sim->cycleOneWay(road);
        EXPECT_EQ(test::segment(*sim, road).oneWayFrom, expected);
        EXPECT_EQ(sim->state.topologyVersion, ++version);
    }
    sim->setOneWay(road, 999);
    EXPECT_FALSE(test::segment(*sim, road).oneWayFrom);
    EXPECT_EQ(sim->state.topologyVersion, version);
    sim->setOneWay(road, b);
    sim->setOneWay(road, std::nullopt);
    EXPECT_FALSE(test::segment(*sim, road).oneWayFrom);
}

TEST(RoadDirectionAndUpgrades, OrdersAutoPaveAndUpgrades) {
    auto sim = test::flatRealm(16, 24);
    const std::int64_t road = lay(*sim, columnTiles(3, 0, 3)).at(0);
    RoadSegment& s = test::segment(*sim, road);
    s.level = RoadLevel::highRoad;
    sim->orderRoadUpgrade(road, true);
    EXPECT_FALSE(s.upgradeOrdered);
    s.level = RoadLevel::trail;
    sim->orderRoadUpgrade(road, true);
    EXPECT_EQ(s.upgradeOrdered, true);
    sim->orderRoadUpgrade(road, false);
    EXPECT_FALSE(s.upgradeOrdered);

    sim->setAutoPave(RoadLevel::road);
    EXPECT_FALSE(sim->state.autoPaveUpTo);
    EXPECT_EQ(sim->autoPaveUpTo(), RoadLevel::road);
    sim->setAutoPave(RoadLevel::paved);
    EXPECT_EQ(sim->state.autoPaveUpTo, RoadLevel::paved);
    sim->setAutoPave(RoadLevel::road);

    struct Case {
        RoadLevel level;
        std::int64_t tiles;
        double traffic;
        std::optional<RoadLevel> upTo;
        bool paves;
    };
    const Case cases[] = {
        {RoadLevel::trail, 4, 5.0, std::nullopt, true},
        {RoadLevel::trail, 4, 4.99, std::nullopt, false},
        {RoadLevel::road, 4, 50, std::nullopt, false},
        {RoadLevel::paved, 13, 6, RoadLevel::highRoad, true},
        {RoadLevel::paved, 14, 6, RoadLevel::highRoad, false},
        {RoadLevel::trail, 4, 50, RoadLevel::trail, false},
        {RoadLevel::highRoad, 4, 50, RoadLevel::highRoad, false},
    };
    for (const Case& c : cases) {
        RoadSegment r;
        r.level = c.level;
        r.tiles = columnTiles(1, 0, c.tiles - 1);
        r.traffic = c.traffic;
        EXPECT_EQ(sim->pavesOnItsOwn(r, c.upTo), c.paves) << caseName(c.level) << " " << c.traffic;
    }

    const std::int64_t version = sim->state.topologyVersion;
    for (const RoadLevel next :
         {RoadLevel::road, RoadLevel::paved, RoadLevel::highRoad, RoadLevel::highRoad}) {
        sim->upgradeSegment(road);
        EXPECT_EQ(s.level, next);
    }
    EXPECT_EQ(sim->state.topologyVersion, version + 3);
}

} // namespace
} // namespace om
