// Empty quarries and worked-out mines.
#include "OstrelCore/Systems/WorkplaceEmpty/WorkplaceEmpty.hpp"

#include "../Simulation/RealmFixture.hpp"
#include "Support/TileIndex.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::meadowRealm;

using test::tileIndex;

TEST(WorkplaceEmpty, AQuarryNeedsARockWithStoneOnOpenGround) {
    struct Case {
        const char* name;
        Biome biome;
        std::uint8_t amount;
        Tile rock;
        bool left;
        bool foreign = false; // the rock's tile is another realm's land
    };
    const Case cases[] = {
        {"rock on a meadow", Biome::meadow, 5, {22, 20}, true},
        {"rock on rocky ground", Biome::rocky, 1, {26, 20}, true},
        {"rock on a mountain", Biome::mountain, 5, {22, 20}, false},
        {"rock in water", Biome::water, 5, {22, 20}, false},
        {"rock worked out", Biome::meadow, 0, {22, 20}, false},
        {"rock beyond the work radius", Biome::meadow, 5, {29, 20}, false},
        {"rock on another realm's land", Biome::meadow, 5, {22, 20}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = meadowRealm();
        const std::int64_t id =
            sim->placeBuildingUnchecked(BuildingType::quarry, {20, 20}, true, Facing::south);
        sim->state.terrain.biome[tileIndex(*sim, c.rock)] = c.biome;
        sim->state.flora[tileIndex(*sim, c.rock)].kind = FloraKind::rock;
        sim->state.flora[tileIndex(*sim, c.rock)].amount = c.amount;
        sim->state.foreign = std::vector<std::uint8_t>(sim->state.tileCount(), 0);
        (*sim->state.foreign)[tileIndex(*sim, c.rock)] = c.foreign ? 1 : 0;
        const Building quarry = *sim->state.buildings[id];
        EXPECT_EQ(WorkplaceEmpty::boulderLeft(*sim, quarry), c.left);
        EXPECT_EQ(WorkplaceEmpty::isEmpty(*sim, quarry), !c.left);
    }
}

TEST(WorkplaceEmpty, AMineIsEmptyOnlyWhenItsSurveyedGroundHoldsNothing) {
    auto sim = meadowRealm();
    const std::int64_t id =
        sim->placeBuildingUnchecked(BuildingType::coalMine, {20, 20}, true, Facing::south);
    const auto mine = [&] { return *sim->state.buildings[id]; };
    EXPECT_FALSE(WorkplaceEmpty::isEmpty(*sim, mine())); // nothing surveyed yet
    sim->state.surveyed[tileIndex(*sim, {20, 21})] = true;
    EXPECT_TRUE(WorkplaceEmpty::isEmpty(*sim, mine()));
    sim->state.deposits[tileIndex(*sim, {21, 20})] = Deposit{DepositKind::coal, 3};
    EXPECT_FALSE(WorkplaceEmpty::isEmpty(*sim, mine()));
    sim->state.foreign = std::vector<std::uint8_t>(sim->state.tileCount(), 0);
    (*sim->state.foreign)[tileIndex(*sim, {21, 20})] = 1;
    EXPECT_TRUE(WorkplaceEmpty::isEmpty(*sim, mine())); // only another realm's land holds coal
    sim->state.deposits[tileIndex(*sim, {19, 20})] = Deposit{DepositKind::iron, 3};
    EXPECT_TRUE(WorkplaceEmpty::isEmpty(*sim, mine())); // iron is no coal
}

TEST(WorkplaceEmpty, SitesAndOtherWorkplacesAreNeverEmpty) {
    auto sim = meadowRealm();
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::quarry, {20, 20}, false, Facing::south);
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 10}, true, Facing::south);
    EXPECT_FALSE(WorkplaceEmpty::isEmpty(*sim, *sim->state.buildings[site]));
    EXPECT_FALSE(WorkplaceEmpty::isEmpty(*sim, *sim->state.buildings[mill]));
    EXPECT_EQ(WorkplaceEmpty::badge, "Empty");
}

} // namespace
} // namespace om
