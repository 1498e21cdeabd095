// Waterways: laying one across a lake and its refusals in order, the tiles a waterway may cross, the
// count of skiffs and yards, and the test of water near a site.
#include "OstrelCore/Economy/Waterways/Waterways.hpp"

#include "../Simulation/RealmFixture.hpp"
#include "Support/TileIndex.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

namespace om {
namespace {

using test::meadowRealm;

using test::tileIndex;

// A meadow realm with a small lake (columns 20 … 25 of rows 18 … 24, column 22 deep) and two long
// strips of water: row 30 over columns 20 … 35 and row 33 over columns 20 … 36.
std::shared_ptr<Simulation> lakeRealm() {
    auto sim = meadowRealm(48, 40, {8, 8});
    const auto flood = [&](std::int64_t y, std::int64_t x0, std::int64_t x1) {
        for (std::int64_t x = x0; x <= x1; ++x)
            sim->state.terrain.biome[tileIndex(*sim, {x, y})] =
                x == 22 && y < 30 ? Biome::deepWater : Biome::water;
    };
    for (std::int64_t y = 18; y <= 24; ++y)
        flood(y, 20, 25);
    flood(30, 20, 35);
    flood(33, 20, 36);
    return sim;
}

// The tiles (x0, y) … (x1, y), left to right.
std::vector<Tile> row(std::int64_t y, std::int64_t x0, std::int64_t x1) {
    std::vector<Tile> tiles;
    for (std::int64_t x = x0; x <= x1; ++x)
        tiles.emplace_back(x, y);
    return tiles;
}

std::string refusal(const std::variant<std::vector<std::int64_t>, RoadError>& result) {
    const RoadError* error = std::get_if<RoadError>(&result);
    return error ? error->description() : "laid";
}

TEST(Waterways, BuildRoadHandsAPathAcrossWaterToTheWaterwayBuilder) {
    auto sim = lakeRealm();
    const std::vector<Tile> path = row(20, 19, 26); // shore, six tiles of water, shore
    const std::int64_t version = sim->state.topologyVersion;
    const auto result = sim->buildRoad(path);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(result)) << refusal(result);
    const std::vector<std::int64_t> ids = std::get<std::vector<std::int64_t>>(result);
    ASSERT_EQ(ids.size(), 1u);
    const RoadSegment s = *sim->state.segments[ids[0]];
    EXPECT_TRUE(s.isWaterway());
    EXPECT_EQ(s.tiles, path);
    EXPECT_EQ(s.a, sim->nodeID({19, 20}).value_or(0));
    EXPECT_EQ(s.b, sim->nodeID({26, 20}).value_or(0));
    EXPECT_NE(s.a, 0);
    EXPECT_NE(s.b, 0);
    EXPECT_EQ(s.carrierSlots(), 1);
    for (const Tile& t : s.interior())
        EXPECT_EQ(sim->segmentID(t), ids[0]);
    EXPECT_GT(sim->state.topologyVersion, version);
    EXPECT_TRUE(sim->state.routeCheckDue.value_or(false));
}

TEST(Waterways, AWaterwayOfSeventeenStepsIsOnePiece) {
    auto sim = lakeRealm();
    const auto result = sim->buildWaterway(row(30, 19, 36)); // 18 tiles, 17 steps
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(result)) << refusal(result);
    const std::vector<std::int64_t> ids = std::get<std::vector<std::int64_t>>(result);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(sim->state.segments[ids[0]]->tiles.size(), 18u);
    EXPECT_FALSE(sim->nodeID({25, 30})); // no flags are planted on the water
}

TEST(Waterways, RefusalsComeInTheirOrderAndChangeNothing) {
    const std::string path = "A waterway needs a path across the water";
    const std::string shore = "A waterway must start and end on your shore";
    const std::string water = "Waterways cross open water on your own land";
    const std::string length = "That waterway is too long — 17 tiles of water at most";
    struct Case {
        const char* name;
        std::vector<Tile> tiles;
        std::string expected;
        std::function<void(Simulation&)> prepare = [](Simulation&) {};
    };
    std::vector<Tile> gap = row(20, 19, 26);
    gap.erase(gap.begin() + 3);
    std::vector<Tile> looped = row(20, 19, 22);
    looped.push_back({21, 20});
    std::vector<Tile> longWetEnd = row(33, 18, 36); // too long, crosses land and ends in the water
    std::vector<Tile> longOverLand = row(20, 10, 40);
    const auto unown = [](Tile t) {
        return [t](Simulation& sim) { sim.state.owned[tileIndex(sim, t)] = false; };
    };
    const Case cases[] = {
        {"two tiles", row(20, 19, 20), path},
        {"a gap", gap, path},
        {"a tile twice", looped, path},
        {"too long and ending in the water", longWetEnd, shore},
        {"an end off the map", {{-1, 20}, {0, 20}, {1, 20}}, shore},
        {"an end on foreign shore", row(20, 19, 26), shore, unown({26, 20})},
        {"an end under a building", row(20, 19, 26), shore,
         [](Simulation& sim) {
             sim.placeBuildingUnchecked(BuildingType::well, {19, 20}, true, Facing::south);
         }},
        {"too long and over land", longOverLand, water},
        {"water not owned", row(20, 19, 26), water, unown({23, 20})},
        {"water under a flag", row(20, 19, 26), water,
         [](Simulation& sim) {
             sim.createNode({23, 20});
         }},
        {"crossing another waterway", row(22, 19, 26), water,
         [](Simulation& sim) {
             std::vector<Tile> cross = {{23, 17}, {23, 18}, {23, 19}, {23, 20}, {23, 21},
                                        {23, 22}, {23, 23}, {23, 24}, {23, 25}};
             ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(sim.buildWaterway(cross)));
         }},
        {"eighteen steps", row(33, 19, 37), length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = lakeRealm();
        c.prepare(*sim);
        const std::int64_t flags = sim->state.nodes.count();
        const std::int64_t roads = sim->state.segments.count();
        const auto result = sim->buildWaterway(c.tiles);
        ASSERT_TRUE(std::holds_alternative<RoadError>(result));
        EXPECT_EQ(std::get<RoadError>(result), RoadError::waterway(c.expected));
        EXPECT_EQ(sim->state.nodes.count(), flags);
        EXPECT_EQ(sim->state.segments.count(), roads);
    }
}

TEST(Waterways, AWaterwayMayCrossOnlyFreeOpenWaterOfTheRealm) {
    auto sim = lakeRealm();
    EXPECT_TRUE(sim->isWaterwayFree({21, 20}));
    EXPECT_TRUE(sim->isWaterwayFree({22, 20})); // deep water too
    EXPECT_FALSE(sim->isWaterwayFree({19, 20}));
    EXPECT_FALSE(sim->isWaterwayFree({-1, 20}));
    EXPECT_FALSE(sim->isWaterwayFree({22, 40}));
    sim->state.owned[tileIndex(*sim, {22, 21})] = false;
    EXPECT_FALSE(sim->isWaterwayFree({22, 21}));
    sim->createNode({24, 20});
    EXPECT_FALSE(sim->isWaterwayFree({24, 20}));
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(sim->buildWaterway(row(23, 19, 26))));
    EXPECT_FALSE(sim->isWaterwayFree({22, 23}));
}

TEST(Waterways, SkiffsInUseAreTheBoatmenOfEveryWaterway) {
    auto sim = lakeRealm();
    EXPECT_EQ(Waterways::skiffs(*sim), 0);
    EXPECT_EQ(Waterways::freeSkiffs(*sim), 0);
    const auto lay = [&](std::vector<Tile> path) {
        const auto result = sim->buildRoad(path);
        return std::get<std::vector<std::int64_t>>(result).front();
    };
    const std::int64_t north = lay(row(19, 19, 26));
    const std::int64_t south = lay(row(23, 19, 26));
    const std::int64_t land = lay(row(12, 10, 14));
    sim->state.segments.find(north)->carriers = {101};
    sim->state.segments.find(south)->carriers = {102};
    sim->state.segments.find(land)->carriers = {103};
    sim->state.skiffs = 3;
    EXPECT_EQ(Waterways::skiffs(*sim), 3);
    EXPECT_EQ(Waterways::inUse(*sim), 2);
    EXPECT_EQ(Waterways::freeSkiffs(*sim), 1);
    sim->state.skiffs = 1;
    EXPECT_EQ(Waterways::freeSkiffs(*sim), -1); // a yard lost since: never clamped
    sim->removeSegment(north);
    EXPECT_EQ(Waterways::inUse(*sim), 1);
}

TEST(Waterways, YardsAreTheFinishedShipwrights) {
    auto sim = meadowRealm();
    EXPECT_EQ(Waterways::yards(*sim), 0);
    sim->placeBuildingUnchecked(BuildingType::shipwright, {14, 14}, true, Facing::south);
    sim->placeBuildingUnchecked(BuildingType::shipwright, {20, 14}, false, Facing::south);
    sim->placeBuildingUnchecked(BuildingType::sawmill, {14, 20}, true, Facing::south);
    EXPECT_EQ(Waterways::yards(*sim), 1);
    EXPECT_EQ(Waterways::planksPerSkiff, 2);
    EXPECT_EQ(Waterways::perYard, 6);
}

TEST(Waterways, ByWaterLooksAtTheFiveByFiveBlockAroundEachTile) {
    struct Case {
        const char* name;
        std::vector<Tile> tiles;
        Tile water;
        bool expected;
    };
    const Case cases[] = {
        {"no tiles", {}, {10, 10}, false},
        {"the tile itself", {{10, 10}}, {10, 10}, true},
        {"a corner of the block", {{10, 10}}, {12, 12}, true},
        {"the other corner", {{10, 10}}, {8, 8}, true},
        {"one column too far", {{10, 10}}, {13, 10}, false},
        {"one row too far", {{10, 10}}, {10, 13}, false},
        {"even tile: odd columns not shifted down", {{10, 10}}, {11, 13}, false},
        {"even tile: odd columns keep their top row", {{10, 10}}, {11, 8}, true},
        {"odd tile: its own column reaches a row further down", {{11, 10}}, {11, 13}, true},
        {"odd tile: its own column loses the top row", {{11, 10}}, {11, 8}, false},
        {"odd tile: the outer odd columns shift too", {{11, 10}}, {13, 13}, true},
        {"odd tile: even columns keep their rows", {{11, 10}}, {12, 13}, false},
        {"odd tile: even columns keep their top row", {{11, 10}}, {12, 8}, true},
        {"the second tile of a list", {{30, 30}, {10, 10}}, {11, 11}, true},
        {"a tile at the map's corner", {{0, 0}}, {2, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = meadowRealm(40, 40, {30, 30});
        sim->state.terrain.biome[tileIndex(*sim, c.water)] = Biome::water;
        EXPECT_EQ(Waterways::isByWater(*sim, c.tiles), c.expected);
    }
    auto dry = meadowRealm(40, 40, {30, 30});
    const std::vector<Tile> edge = {{0, 0}, {39, 39}};
    EXPECT_FALSE(Waterways::isByWater(*dry, edge)); // blocks reaching off the map count nothing there
    dry->state.terrain.biome[tileIndex(*dry, {1, 1})] = Biome::deepWater;
    EXPECT_TRUE(Waterways::isByWater(*dry, edge));
}

} // namespace
} // namespace om
