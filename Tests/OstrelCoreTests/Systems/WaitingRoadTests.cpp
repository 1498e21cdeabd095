// Stuck goods and flag jams: the cause and text for a good that does not move, the waiting-road
// list, and jam advice with its fix.
#include "../Roads/RoadFixture.hpp"
#include "OstrelCore/Pathfinding/RouteReader.hpp"
#include "OstrelCore/Systems/WaitingRoad/WaitingRoad.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::columnTiles;
using test::flagAt;
using test::lay;

// Flags A (3,2) – B (3,6) – C (3,10) on two trails, and a sawmill whose flag is C.
struct Jam {
    std::shared_ptr<Simulation> sim = test::flatRealm();
    RouteReader routes;
    std::int64_t ab = lay(*sim, columnTiles(3, 2, 6)).at(0);
    std::int64_t bc = lay(*sim, columnTiles(3, 6, 10)).at(0);
    std::int64_t a = flagAt(*sim, {3, 2});
    std::int64_t b = flagAt(*sim, {3, 6});
    std::int64_t c = flagAt(*sim, {3, 10});
    std::int64_t hall = 0;
    std::int64_t saw = 0;

    Jam() {
        hall = sim->placeBuildingUnchecked(BuildingType::ostrelHall, {10, 2}, true, Facing::south);
        sim->state.hall = hall;
        saw = sim->state.buildings.insert([&](std::int64_t id) {
            Building site;
            site.id = id;
            site.type = BuildingType::sawmill;
            site.flagNode = c;
            return site;
        });
    }
    std::int64_t goodFor(std::int64_t at, std::int64_t since = 0) {
        const std::int64_t id = test::goodAt(*sim, at);
        sim->assign(id, saw, "needed", 0, 0);
        sim->state.items.find(id)->sinceTick = since;
        return id;
    }
    std::string sawLabel() const { return "Sawmill #" + std::to_string(saw); }
    std::optional<std::pair<StuckShipment::Cause, std::string>> why(std::int64_t item, std::int64_t at) {
        return WaitingRoad::blocker(*sim, routes, *sim->state.items.find(item), test::flag(*sim, at));
    }
};

TEST(StuckGoods, CausesAndTexts) {
    RouteReader routes;
    Jam j;
    using Cause = StuckShipment::Cause;
    const std::string ab = "Trail #" + std::to_string(j.ab);
    const std::string bc = "Trail #" + std::to_string(j.bc);

    // At its destination's flag: needs a carrier on some road of that flag.
    const std::int64_t atC = j.goodFor(j.c);
    EXPECT_EQ(j.why(atC, j.c),
              std::pair(Cause::noCarrier(j.bc), "No carrier on " + bc + " to carry it into " + j.sawLabel()));
    test::carrierOn(*j.sim, j.bc);
    EXPECT_FALSE(j.why(atC, j.c));

    // On the way: no carrier, with or without free settlers in the hall.
    const std::int64_t atA = j.goodFor(j.a);
    EXPECT_EQ(j.why(atA, j.a)->second, "No carrier on " + ab + " — no free settlers in the hall");
    j.sim->state.buildings.find(j.hall)->population = 1;
    EXPECT_EQ(j.why(atA, j.a), std::pair(Cause::noCarrier(j.ab),
                                         "No carrier on " + ab + " — a carrier hasn't reached it yet"));
    test::carrierOn(*j.sim, j.ab);
    EXPECT_FALSE(j.why(atA, j.a));

    // The next flag full: 6 goods and 2 reserved is full and shows 6/8; 5 and 2 is not.
    for (int i = 0; i < 5; ++i)
        test::goodAt(*j.sim, j.b);
    test::flag(*j.sim, j.b).incoming = 2;
    EXPECT_FALSE(j.why(atA, j.a));
    const std::int64_t back = test::goodAt(*j.sim, j.b);
    EXPECT_EQ(j.why(atA, j.a), std::pair(Cause::queueFull(j.b),
                                         "Waypost #" + std::to_string(j.b) +
                                             " ahead is full (6/8) — nothing can be handed over there"));
    j.sim->state.items.find(back)->nextSegment = j.ab; // can be swapped over the road
    EXPECT_FALSE(j.why(atA, j.a));

    // No way on: one-way roads pointing at this flag, or no road at all.
    auto lone = test::flatRealm();
    const std::int64_t road = lay(*lone, columnTiles(3, 2, 6)).at(0);
    const std::int64_t from = flagAt(*lone, {3, 6});
    const std::int64_t at = flagAt(*lone, {3, 2});
    lone->setOneWay(road, from);
    const std::int64_t far = lone->createNode({9, 9});
    const std::int64_t target = lone->state.buildings.insert([&](std::int64_t id) {
        Building site;
        site.id = id;
        site.type = BuildingType::well;
        site.flagNode = far;
        return site;
    });
    const std::int64_t stuck = test::goodAt(*lone, at);
    lone->assign(stuck, target, "needed", 0, 0);
    const std::string well =
        std::string(lone->state.buildings.find(target)->name()) + " #" + std::to_string(target);
    EXPECT_EQ(WaitingRoad::blocker(*lone, routes, *lone->state.items.find(stuck), test::flag(*lone, at)),
              std::pair(Cause::noWay(), "One-way roads point the wrong way — no road leads on to " + well));
    lone->setOneWay(road, std::nullopt);
    EXPECT_EQ(
        WaitingRoad::blocker(*lone, routes, *lone->state.items.find(stuck), test::flag(*lone, at))->second,
        "No road leads on from here to " + well);

    // Without a destination only "Waiting:" reasons count.
    Item loose;
    loose.reason = "Waiting: no road to a storehouse";
    EXPECT_EQ(WaitingRoad::blocker(*lone, routes, loose, test::flag(*lone, at)),
              std::pair(Cause::noWay(), std::string("No road to a storehouse")));
    loose.reason = "Stored";
    EXPECT_FALSE(WaitingRoad::blocker(*lone, routes, loose, test::flag(*lone, at)));
}

TEST(StuckGoods, WaitingRoadListsOneGoodPerFlag) {
    RouteReader routes;
    Jam j;
    j.sim->state.tick = 1000;
    const std::int64_t older = j.goodFor(j.a, 100);
    j.goodFor(j.a, 200);
    const std::int64_t atB = j.goodFor(j.b, 100);
    const std::int64_t claimed = j.goodFor(j.b, 0);
    j.sim->state.items.find(claimed)->claimedBy = 5;
    const auto list = WaitingRoad::waitingRoad(*j.sim, routes, 3, 240);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].node, j.a); // equal waits: lower flag id first
    EXPECT_EQ(list[0].item, older);
    EXPECT_EQ(list[0].waited, 900);
    EXPECT_EQ(list[0].good, Good::log);
    EXPECT_EQ(list[1].item, atB);
    EXPECT_EQ(WaitingRoad::waitingRoad(*j.sim, routes, 1, 240).size(), 1u);
    EXPECT_TRUE(WaitingRoad::waitingRoad(*j.sim, routes, 3, 901).empty());
}

TEST(FlagJams, AdviceAndFixes) {
    Jam j;
    j.sim->state.tick = 1000;
    EXPECT_FALSE(WaitingRoad::flagJam(*j.sim, j.a));
    for (int i = 0; i < 7; ++i)
        j.goodFor(j.a, 800); // waited 200 < 240: not stuck yet
    EXPECT_FALSE(WaitingRoad::flagJam(*j.sim, j.a));
    j.sim->state.tick = 1040;
    // The oldest stuck good is blocked: no carrier on the trail.
    auto jam = WaitingRoad::flagJam(*j.sim, j.a);
    ASSERT_TRUE(jam);
    EXPECT_EQ(jam->link, FlagJam::Link::segment(j.ab));
    EXPECT_FALSE(jam->fix);

    // A carrier on the road: no blocker, so the pile itself is the advice.
    test::carrierOn(*j.sim, j.ab);
    jam = WaitingRoad::flagJam(*j.sim, j.a);
    ASSERT_TRUE(jam);
    const std::string trail = "Trail #" + std::to_string(j.ab);
    EXPECT_EQ(jam->text, "7 goods wait for " + trail + " — more than its carrier can manage");
    EXPECT_EQ(jam->fixLabel, "Upgrade to Road (2 stone)");
    EXPECT_EQ(jam->fix, FlagJam::Fix(FlagJam::OrderRoadUpgrade{j.ab, true}));
    EXPECT_EQ(WaitingRoad::jammedFlags(*j.sim), (std::vector<std::int64_t>{j.a}));

    j.sim->orderRoadUpgrade(j.ab, true);
    EXPECT_EQ(WaitingRoad::flagJam(*j.sim, j.a)->text,
              "7 goods wait for " + trail + " — its upgrade is ordered, waiting for a paver");
    EXPECT_FALSE(WaitingRoad::flagJam(*j.sim, j.a)->fix);
    j.sim->orderRoadUpgrade(j.ab, false);

    RoadSegment& road = test::segment(*j.sim, j.ab);
    road.level = RoadLevel::highRoad;
    test::carrierOn(*j.sim, j.ab);
    jam = WaitingRoad::flagJam(*j.sim, j.a);
    EXPECT_EQ(jam->text,
              "7 goods wait for High Road #" + std::to_string(j.ab) + " — more than its carriers can manage");
    EXPECT_EQ(jam->fixLabel, "Add a waypost halfway (one more carrier)");
    EXPECT_EQ(jam->fix, FlagJam::Fix(FlagJam::Waypost{Tile{3, 4}}));

    // Five goods: only a blocker could give advice, and the flag is never listed as jammed.
    test::flag(*j.sim, j.a).items.resize(5);
    EXPECT_FALSE(WaitingRoad::flagJam(*j.sim, j.a));
    EXPECT_TRUE(WaitingRoad::jammedFlags(*j.sim).empty());
}

TEST(FlagJams, WrongWayFixTurnsTheRoad) {
    Jam j;
    j.sim->state.tick = 1000;
    j.sim->setOneWay(j.ab, j.b);
    j.goodFor(j.a, 0);
    const auto jam = WaitingRoad::flagJam(*j.sim, j.a);
    ASSERT_TRUE(jam);
    EXPECT_EQ(jam->text, "One-way roads point the wrong way — no road leads on to " + j.sawLabel());
    EXPECT_EQ(jam->link, FlagJam::Link::segment(j.ab));
    EXPECT_EQ(jam->fixLabel, "Let goods out along Trail #" + std::to_string(j.ab));
    EXPECT_EQ(jam->fix, FlagJam::Fix(FlagJam::CycleOneWay{j.ab}));
}

} // namespace
} // namespace om
