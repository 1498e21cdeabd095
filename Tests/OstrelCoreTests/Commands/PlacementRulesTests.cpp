// The placement rules in their order of testing, and placing buildings, blueprints, mines, roads and
// wayposts.
#include "CommandFixture.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TileIndex.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace om {
namespace {

using K = PlacementError::Kind;
using test::openRealm;

using test::tileIndex;

// Raises the last corner of an even-column tile, so the tile's corner spread is `h`.
void tilt(Simulation& sim, Tile t, float h) {
    const LatticePoint p = sim.state.terrain.corners(t)[3];
    sim.state.terrain.cornerElevation[static_cast<std::size_t>(p.j * (sim.state.terrain.width + 1) + p.i)] =
        h;
}

struct PlacementCase {
    const char* what;
    std::function<void(Simulation&)> setup;
    BuildingType type;
    Tile tile;
    Facing facing;
    std::optional<PlacementError> expected;
};

// The realm is a 32 × 32 meadow, all of it owned, with the hall at (8, 8).
TEST(PlacementRules, EachRuleInItsOrderOfTesting) {
    BuildingType craftsType = BuildingType::longhouse;
    const std::vector<PlacementCase> cases{
        {"a locked type, even off the map",
         [](Simulation& s) { s.state.chapter = 0; },
         craftsType,
         {-5, -5},
         Facing::south,
         PlacementError::locked(CivicChapter::crafts)},
        {"a trade post at an ordinary flag, even outside the land",
         [](Simulation& s) {
             s.createNode({20, 21});
             s.state.owned[tileIndex(s, {20, 20})] = false;
         },
         BuildingType::tradePost,
         {20, 20},
         Facing::south,
         PlacementError(K::needsTradeFlag)},
        {"a keep's second tile off the map",
         {},
         BuildingType::ostrelwardKeep,
         {20, 0},
         Facing::south,
         K::outOfBounds},
        {"a first tile outside the land before a second off the map",
         [](Simulation& s) {
             s.state.owned[tileIndex(s, {20, 0})] = false;
         },
         BuildingType::ostrelwardKeep,
         {20, 0},
         Facing::south,
         K::outsideTerritory},
        {"a mine on meadow", {}, BuildingType::ironMine, {20, 20}, Facing::south, K::notRock},
        {"a sawmill on a mountain",
         [](Simulation& s) {
             s.state.terrain.biome[tileIndex(s, {20, 20})] = Biome::mountain;
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::badGround},
        {"a sawmill on water, under a tree",
         [](Simulation& s) {
             s.state.terrain.biome[tileIndex(s, {20, 20})] = Biome::water;
             s.state.flora[tileIndex(s, {20, 20})] = Flora{.kind = FloraKind::tree};
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::badGround},
        {"a planned wall",
         [](Simulation& s) {
             Walls::planWall(s, {{20, 20}}, WallKind::palisade);
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::occupied},
        {"a flag",
         [](Simulation& s) {
             s.createNode({20, 20});
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::occupied},
        {"a road",
         [](Simulation& s) { test::layRoad(s, test::rowTiles(21, 18, 22)); },
         BuildingType::sawmill,
         {20, 21},
         Facing::south,
         K::occupied},
        {"a building",
         [](Simulation& s) {
             s.placeBuildingUnchecked(BuildingType::well, {20, 20}, true, Facing::south);
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::occupied},
        {"a tree, on a slope",
         [](Simulation& s) {
             s.state.flora[tileIndex(s, {20, 20})] = Flora{.kind = FloraKind::tree};
             tilt(s, {20, 20}, 3.0f);
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::vegetation},
        {"a stump",
         [](Simulation& s) {
             s.state.flora[tileIndex(s, {20, 20})] = Flora{.kind = FloraKind::stump};
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         std::nullopt},
        {"a field",
         [](Simulation& s) {
             s.state.flora[tileIndex(s, {20, 20})] = Flora{.kind = FloraKind::field};
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::vegetation},
        {"a spread of 0.45",
         [](Simulation& s) {
             tilt(s, {20, 20}, 0.45f);
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         std::nullopt},
        {"a spread of 0.46",
         [](Simulation& s) {
             tilt(s, {20, 20}, 0.46f);
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::tooSteep},
        {"a mine with a spread of 1.5",
         [](Simulation& s) {
             s.state.terrain.biome[tileIndex(s, {20, 20})] = Biome::rocky;
             tilt(s, {20, 20}, 1.5f);
         },
         BuildingType::ironMine,
         {20, 20},
         Facing::south,
         std::nullopt},
        {"a mine with a spread of 1.7",
         [](Simulation& s) {
             s.state.terrain.biome[tileIndex(s, {20, 20})] = Biome::rocky;
             tilt(s, {20, 20}, 1.7f);
         },
         BuildingType::ironMine,
         {20, 20},
         Facing::south,
         K::tooSteep},
        {"a shipwright far from water, on a slope",
         [](Simulation& s) {
             tilt(s, {20, 20}, 0.3f);
         },
         BuildingType::shipwright,
         {20, 20},
         Facing::south,
         K::needsWater},
        {"a flag site off the map", {}, BuildingType::sawmill, {20, 31}, Facing::south, K::badFlag},
        {"a flag site outside the land",
         [](Simulation& s) {
             s.state.owned[tileIndex(s, {20, 21})] = false;
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::badFlag},
        {"a flag site under a rock",
         [](Simulation& s) {
             s.state.flora[tileIndex(s, {20, 21})] = Flora{.kind = FloraKind::rock};
         },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         K::badFlag},
        {"a flag site on a road",
         [](Simulation& s) { test::layRoad(s, test::rowTiles(21, 18, 22)); },
         BuildingType::sawmill,
         {20, 20},
         Facing::south,
         std::nullopt},
        {"a second keep while one is being built",
         [](Simulation& s) {
             s.placeBuildingUnchecked(BuildingType::ostrelwardKeep, {14, 20}, false, Facing::south);
         },
         BuildingType::ostrelwardKeep,
         {24, 20},
         Facing::south,
         K::onePerSettlement},
        {"a second keep while the first is a blueprint",
         [](Simulation& s) {
             const std::int64_t id =
                 s.placeBuildingUnchecked(BuildingType::ostrelwardKeep, {14, 20}, false, Facing::south);
             s.state.buildings.find(id)->construction->isBlueprint = true;
         },
         BuildingType::ostrelwardKeep,
         {24, 20},
         Facing::south,
         std::nullopt},
        {"a well-placed sawmill", {}, BuildingType::sawmill, {20, 20}, Facing::northWest, std::nullopt},
    };
    ASSERT_EQ(CivicChapters::chapter(craftsType), CivicChapter::crafts);
    for (const PlacementCase& c : cases) {
        auto sim = openRealm();
        if (c.setup) c.setup(*sim);
        const std::vector<float> heights = sim->state.terrain.cornerElevation;
        EXPECT_EQ(sim->checkPlacement(c.type, c.tile, c.facing), c.expected) << c.what;
        EXPECT_EQ(sim->state.terrain.cornerElevation, heights) << c.what;
    }
}

TEST(PlacementRules, TheTextsOfTheErrors) {
    EXPECT_EQ(PlacementError::locked(CivicChapter::crafts).description(),
              "Unlocks in Crafts — advance the settlement from the Ostrel Hall");
    EXPECT_EQ(PlacementError(K::badFlag).description(), "No room for the building's flag");
    EXPECT_EQ(PlacementError(K::onePerSettlement).description(),
              "Only one Ostrelward Keep per settlement — finish or cancel the one you have");
    EXPECT_NE(PlacementError::locked(CivicChapter::crafts), PlacementError::locked(CivicChapter::community));
    EXPECT_EQ(RotateError::noRoom(K::badFlag).description(), "No room for the flag on that side");
    EXPECT_EQ(RotateError::noRoom(K::occupied).description(), "Something is already here");
}

TEST(PlacingBuildings, ASiteABlueprintAndTheKeepRule) {
    auto sim = openRealm();
    const auto site = sim->placeBuilding(BuildingType::ostrelwardKeep, {14, 20}, false, Facing::south);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(site));
    const Building& keep = *sim->state.buildings.find(std::get<std::int64_t>(site));
    EXPECT_EQ(keep.status, BuildingStatus::waiting("Waiting for a builder"));
    EXPECT_FALSE(keep.construction->isBlueprint);

    EXPECT_EQ(sim->placeBuilding(BuildingType::ostrelwardKeep, {24, 20}, false, Facing::south),
              (std::variant<std::int64_t, PlacementError>(PlacementError(K::onePerSettlement))));
    const auto plan = sim->placeBuilding(BuildingType::ostrelwardKeep, {24, 20}, true, Facing::south);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(plan));
    const Building& blueprint = *sim->state.buildings.find(std::get<std::int64_t>(plan));
    EXPECT_TRUE(blueprint.construction->isBlueprint);
    EXPECT_EQ(blueprint.status, BuildingStatus::idle("Blueprint — not yet started"));
    ASSERT_EQ(sim->undoLog.size(), 2u);
    EXPECT_EQ(sim->undoLog.back().label, "Place Ostrelward Keep");
}

TEST(PlacingBuildings, AMineCarvesItsSiteOnlyWhenPlaced) {
    auto sim = openRealm();
    for (const Tile t : {Tile{20, 19}, Tile{20, 20}, Tile{21, 20}, Tile{19, 20}, Tile{20, 18}})
        sim->state.terrain.biome[tileIndex(*sim, t)] = Biome::rocky;
    tilt(*sim, {20, 20}, 1.2f);
    const std::vector<float> before = sim->state.terrain.cornerElevation;
    ASSERT_FALSE(sim->mineSiteReshape({20, 20}).empty());
    // Refused (the flag site is outside the land): the ground stays as it was.
    sim->state.owned[tileIndex(*sim, {20, 21})] = false;
    EXPECT_TRUE(std::holds_alternative<PlacementError>(
        sim->placeBuilding(BuildingType::ironMine, {20, 20}, false, Facing::south)));
    EXPECT_EQ(sim->state.terrain.cornerElevation, before);
    sim->state.owned[tileIndex(*sim, {20, 21})] = true;
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(
        sim->placeBuilding(BuildingType::ironMine, {20, 20}, false, Facing::south)));
    EXPECT_NE(sim->state.terrain.cornerElevation, before);
}

TEST(PlacingRoads, ARoadIsOneUndoStepAndAWaypostNone) {
    auto sim = openRealm();
    const Tile hallFlag = sim->state.nodes.find(sim->hall()->flagNode)->tile;
    const std::optional<std::vector<Tile>> path = sim->planRoad(hallFlag, {hallFlag.x + 14, hallFlag.y});
    ASSERT_TRUE(path);
    const auto laid = sim->placeRoad(*path);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(laid));
    EXPECT_GE(std::get<std::vector<std::int64_t>>(laid).size(), 2u);
    ASSERT_EQ(sim->undoLog.size(), 1u);
    EXPECT_EQ(sim->undoLog.back().label, "Build road");

    const Tile middle = (*path)[3];
    EXPECT_TRUE(sim->placeWaypost(middle));
    EXPECT_FALSE(sim->placeWaypost(middle)); // a flag now
    EXPECT_FALSE(sim->placeWaypost({25, 25}));
    EXPECT_FALSE(sim->placeWaypost(sim->hall()->tile));
    EXPECT_EQ(sim->undoLog.size(), 1u);
}

TEST(PlacingRoads, WaterIsTriedOnlyWithAFinishedShipwright) {
    auto sim = openRealm();
    for (std::int64_t y = 0; y < 32; ++y)
        for (std::int64_t x = 14; x <= 17; ++x)
            sim->state.terrain.biome[tileIndex(*sim, {x, y})] = Biome::water;
    EXPECT_FALSE(sim->planRoad({13, 20}, {18, 20}));
    const std::int64_t yard =
        sim->placeBuildingUnchecked(BuildingType::shipwright, {12, 25}, false, Facing::south);
    EXPECT_FALSE(sim->planRoad({13, 20}, {18, 20}));
    sim->state.buildings.find(yard)->construction.reset();
    const auto water = sim->planRoad({13, 20}, {18, 20});
    ASSERT_TRUE(water);
    EXPECT_EQ(water->front(), (Tile{13, 20}));
    EXPECT_EQ(water->back(), (Tile{18, 20}));
    EXPECT_FALSE(sim->planRoad({13, 20}, {15, 20})); // an end on the water
}

} // namespace
} // namespace om
