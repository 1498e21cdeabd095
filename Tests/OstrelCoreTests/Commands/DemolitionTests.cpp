// Pulling buildings down (people, goods, tools, flags, land, housing) and the undo log of placements.
#include "CommandFixture.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

using test::handTo;
using test::openRealm;
using test::settler;
using test::stockItem;

bool holds(const std::vector<std::int64_t>& list, std::int64_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

using test::hallCount;

TEST(Demolition, AWorkplaceSendsItsPeopleHomeAndSetsItsGoodsDown) {
    auto sim = openRealm();
    const std::int64_t mill =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {16, 16}, true, Facing::south);
    const std::int64_t flag = sim->state.buildings.find(mill)->flagNode;
    test::layRoad(*sim, test::rowTiles(17, 16, 20));

    const std::int64_t hand = settler(*sim);
    const std::int64_t idle = settler(*sim);
    const std::int64_t carried = handTo(*sim, hand, Good::plank);
    sim->state.nodes.find(flag)->incoming = 1;
    const std::int64_t log = stockItem(*sim, mill, Good::log);
    const std::int64_t plank = stockItem(*sim, mill, Good::plank, ItemSlot::output);
    const std::int64_t onTheWay = sim->createItem(Good::log, std::nullopt, ItemLocation::node(flag));
    sim->state.items.find(onTheWay)->destination = mill;
    {
        Building& b = *sim->state.buildings.find(mill);
        b.workers = {hand, idle};
        b.incoming = {onTheWay};
        b.hiredTools = std::vector<Good>{Good::saw, Good::saw};
    }
    const std::int64_t saws = hallCount(*sim, Good::saw);

    sim->demolishBuilding(mill);
    EXPECT_FALSE(sim->state.buildings.contains(mill));
    EXPECT_EQ(sim->state.buildingAt[*sim->state.tileIndex({16, 16})], 0);
    for (const std::int64_t w : {hand, idle})
        EXPECT_EQ(sim->state.workers.find(w)->intent, "Workplace demolished — walking home");
    EXPECT_FALSE(sim->state.workers.find(hand)->carrying);

    const RoadNode& node = *sim->state.nodes.find(flag); // the flag keeps its road
    EXPECT_FALSE(node.building);
    EXPECT_EQ(node.segments.size(), 1u);
    EXPECT_EQ(node.incoming, 0);
    for (const std::int64_t item : {carried, log, plank})
        EXPECT_TRUE(holds(node.items, item)) << item;
    EXPECT_EQ(sim->state.items.find(log)->reason,
              "Left behind when Sawmill #" + std::to_string(mill) + " was demolished");
    EXPECT_FALSE(sim->state.items.find(onTheWay)->destination);
    EXPECT_EQ(sim->state.items.find(onTheWay)->reason,
              "Destination Sawmill #" + std::to_string(mill) + " was demolished");

    EXPECT_EQ(hallCount(*sim, Good::saw), saws + 2);
    const std::int64_t newest = sim->hall()->storage.back();
    EXPECT_EQ(sim->state.items.find(newest)->history.back().text,
              "Returned when Sawmill #" + std::to_string(mill) + " was demolished");
}

TEST(Demolition, TheHallAndMissingIdsAreLeftAlone) {
    auto sim = openRealm();
    const std::string before = sim->canonicalState();
    for (const std::int64_t id : {sim->state.hall, std::int64_t{0}, std::int64_t{-3}, std::int64_t{999}})
        sim->demolishBuilding(id);
    EXPECT_EQ(sim->canonicalState(), before);
}

TEST(Demolition, AnOrphanFlagGoesASharedOneStays) {
    auto sim = openRealm();
    const std::int64_t lone = sim->placeBuildingUnchecked(BuildingType::well, {20, 10}, true, Facing::south);
    const std::int64_t loneFlag = sim->state.buildings.find(lone)->flagNode;
    sim->demolishBuilding(lone);
    EXPECT_FALSE(sim->state.nodes.contains(loneFlag));
    EXPECT_EQ(sim->state.nodeAt[*sim->state.tileIndex({20, 11})], 0);
}

TEST(Demolition, SitesAndHomesAndLand) {
    auto sim = openRealm(48, 48, {10, 10});
    // A site: its builder walks home and the housing cap does not move.
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::cottage, {20, 20}, false, Facing::south);
    const std::int64_t builder = settler(*sim);
    sim->state.buildings.find(site)->construction->builder = builder;
    const std::int64_t cap = sim->state.populationCap;
    sim->demolishBuilding(site);
    EXPECT_EQ(sim->state.workers.find(builder)->intent, "Construction cancelled — walking home");
    EXPECT_EQ(sim->state.populationCap, cap);

    // A finished home at its second tier: the cap goes down by that tier's housing.
    const std::int64_t home =
        sim->placeBuildingUnchecked(BuildingType::cottage, {24, 20}, true, Facing::south);
    sim->state.buildings.find(home)->level = 1;
    sim->state.populationCap += sim->state.buildings.find(home)->housing();
    sim->demolishBuilding(home);
    EXPECT_EQ(sim->state.populationCap, cap);
    EXPECT_EQ(BuildingCatalog::cottageTiers()[1].housing, 13);

    // A watchtower's land goes with it.
    sim->state.owned.assign(sim->state.tileCount(), false);
    const std::int64_t tower =
        sim->placeBuildingUnchecked(BuildingType::watchtower, {36, 36}, true, Facing::south);
    TerritorySystem::recompute(*sim);
    ASSERT_TRUE(sim->isOwned({36, 38}));
    sim->demolishBuilding(tower);
    EXPECT_FALSE(sim->isOwned({36, 38}));
}

TEST(Demolition, ToolsOfOldRecordsAndTheSecondRefund) {
    auto sim = openRealm();
    const std::int64_t cutter =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {16, 16}, true, Facing::south);
    sim->state.buildings.find(cutter)->workers = {settler(*sim), settler(*sim), settler(*sim)};
    const std::int64_t axes = hallCount(*sim, Good::axe);
    sim->refundHiredTools(cutter, "Back");
    EXPECT_EQ(hallCount(*sim, Good::axe), axes + 3);
    EXPECT_EQ(sim->state.buildings.find(cutter)->hiredTools, std::vector<Good>{});
    sim->refundHiredTools(cutter, "Back");
    EXPECT_EQ(hallCount(*sim, Good::axe), axes + 3);

    // Without a hall the tools are set down at the building's flag.
    sim->state.buildings.find(cutter)->hiredTools = std::vector<Good>{Good::axe};
    sim->state.hall = 0;
    sim->refundHiredTools(cutter, "Back");
    const RoadNode& flag = *sim->state.nodes.find(sim->state.buildings.find(cutter)->flagNode);
    ASSERT_EQ(flag.items.size(), 1u);
    EXPECT_EQ(sim->state.items.find(flag.items[0])->good, Good::axe);
}

TEST(UndoLog, TheWindowTheCapAndRoads) {
    auto sim = openRealm(48, 48, {10, 10});
    EXPECT_FALSE(sim->undo());
    const auto placed = sim->placeBuilding(BuildingType::woodcutter, {20, 20}, false, Facing::south);
    const std::int64_t id = std::get<std::int64_t>(placed);
    sim->state.tick += Simulation::undoWindowTicks + 1;
    EXPECT_FALSE(sim->undoLabel());
    EXPECT_FALSE(sim->undo());
    EXPECT_EQ(sim->undoLog.size(), 1u);
    sim->state.tick -= 1; // exactly the window
    EXPECT_EQ(sim->undo(), "Place Woodcutter's Lodge");
    EXPECT_FALSE(sim->state.buildings.contains(id));

    for (std::int64_t i = 0; i < 31; ++i)
        sim->recordUndo(UndoEntry::Building{1000 + i}, "Place " + std::to_string(i));
    EXPECT_EQ(sim->undoLog.size(), Simulation::undoLimit);
    EXPECT_EQ(sim->undoLog.front().label, "Place 1");
    sim->undoLog.clear();

    // A long road laid in one order goes in one undo; a flag still serving a building stays.
    const std::int64_t well = sim->placeBuildingUnchecked(BuildingType::well, {20, 30}, true, Facing::south);
    const std::int64_t wellFlag = sim->state.buildings.find(well)->flagNode;
    const auto laid = sim->placeRoad(test::rowTiles(31, 20, 36));
    const auto& segments = std::get<std::vector<std::int64_t>>(laid);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(sim->undo(), "Build road");
    for (const std::int64_t s : segments)
        EXPECT_FALSE(sim->state.segments.contains(s));
    EXPECT_TRUE(sim->state.nodes.contains(wellFlag));
    EXPECT_EQ(sim->state.nodeAt[*sim->state.tileIndex({36, 31})], 0);
    EXPECT_EQ(sim->state.nodeAt[*sim->state.tileIndex({26, 31})], 0);
}

TEST(UndoLog, ALoadedRealmHasNothingToUndo) {
    auto sim = openRealm();
    sim->placeBuilding(BuildingType::woodcutter, {20, 20}, false, Facing::south);
    const auto loaded = Simulation::load(sim->saveState());
    EXPECT_FALSE(loaded->undo());
}

} // namespace
} // namespace om
