// Direct hauls of fresh output to the nearest consumer, and output claimed by a consumer that shares
// the producer's flag.
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;

// A good the building has just made, in its outputs.
std::int64_t made(Simulation& sim, std::int64_t producer, Good good) {
    const std::int64_t id = sim.createItem(good, producer, ItemLocation::building(producer, ItemSlot::output),
                                           ItemSource::production);
    building(sim, producer).outputs.push_back(id);
    return id;
}

// A woodcutter with its flag at (14, 9) on a manned road from the hall to (26, 9).
struct Woods {
    std::shared_ptr<Simulation> sim = bareRealm();
    std::int64_t cutter = 0;
    Woods() {
        cutter = place(*sim, BuildingType::woodcutter, {14, 8});
        layManned(*sim, rowTiles(9, 8, 14));
        layManned(*sim, rowTiles(9, 14, 20));
        layManned(*sim, rowTiles(9, 20, 26));
    }
    Simulation& operator*() { return *sim; }
};

TEST(DirectHauls, FreshOutputGoesStraightToTheNearestConsumerOnTheRoads) {
    Woods f;
    Simulation& sim = *f;
    const std::int64_t loose = made(sim, f.cutter, Good::log);
    EXPECT_FALSE(item(sim, loose).destination);

    const std::int64_t far = place(sim, BuildingType::sawmill, {26, 8});
    const std::int64_t near = place(sim, BuildingType::sawmill, {20, 8});
    place(sim, BuildingType::sawmill, {15, 12}); // nearer still, but on no road
    building(sim, far).priority = BuildingPriority::high;
    const std::int64_t log = made(sim, f.cutter, Good::log);
    EXPECT_EQ(item(sim, log).destination, near);
    EXPECT_EQ(item(sim, log).reason, "Fresh output for nearest available consumer");
    EXPECT_EQ(item(sim, log).priorityScore, 58);
    EXPECT_EQ(item(sim, log).purpose, 0);

    // Equally near in tiles (the route cost only filters): the lower id, the mill placed first.
    building(sim, far).tile = {8, 8}; // six tiles from the woodcutter, as the near mill
    EXPECT_EQ(item(sim, made(sim, f.cutter, Good::log)).destination, far);

    // A good made with another source, or with none, is not offered.
    const std::int64_t founding = sim.createItem(
        Good::log, f.cutter, ItemLocation::building(f.cutter, ItemSlot::output), ItemSource::founding);
    EXPECT_FALSE(item(sim, founding).destination);
}

TEST(DirectHauls, AConsumerOnTheProducersFlagComesFirst) {
    Woods f;
    Simulation& sim = *f;
    place(sim, BuildingType::sawmill, {20, 8});
    const std::int64_t sharing = place(sim, BuildingType::sawmill, {26, 8});
    building(sim, sharing).flagNode = flagOf(sim, f.cutter); // farther in tiles, but on the same flag
    EXPECT_EQ(item(sim, made(sim, f.cutter, Good::log)).destination, sharing);
}

TEST(DirectHauls, SitesTheProducerAndHeldBuildingsAreNeverServed) {
    Woods f;
    Simulation& sim = *f;
    const std::int64_t burner = place(sim, BuildingType::charcoalBurner, {20, 8}); // wants logs itself
    const std::int64_t held = place(sim, BuildingType::sawmill, {26, 8});
    building(sim, held).heldByEnemy = true;
    EXPECT_FALSE(item(sim, made(sim, burner, Good::log)).destination);

    // Planks from a sawmill: the site beside it is passed over for the toolmaker farther on.
    auto other = bareRealm();
    Simulation& s = *other;
    const std::int64_t mill = place(s, BuildingType::sawmill, {20, 8});
    place(s, BuildingType::storehouse, {26, 8}, false);
    const std::int64_t smith = place(s, BuildingType::toolmaker, {32, 8});
    layManned(s, rowTiles(9, 20, 26));
    layManned(s, rowTiles(9, 26, 32));
    EXPECT_EQ(item(s, made(s, mill, Good::plank)).destination, smith);
}

TEST(DirectHauls, TheHallIsAStoreAndThePantryReserveHoldsMealsBack) {
    auto sim = bareRealm();
    const std::int64_t fishery = place(*sim, BuildingType::fishery, {14, 8});
    layManned(*sim, rowTiles(9, 8, 14));
    EXPECT_FALSE(item(*sim, made(*sim, fishery, Good::fish)).destination); // only the hall asks for fish
    const std::int64_t mine = place(*sim, BuildingType::coalMine, {20, 8});
    const std::int64_t mill = place(*sim, BuildingType::sawmill, {26, 8});
    layManned(*sim, rowTiles(9, 14, 20));
    layManned(*sim, rowTiles(9, 20, 26));
    EXPECT_EQ(item(*sim, made(*sim, fishery, Good::fish)).destination, mine);

    // With a reserve of one meal, meals wait while the stores hold less than two; logs never do.
    sim->state.pantryReserve = 1;
    EXPECT_FALSE(item(*sim, made(*sim, fishery, Good::fish)).destination);
    EXPECT_EQ(item(*sim, made(*sim, fishery, Good::log)).destination, mill);
    stockItem(*sim, sim->state.hall, Good::bread, ItemSlot::storage);
    EXPECT_EQ(item(*sim, made(*sim, fishery, Good::fish)).destination, mine);
}

TEST(DirectHauls, ANeighbourOnTheFlagClaimsOutputBoundForAStore) {
    Woods f;
    Simulation& sim = *f;
    const std::int64_t store = place(sim, BuildingType::storehouse, {26, 8});
    const std::int64_t stored = made(sim, f.cutter, Good::log);
    sim.assign(stored, store, "Storing", 20, 0);
    EXPECT_FALSE(EconomySystem::claimSharedFlag(sim, building(sim, f.cutter))); // nobody shares its flag

    const std::int64_t neighbour = place(sim, BuildingType::sawmill, {20, 8});
    const std::int64_t elsewhere = place(sim, BuildingType::sawmill, {8, 20});
    building(sim, neighbour).flagNode = flagOf(sim, f.cutter);
    const std::int64_t bound = made(sim, f.cutter, Good::log); // goes straight to the neighbour
    ASSERT_EQ(item(sim, bound).destination, neighbour);
    const std::int64_t claimed = made(sim, f.cutter, Good::log);
    sim.assign(claimed, store, "Storing", 20, 0);
    item(sim, claimed).claimedBy = 99;
    const std::int64_t forElsewhere = made(sim, f.cutter, Good::log);
    sim.assign(forElsewhere, elsewhere, "Wanted", 20, 0);

    EXPECT_TRUE(EconomySystem::claimSharedFlag(sim, building(sim, f.cutter)));
    EXPECT_EQ(item(sim, stored).destination, neighbour);
    const std::vector<ItemEvent>& history = item(sim, stored).history;
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[history.size() - 2].text,
              "A consumer on the same flag has room — not storing after all");
    EXPECT_EQ(history.back().text, "Assigned to Sawmill #" + std::to_string(neighbour) +
                                       ": Fresh output for nearest available consumer");
    EXPECT_EQ(item(sim, claimed).destination, store);
    EXPECT_EQ(item(sim, forElsewhere).destination, elsewhere);
}

} // namespace
} // namespace om
