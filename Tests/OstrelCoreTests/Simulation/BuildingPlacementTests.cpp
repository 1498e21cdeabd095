// Placing buildings on the map, and giving back the goods of a site or an enlargement.
#include "RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::meadowRealm;
using test::stockItem;

TEST(BuildingPlacement, AFinishedBuildingAndASiteStartAsTheyShould) {
    auto sim = meadowRealm();
    sim->state.tick = 120;
    const std::int64_t next = sim->state.buildings.nextID();
    const std::int64_t done =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 10}, false, Facing::south);
    EXPECT_EQ(done, next);
    EXPECT_EQ(site, next + 1);

    const Building a = *sim->state.buildings[done];
    EXPECT_FALSE(a.construction);
    EXPECT_EQ(a.status, BuildingStatus::idle(""));
    EXPECT_EQ(a.completedTick, 120);
    EXPECT_EQ(a.placedTick, 120);
    EXPECT_EQ(a.priority, BuildingPriority::normal);
    EXPECT_EQ(a.population, 0);

    const Building b = *sim->state.buildings[site];
    ASSERT_TRUE(b.construction);
    EXPECT_EQ(b.construction->stepsTotal, BuildingCatalog::spec(BuildingType::sawmill).constructionSteps());
    EXPECT_EQ(b.construction->stepsDone, 0);
    EXPECT_FALSE(b.construction->builder);
    EXPECT_FALSE(b.construction->stage);
    EXPECT_FALSE(b.construction->isBlueprint);
    EXPECT_EQ(b.status, BuildingStatus::waiting("Waiting for a builder"));
    EXPECT_FALSE(b.completedTick);
}

TEST(BuildingPlacement, AKeepSiteStartsAtItsFirstStage) {
    auto sim = meadowRealm();
    const std::int64_t keep =
        sim->placeBuildingUnchecked(BuildingType::ostrelwardKeep, {20, 20}, false, Facing::south);
    EXPECT_EQ(sim->state.buildings.find(keep)->construction->stage, 0);
}

TEST(BuildingPlacement, FacingIsStoredExceptSouth) {
    auto sim = meadowRealm();
    const std::int64_t south =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {20, 20}, true, Facing::south);
    const std::int64_t north =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {20, 10}, true, Facing::north);
    EXPECT_FALSE(sim->state.buildings.find(south)->facingRaw);
    EXPECT_EQ(sim->state.buildings.find(north)->facingRaw, 3);
}

TEST(BuildingPlacement, TheBuildingGetsItsOwnFlagInFrontOfItsDoorAndItsFootprint) {
    auto sim = meadowRealm();
    sim->state.flora[static_cast<std::size_t>(sim->state.terrain.index({20, 19}))].kind = FloraKind::tree;
    const std::int64_t version = sim->state.topologyVersion;
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {20, 20}, true, Facing::south);
    const Building b = *sim->state.buildings[mill];
    const Tile front = Tile{20, 20} + step(Facing::south);
    EXPECT_EQ(b.flagAt, front);
    const RoadNode* flag = sim->state.nodes.find(b.flagNode);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->tile, front);
    EXPECT_EQ(flag->building, mill);
    EXPECT_GT(sim->state.topologyVersion, version);
    for (const Tile& t : b.footprint()) {
        const auto i = static_cast<std::size_t>(sim->state.terrain.index(t));
        EXPECT_EQ(sim->state.buildingAt[i], mill);
        EXPECT_EQ(sim->state.flora[i], Flora::empty);
    }
}

TEST(BuildingPlacement, SmallNeighboursShareAFrontFlagWithoutTakingIt) {
    auto sim = meadowRealm();
    const std::int64_t first =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {20, 20}, true, Facing::south);
    const Tile front = Tile{20, 20} + step(Facing::south);
    const Tile across = front + step(Facing::south);
    const std::int64_t second =
        sim->placeBuildingUnchecked(BuildingType::bakery, across, true, Facing::north);
    const Building a = *sim->state.buildings[first];
    const Building b = *sim->state.buildings[second];
    EXPECT_EQ(b.flagNode, a.flagNode);
    EXPECT_EQ(b.flagAt, front);
    EXPECT_EQ(sim->state.nodes.find(a.flagNode)->building, first);
}

TEST(BuildingPlacement, FootprintTilesOffTheMapAreSkipped) {
    auto sim = meadowRealm();
    const Tile at{0, 5};
    const std::vector<Tile> footprint = Building::footprint(BuildingType::sawmill, at, Facing::south);
    std::size_t off = 0;
    for (const Tile& t : footprint)
        off += sim->state.terrain.contains(t) ? 0 : 1;
    ASSERT_GT(off, 0u);
    ASSERT_LT(off, footprint.size());
    const std::int64_t mill = sim->placeBuildingUnchecked(BuildingType::sawmill, at, false, Facing::south);
    for (const Tile& t : footprint) {
        if (sim->state.terrain.contains(t)) {
            EXPECT_EQ(sim->state.buildingAt[static_cast<std::size_t>(sim->state.terrain.index(t))], mill);
        }
    }
}

// A pig farm with 2 grain and 3 planks of its enlargement inside, a grain and a plank of purpose 1 on
// their way (the plank carried), at the flag.
struct Enlarging {
    std::shared_ptr<Simulation> sim = meadowRealm();
    std::int64_t farm = 0;
    std::vector<std::int64_t> grain, planks;
    std::int64_t grainComing = 0, plankComing = 0, carrier = 0;

    explicit Enlarging(BuildingType type = BuildingType::pigFarm) {
        farm = sim->placeBuildingUnchecked(type, {20, 20}, true, Facing::south);
        for (int k = 0; k < 2; ++k)
            grain.push_back(stockItem(*sim, farm, Good::grain));
        for (int k = 0; k < 3; ++k)
            planks.push_back(stockItem(*sim, farm, Good::plank));
        grainComing = sim->createItem(Good::grain, std::nullopt, ItemLocation::node(sim->hall()->flagNode));
        sim->assign(grainComing, farm, "Feed", 1, 0);
        carrier = test::settler(*sim);
        plankComing = test::handTo(*sim, carrier, Good::plank);
        sim->assign(plankComing, farm, "Enlargement", 1, 1);
    }
    const Building& building() const { return *sim->state.buildings.find(farm); }
};

TEST(SiteRelease, AnEnlargementGivesBackItsMaterialsAndKeepsTheWorkingInputs) {
    Enlarging e;
    const std::int64_t flag = e.building().flagNode;
    e.sim->state.tick = 300;
    e.sim->releaseSiteMaterials(e.farm, "Enlargement cancelled", true);

    EXPECT_EQ(e.building().inputs, e.grain);
    EXPECT_EQ(e.building().incoming, (std::vector<std::int64_t>{e.grainComing}));
    EXPECT_EQ(e.sim->state.nodes.find(flag)->items, e.planks);
    for (const std::int64_t id : e.planks) {
        const Item item = *e.sim->state.items[id];
        EXPECT_EQ(item.location, ItemLocation::node(flag));
        EXPECT_FALSE(item.destination);
        EXPECT_FALSE(item.nextSegment);
        EXPECT_EQ(item.purpose, 0);
        EXPECT_EQ(item.flagSince, 300);
        EXPECT_EQ(item.history.back().text, "Set down at the flag: Enlargement cancelled");
    }
    const Item carried = *e.sim->state.items[e.plankComing];
    EXPECT_EQ(carried.location, ItemLocation::carried(e.carrier));
    EXPECT_EQ(e.sim->state.workers.find(e.carrier)->carrying, e.plankComing);
    EXPECT_FALSE(carried.destination);
    EXPECT_EQ(carried.purpose, 0);
    EXPECT_EQ(carried.history.back().text, "Enlargement cancelled");
    EXPECT_EQ(e.sim->state.items.find(e.grainComing)->destination, e.farm);
}

TEST(SiteRelease, WithoutKeptGoodsEverythingIsReleasedAndWithdrawn) {
    // A farm's recipe names nothing, so an enlargement keeps nothing; a finished site keeps nothing either.
    for (const auto& [type, upgrade] :
         {std::pair{BuildingType::farm, true}, std::pair{BuildingType::pigFarm, false}}) {
        SCOPED_TRACE(caseName(type));
        Enlarging e(type);
        const std::int64_t flag = e.building().flagNode;
        e.sim->state.buildings.find(e.farm)->incoming.push_back(999999);
        e.sim->releaseSiteMaterials(e.farm, "Construction finished", upgrade);
        EXPECT_TRUE(e.building().inputs.empty());
        EXPECT_TRUE(e.building().incoming.empty());
        EXPECT_EQ(e.sim->state.nodes.find(flag)->items.size(), 5u);
        EXPECT_FALSE(e.sim->state.items.find(e.grainComing)->destination);
        EXPECT_EQ(e.sim->state.items.find(e.grainComing)->history.back().text, "Construction finished");
    }
}

TEST(SiteRelease, AMissingBuildingIsIgnored) {
    Enlarging e;
    e.sim->releaseSiteMaterials(999, "Nothing", false);
    EXPECT_EQ(e.building().inputs.size(), 5u);
}

} // namespace
} // namespace om
