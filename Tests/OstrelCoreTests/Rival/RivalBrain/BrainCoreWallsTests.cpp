// The AI's core wall: when a realm is settled enough to wall its core, the masonry it places first and
// the stone that takes, and the one plan of stone wall on the free ring once the masonry works.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainGroundFixture.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace om {
namespace {

using T = BuildingType;
constexpr Tile wallsHall{16, 20};

// A crafts realm on day 3, at rest and fed, whose sawmill, quarry and bakery run far from the hall.
struct Settled {
    std::unique_ptr<Simulation> sim = test::handRealm();
    std::int64_t sawmill = 0;

    Settled() {
        sim->state.chapter = 1;
        sim->state.tick = 2 * Simulation::dayTicks;
        sim->state.buildings.find(sim->state.hall)->population = 6;
        test::clearHallStore(*sim);
        test::toolsInHall(*sim, 4);
        test::stock(*sim, Good::fish, 120);
        test::stock(*sim, Good::plank, 30);
        sawmill = test::drop(*sim, T::sawmill, {3, 3});
        test::drop(*sim, T::quarry, {8, 3});
        test::drop(*sim, T::bakery, {13, 3});
    }
    RivalHand hand() { return RivalHand(*sim, *sim); }
    std::int64_t ringCost() {
        const RivalHand h = hand();
        const std::optional<std::vector<Tile>> ring = h.coreWallRing();
        std::int64_t cost = 0;
        for (const Tile t : *ring)
            cost += h.wallCost(t, WallKind::stone);
        return cost;
    }
    void plan(RivalBrainState& m) {
        RivalHand h = hand();
        RivalBrain::planCoreWalls(h, m);
    }
};

std::int64_t masonryStone() {
    std::int64_t stone = 0;
    for (const GoodAmount& line : BuildingCatalog::spec(T::masonry).cost)
        if (line.good == Good::stone) stone += line.count;
    return stone;
}

TEST(BrainCoreWalls, OnlyASettledRealmAtRestWallsItsCore) {
    const struct {
        const char* name;
        std::function<void(Settled&)> set;
        bool warranted;
    } cases[] = {
        {"settled", [](Settled&) {}, true},
        {"community", [](Settled& s) { s.sim->state.chapter = 2; }, true},
        {"homestead", [](Settled& s) { s.sim->state.chapter = 0; }, false},
        {"day 2", [](Settled& s) { s.sim->state.tick = 2 * Simulation::dayTicks - 1; }, false},
        {"a site open",
         [](Settled& s) {
             test::drop(*s.sim, T::well, {28, 36}, false);
         },
         false},
        {"one idle settler",
         [](Settled& s) { s.sim->state.buildings.find(s.sim->state.hall)->population = 1; }, false},
        {"the only sawmill stopped",
         [](Settled& s) { s.sim->state.buildings.find(s.sawmill)->workStopped = true; }, false},
    };
    for (const auto& c : cases) {
        Settled s;
        c.set(s);
        EXPECT_EQ(RivalBrain::wallsWarranted(s.hand()), c.warranted) << c.name;
    }
    Settled hungry;
    hungry.sim = test::handRealm(); // no food in store: no forecast of meals left worth the name
    EXPECT_FALSE(RivalBrain::wallsWarranted(hungry.hand()));
}

TEST(BrainCoreWalls, AMasonryComesFirstWithItsOwnStoneOnTopOfTheWalls) {
    for (const std::int64_t less : {1, 0}) {
        Settled s;
        test::stock(*s.sim, Good::stone, s.ringCost() + masonryStone() - less);
        RivalBrainState m;
        s.plan(m);
        EXPECT_EQ(s.hand().count(T::masonry), 1 - less) << less;
        EXPECT_EQ(s.sim->state.walls ? RivalHand(*s.sim, *s.sim).plannedWallCount() : 0, 0);
        EXPECT_TRUE(m.retryAfter.empty());
    }
}

TEST(BrainCoreWalls, AFailedMasonryPausesTheType) {
    Settled s;
    for (const Tile t : wallsHall.within(3))
        if (t != wallsHall && t.hexDistance(wallsHall) >= 2) test::setBiome(*s.sim, t, Biome::water);
    test::stock(*s.sim, Good::stone, 200);
    RivalBrainState m;
    s.plan(m);
    EXPECT_EQ(s.hand().count(T::masonry), 0);
    EXPECT_TRUE(RivalBrain::retrying(T::masonry, s.hand(), m));
}

TEST(BrainCoreWalls, AWorkingMasonryWallsTheWholeFreeRingOnce) {
    Settled s;
    const std::int64_t mason = test::drop(*s.sim, T::masonry, wallsHall + Tile{0, -2});
    const std::vector<Tile> ring = *s.hand().coreWallRing();
    test::stock(*s.sim, Good::stone, s.ringCost() - 1);
    RivalBrainState m;
    s.plan(m);
    EXPECT_EQ(s.hand().plannedWallCount(), 0) << "one stone short";

    test::stock(*s.sim, Good::stone, 1);
    s.sim->state.buildings.find(mason)->workStopped = true;
    s.plan(m);
    EXPECT_EQ(s.hand().plannedWallCount(), 0) << "a stopped masonry blocks the plan";
    EXPECT_EQ(s.hand().count(T::masonry), 1) << "and no second masonry is placed";

    s.sim->state.buildings.find(mason)->workStopped = false;
    s.plan(m);
    EXPECT_EQ(s.hand().plannedWallCount(), static_cast<std::int64_t>(ring.size()));
    for (const Tile t : ring)
        EXPECT_FALSE(s.hand().canPlanWall(t)) << t.description();
}

TEST(BrainCoreWalls, APlannedWallAnywhereWaitsForTheMasons) {
    Settled s;
    test::drop(*s.sim, T::masonry, wallsHall + Tile{0, -2});
    test::stock(*s.sim, Good::stone, 200);
    RivalHand hand = s.hand();
    ASSERT_EQ(hand.planWall({{2, 30}}, WallKind::stone), 1);
    RivalBrainState m;
    s.plan(m);
    EXPECT_EQ(s.hand().plannedWallCount(), 1);
}

} // namespace
} // namespace om
