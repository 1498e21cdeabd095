// The pantry reserve as the mood panel offers and reports it: its steps, the meals to spare above it,
// the buildings it holds back, and setting it.
#include "OstrelCore/Systems/EconomySystem/PantryReserve.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;

TEST(PantryReserve, StepsAndTheNextLowerStep) {
    EXPECT_EQ(std::vector<std::int64_t>(PantryReserve::steps.begin(), PantryReserve::steps.end()),
              (std::vector<std::int64_t>{0, 12, 24, 48}));
    const std::pair<std::int64_t, std::int64_t> cases[] = {{-3, 0},  {0, 0},   {5, 0},   {12, 0},
                                                           {13, 12}, {24, 12}, {48, 24}, {100, 48}};
    for (const auto& [level, lower] : cases)
        EXPECT_EQ(PantryReserve::lower(level), lower) << level;
}

TEST(PantryReserve, SpareIsTheWholeFreeMealsAboveTheReserve) {
    // The founding stock: 16 bread and 8 fish, 24 meals; three fruit make a meal and a half more.
    const auto sim = meadowRealm();
    for (int i = 0; i < 3; ++i)
        stockItem(*sim, sim->state.hall, Good::fruit, ItemSlot::storage);
    const std::pair<std::optional<std::int64_t>, std::int64_t> cases[] = {
        {std::nullopt, 25}, {12, 13}, {25, 0}, {48, 0}, {-4, 25}, {0, 25}};
    for (const auto& [reserve, spare] : cases) {
        sim->state.pantryReserve = reserve;
        EXPECT_EQ(PantryReserve::spare(*sim), spare) << reserve.value_or(-99);
    }
}

TEST(PantryReserve, WaitingNamesTheHeldBuildingsThatStillStand) {
    const auto sim = meadowRealm();
    const std::int64_t bakery = place(*sim, BuildingType::bakery, {14, 8});
    const std::int64_t mine = place(*sim, BuildingType::coalMine, {14, 14});
    EXPECT_TRUE(PantryReserve::waiting(*sim).empty());
    sim->caches.reserveHeld = {bakery, 999, mine};
    EXPECT_EQ(PantryReserve::waiting(*sim),
              (std::vector<PantryReserve::Waiting>{{bakery, "Bakery #" + std::to_string(bakery)},
                                                   {mine, "Coal Mine #" + std::to_string(mine)}}));
}

TEST(PantryReserve, SettingItKeepsOnlyPositiveLevelsAndAlwaysClearsTheHeldList) {
    const auto sim = meadowRealm();
    const std::pair<std::int64_t, std::optional<std::int64_t>> cases[] = {
        {12, 12}, {48, 48}, {0, std::nullopt}, {24, 24}, {-5, std::nullopt}};
    for (const auto& [level, stored] : cases) {
        sim->caches.reserveHeld = {3, 4};
        sim->setPantryReserve(level);
        EXPECT_EQ(sim->state.pantryReserve, stored) << level;
        EXPECT_TRUE(sim->caches.reserveHeld.empty()) << level;
    }
}

} // namespace
} // namespace om
