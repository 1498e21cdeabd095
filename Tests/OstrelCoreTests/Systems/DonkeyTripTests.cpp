// Pack donkeys at work on their road: pace and position, which goods they may take, loading and
// setting down with the history lines, waiting at the middle, nightfall, and a road that changes or
// vanishes under a loaded donkey.
#include "DonkeyFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

using DonkeyTrips = test::DonkeyRoad;

std::string lastLine(const Item& item) { return item.history.empty() ? "" : item.history.back().text; }

TEST(DonkeyTrips, PacePerTickByRoadAndLoad) {
    struct Case {
        RoadLevel level;
        bool oneWay, waterway;
        double empty, loaded;
    };
    const Case cases[] = {
        {RoadLevel::paved, false, false, 0.066, 0.06072},
        {RoadLevel::highRoad, false, false, 0.0748, 0.068816},
        {RoadLevel::paved, true, false, 0.0792, 0.0792 * 0.92},
        {RoadLevel::trail, false, false, 0.044, 0.044 * 0.92},
        {RoadLevel::paved, false, true, 0.0528, 0.0528 * 0.92},
    };
    DonkeyTrips f;
    for (const Case& c : cases) {
        RoadSegment s;
        s.level = c.level;
        if (c.oneWay) s.oneWayFrom = 1;
        if (c.waterway) s.waterway = true;
        EXPECT_DOUBLE_EQ(DonkeySystem::step(*f.sim, s, false), c.empty) << caseName(c.level);
        EXPECT_DOUBLE_EQ(DonkeySystem::step(*f.sim, s, true), c.loaded) << caseName(c.level);
    }
}

TEST(DonkeyTrips, PositionFollowsTheLegFromEitherEndAndItsLane) {
    DonkeyTrips f;
    PackDonkey d;
    d.from = f.b;
    d.to = f.a;
    d.progress = 1.5;
    const Vec2 fromB = DonkeySystem::position(f.segment(), d);
    EXPECT_DOUBLE_EQ(fromB.y, (Tile{3, 5}.center().y + Tile{3, 4}.center().y) / 2);
    d.from = f.a;
    d.to = f.b;
    EXPECT_DOUBLE_EQ(DonkeySystem::position(f.segment(), d).y,
                     (Tile{3, 3}.center().y + Tile{3, 4}.center().y) / 2);
    d.progress = 99; // beyond the end: held at the far flag
    EXPECT_EQ(DonkeySystem::position(f.segment(), d), (Tile{3, 6}.center()));

    f.sim->upgradeSegment(f.road); // a high road: the two lanes lie 0.32 either side of the centre
    d.progress = 2;
    const Vec2 centre = Tile{3, 4}.center();
    d.lane = 0;
    const Vec2 lane0 = DonkeySystem::position(f.segment(), d);
    d.lane = 1;
    const Vec2 lane1 = DonkeySystem::position(f.segment(), d);
    EXPECT_NEAR(lane0.distance(centre), 0.32, 1e-12);
    EXPECT_NEAR(lane1.distance(centre), 0.32, 1e-12);
    EXPECT_NEAR((lane0 + lane1).x / 2, centre.x, 1e-12);
}

TEST(DonkeyTrips, LoadableGoodsBestFirstWithinTheFarFlagsRoom) {
    DonkeyTrips f;
    const std::int64_t low = f.good(f.a, 1);
    const std::int64_t first = f.good(f.a, 5);
    const std::int64_t mid = f.good(f.a, 3);
    const std::int64_t second = f.good(f.a, 5); // equal score: taken after the one lying there first
    const std::int64_t claimed = f.good(f.a, 9);
    f.item(claimed).claimedBy = 1;
    const std::int64_t elsewhere = f.good(f.a, 9);
    f.item(elsewhere).nextSegment = 999;
    const std::int64_t forHere = f.good(f.a, 9); // bound for the building at this very flag
    const std::int64_t building = f.sim->state.buildings.insert([&](std::int64_t id) {
        Building b;
        b.id = id;
        b.type = BuildingType::sawmill;
        b.flagNode = f.a;
        return b;
    });
    f.item(forHere).destination = building;

    const auto loadable = [&](std::int64_t at) { return DonkeySystem::loadable(*f.sim, f.segment(), at); };
    EXPECT_EQ(loadable(f.a), (std::vector<std::int64_t>{first, second, mid, low}));
    EXPECT_TRUE(loadable(f.b).empty());
    EXPECT_TRUE(loadable(999).empty());

    // Room at the far flag: 8 less the goods lying there and those on their way.
    for (int k = 0; k < 6; ++k)
        test::goodAt(*f.sim, f.b);
    EXPECT_EQ(loadable(f.a), (std::vector<std::int64_t>{first, second}));
    test::goodAt(*f.sim, f.b);
    f.node(f.b).incoming = 1;
    EXPECT_TRUE(loadable(f.a).empty());
    f.node(f.b).incoming = 0;
    EXPECT_EQ(loadable(f.a).size(), 1u);
    f.node(f.b).removalPending = true;
    EXPECT_TRUE(loadable(f.a).empty());
    f.node(f.b).removalPending.reset();

    // A one-way road is loaded at its entry flag only.
    f.sim->setOneWay(f.road, f.b);
    EXPECT_TRUE(loadable(f.a).empty());
    f.sim->setOneWay(f.road, f.a);
    EXPECT_EQ(loadable(f.a).size(), 1u);
}

TEST(DonkeyTrips, LoadsTwoCarriesThemOverAndSetsThemDown) {
    DonkeyTrips f;
    const std::int64_t x = f.good(f.a, 2);
    const std::int64_t y = f.good(f.a, 1);
    const std::int64_t z = f.good(f.a, 0);
    f.donkey(f.b, f.a, 4); // standing at flag a
    f.run(1);              // a work tick for donkey 1
    const PackDonkey& d = f.donkeys().front();
    ASSERT_EQ(d.load, (std::vector<std::int64_t>{x, y}));
    EXPECT_EQ(d.from, f.a);
    EXPECT_EQ(d.to, f.b);
    EXPECT_EQ(d.progress, 0);
    EXPECT_EQ(f.node(f.a).items, (std::vector<std::int64_t>{z}));
    EXPECT_EQ(f.node(f.b).incoming, 2);
    EXPECT_EQ(f.item(x).location, ItemLocation::packed(1));
    const std::string road = std::to_string(f.road), b = std::to_string(f.b);
    EXPECT_EQ(lastLine(f.item(x)), "Loaded on pack donkey #1 on road #" + road + " toward node #" + b);

    // Loaded it walks 0.06072 tiles a tick: the four steps take 66 ticks.
    f.run(65);
    EXPECT_EQ(f.donkeys().front().load.size(), 2u);
    EXPECT_LT(f.donkeys().front().progress, 4);
    f.run(1);
    EXPECT_EQ(f.donkeys().front().progress, 4);
    f.run(1);
    EXPECT_TRUE(f.donkeys().front().load.empty());
    EXPECT_EQ(f.node(f.b).items, (std::vector<std::int64_t>{x, y}));
    EXPECT_EQ(f.node(f.b).incoming, 0);
    EXPECT_EQ(f.item(y).location, ItemLocation::node(f.b));
    EXPECT_EQ(lastLine(f.item(y)), "Set down by pack donkey #1 at node #" + b);
    EXPECT_EQ(f.segment().trips, 1); // one trip however many goods it set down
    EXPECT_DOUBLE_EQ(f.segment().traffic, 1.0);
}

TEST(DonkeyTrips, TurnsEmptyTowardGoodsOrWaitsAtTheMiddle) {
    DonkeyTrips f;
    f.sim->setOneWay(f.road, f.a);
    f.good(f.b); // lies at the exit of a one-way road: never loaded
    f.donkey(f.a, f.b, 4);
    f.run(1);
    {
        const PackDonkey& d = f.donkeys().front();
        EXPECT_TRUE(d.load.empty());
        EXPECT_EQ(d.from, f.b);
        EXPECT_TRUE(d.isPosted()); // nothing at a either: off to the middle
        EXPECT_EQ(d.idleTicks, 0);
    }
    f.run(40); // reaches the middle and waits there
    EXPECT_DOUBLE_EQ(f.donkeys().front().progress, 2);
    const std::int64_t waited = f.donkeys().front().idleTicks;
    EXPECT_GT(waited, 0);

    // Goods appear at the flag it walks toward: at the next work tick it leaves the middle for them.
    f.good(f.a);
    f.run(3);
    const PackDonkey& d = f.donkeys().front();
    EXPECT_EQ(d.idleTicks, 0);
    EXPECT_FALSE(d.isPosted());
    EXPECT_EQ(d.to, f.a);
    EXPECT_GT(d.progress, 2);
}

TEST(DonkeyTrips, IdleDonkeyLeavesItsRoadAfter800WaitingTicks) {
    for (const bool withFarm : {true, false}) {
        DonkeyTrips f;
        const std::int64_t farm = withFarm ? f.linkedFarm() : 0;
        PackDonkey& d = f.donkey(f.a, f.b, 2);
        d.post = true;
        d.idleTicks = 799;
        f.sim->state.tick = test::dayWorkTick - 1; // a waiting tick
        f.run(1);
        ASSERT_EQ(f.donkeys().size(), 1u);
        EXPECT_EQ(f.donkeys().front().idleTicks, 800);
        f.run(1); // a work tick with nothing to fetch counts as waiting too
        if (withFarm) {
            ASSERT_EQ(f.donkeys().size(), 1u);
            const PackDonkey& home = f.donkeys().front();
            EXPECT_TRUE(home.isHomeward());
            EXPECT_EQ(home.home, farm);
            EXPECT_EQ(home.goal, f.building(farm).flagNode);
            EXPECT_EQ(home.idleTicks, 0);
            EXPECT_EQ(f.sim->state.donkeyPool, std::nullopt);
        } else {
            EXPECT_TRUE(f.donkeys().empty());
            EXPECT_EQ(f.sim->state.donkeyPool, 1);
        }
    }
}

TEST(DonkeyTrips, AtNightFinishesTheLegSetsDownThenWalksHomeHungry) {
    DonkeyTrips f;
    const std::int64_t farm = f.linkedFarm();
    const std::int64_t x = f.good(f.a);
    PackDonkey& d = f.donkey(f.a, f.b, 1);
    f.pack(d, {x});
    f.sim->state.tick = test::firstNightfall + 100;
    f.run(10);
    EXPECT_FALSE(f.donkeys().front().goal);
    EXPECT_EQ(f.donkeys().front().load.size(), 1u);
    f.run(45);
    ASSERT_EQ(f.donkeys().size(), 1u);
    EXPECT_EQ(f.item(x).location, ItemLocation::node(f.b));
    EXPECT_TRUE(f.donkeys().front().isHomeward());
    EXPECT_EQ(f.donkeys().front().from, f.b);
    f.run(100); // four steps of trail to the farm's flag
    EXPECT_TRUE(f.donkeys().empty());
    EXPECT_EQ(f.building(farm).herdStalls, 1);
    EXPECT_EQ(f.building(farm).herdHungry, 1);
}

TEST(DonkeyTrips, RoadDowngradedUnderALoadedDonkey) {
    DonkeyTrips f;
    const std::int64_t farm = f.linkedFarm();
    const std::int64_t x = f.good(f.a), y = f.good(f.a);
    PackDonkey& d = f.donkey(f.a, f.b, 2);
    f.pack(d, {x, y});
    f.segment().level = RoadLevel::road;
    f.sim->topologyChanged();
    f.run(1);
    const std::string text =
        "Set down at node #" + std::to_string(f.b) + ": the road changed under the pack donkey";
    EXPECT_EQ(f.node(f.b).items, (std::vector<std::int64_t>{x, y}));
    EXPECT_EQ(lastLine(f.item(x)), text);
    EXPECT_EQ(lastLine(f.item(y)), text);
    EXPECT_EQ(f.node(f.b).incoming, 0);
    ASSERT_EQ(f.donkeys().size(), 1u);
    const PackDonkey& home = f.donkeys().front();
    EXPECT_TRUE(home.load.empty());
    EXPECT_TRUE(home.isHomeward());
    EXPECT_EQ(home.goal, f.building(farm).flagNode);
    EXPECT_EQ(home.from, f.b); // walks home from the flag it was heading to
    EXPECT_NE(home.segment, f.road);
}

// The goods of a donkey whose road and both its flags are gone, in a realm without a hall, are set
// down at the nearest flag left, or counted lost when no flag is left; they never stay packed on a
// donkey that no longer exists.
TEST(DonkeyTrips, StrandedWithoutFlagsOrHallTheGoodsAreNotLeftPacked) {
    for (const bool otherFlags : {true, false}) {
        DonkeyTrips f;
        if (otherFlags) test::lay(*f.sim, test::columnTiles(10, 2, 4));
        const std::int64_t c = test::flagAt(*f.sim, {10, 4}); // the flag nearer to the donkey
        const std::int64_t x = f.good(f.a);
        const std::int64_t site = f.sim->state.buildings.insert([&](std::int64_t id) {
            Building b;
            b.id = id;
            b.type = BuildingType::sawmill;
            b.incoming = {x};
            return b;
        });
        f.item(x).destination = site;
        PackDonkey& d = f.donkey(f.a, f.b, 1);
        f.pack(d, {x});
        f.node(f.b).incoming = 0;
        f.sim->removeSegment(f.road);
        ASSERT_FALSE(f.sim->state.nodes.contains(f.a));
        ASSERT_FALSE(f.sim->state.nodes.contains(f.b));
        f.run(1);
        EXPECT_TRUE(f.donkeys().empty());
        EXPECT_EQ(f.sim->state.donkeyPool, 1); // no home and no farm: a stray
        if (otherFlags) {
            ASSERT_TRUE(f.sim->state.items.contains(x));
            EXPECT_EQ(f.item(x).location, ItemLocation::node(c));
            EXPECT_EQ(f.node(c).items, (std::vector<std::int64_t>{x}));
            EXPECT_EQ(lastLine(f.item(x)),
                      "Set down at node #" + std::to_string(c) + ": the road changed under the pack donkey");
            EXPECT_EQ(f.sim->state.counters.goodsLost, std::nullopt);
        } else {
            EXPECT_FALSE(f.sim->state.items.contains(x));
            EXPECT_EQ(f.sim->state.counters.goodsLost, 1);
            EXPECT_TRUE(f.building(site).incoming.empty());
        }
    }
}

} // namespace
} // namespace om
