// Laying and splitting roads: the checks of a road request with their messages, cutting a path into
// segments, the tile tests, and splitting a road at a new flag without losing carriers or goods.
#include "RoadFixture.hpp"

#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "Support/TileIndex.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::columnTiles;
using test::flagAt;
using test::lay;
using test::rowTiles;

using test::tileIndex;

std::string refusal(Simulation& sim, const std::vector<Tile>& path) {
    auto result = sim.buildRoad(path);
    const auto* error = std::get_if<RoadError>(&result);
    return error ? error->description() : "built";
}

TEST(LayingRoads, RefusalsInCheckOrder) {
    auto sim = test::flatRealm();
    sim->state.owned[tileIndex(*sim, {9, 9})] = false;
    sim->state.owned[tileIndex(*sim, {5, 12})] = false;
    sim->state.flora[tileIndex(*sim, {5, 3})].kind = FloraKind::field;
    lay(*sim, columnTiles(7, 0, 3));
    lay(*sim, columnTiles(11, 0, 1));
    lay(*sim, columnTiles(13, 0, 4));
    const std::int64_t version = sim->state.topologyVersion;
    const std::int64_t nodes = sim->state.nodes.count();

    struct Case {
        std::vector<Tile> path;
        std::string message;
    };
    const Case cases[] = {
        {{{1, 1}}, "Road is too short"},
        {{{1, 1}, {1, 3}}, "Road tiles must touch"},
        {{{1, 1}, {1, 2}, {1, 3}, {1, 2}}, "Road tiles must touch"},
        {columnTiles(9, 7, 9), "Outside your land at (9,9)"},
        {columnTiles(5, 10, 13), "Outside your land at (5,12)"},
        {columnTiles(5, 1, 4), "Blocked at (5,3)"},
        {{{0, 1}, {-1, 1}, {0, 2}},
         "Outside your land at (-1,1)"},         // off the map is outside the land, never water
        {rowTiles(1, 6, 8), "Blocked at (7,1)"}, // across an existing road
        {{{11, 0}, {11, 1}}, "These wayposts are already connected"},
        {{{11, 1}, {11, 0}}, "These wayposts are already connected"},
        {{{13, 1}, {13, 2}}, "These wayposts are already connected"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(*sim, c.path), c.message) << c.message;
    EXPECT_EQ(sim->state.topologyVersion, version);
    EXPECT_EQ(sim->state.nodes.count(), nodes);
}

TEST(LayingRoads, PathsAreCutIntoSegmentsOfAtMostSixSteps) {
    struct Case {
        std::int64_t tiles;
        std::vector<std::int64_t> cuts;
    };
    const Case cases[] = {{7, {0, 6}}, {8, {0, 4, 7}}, {14, {0, 4, 9, 13}}};
    for (const Case& c : cases) {
        auto sim = test::flatRealm(16, 24);
        const std::vector<Tile> path = columnTiles(3, 0, c.tiles - 1);
        const auto ids = lay(*sim, path);
        ASSERT_EQ(ids.size(), c.cuts.size() - 1) << c.tiles;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const RoadSegment& s = test::segment(*sim, ids[k]);
            EXPECT_EQ(s.tiles.front(), path[static_cast<std::size_t>(c.cuts[k])]);
            EXPECT_EQ(s.tiles.back(), path[static_cast<std::size_t>(c.cuts[k + 1])]);
            EXPECT_EQ(s.a, flagAt(*sim, s.tiles.front()));
            EXPECT_EQ(s.b, flagAt(*sim, s.tiles.back()));
            if (k > 0) {
                EXPECT_EQ(ids[k], ids[k - 1] + 1);
            }
        }
    }
    // Twenty tiles: four pieces cut at 5, 10 (9.5 rounds away from zero) and 14.
    auto sim = test::flatRealm(16, 24);
    const auto ids = lay(*sim, columnTiles(3, 0, 19));
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(test::segment(*sim, ids[1]).tiles.front(), (Tile{3, 5}));
    EXPECT_EQ(test::segment(*sim, ids[2]).tiles.front(), (Tile{3, 10}));
    EXPECT_EQ(test::segment(*sim, ids[3]).tiles.front(), (Tile{3, 14}));
}

TEST(LayingRoads, EndsOnARoadSplitItAndStumpsAreCleared) {
    auto sim = test::flatRealm();
    const std::int64_t trail = lay(*sim, rowTiles(2, 1, 7)).at(0);
    sim->state.flora[tileIndex(*sim, {4, 5})].kind = FloraKind::stump;
    sim->state.flora[tileIndex(*sim, {4, 6})].kind = FloraKind::stump;
    const auto ids = lay(*sim, columnTiles(4, 2, 6));
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(test::segment(*sim, trail).tiles.back(), (Tile{4, 2})); // the part toward a keeps the id
    EXPECT_EQ(sim->state.segments.count(), 3);
    EXPECT_EQ(sim->state.flora[tileIndex(*sim, {4, 5})].kind, FloraKind::none);
    EXPECT_EQ(sim->state.flora[tileIndex(*sim, {4, 6})].kind, FloraKind::none);
    // A second, direct road between two flags joined by a longer one is allowed.
    lay(*sim, {{9, 0}, {9, 1}, {10, 1}, {10, 0}});
    EXPECT_EQ(refusal(*sim, {{9, 0}, {10, 0}}), "built");
    EXPECT_EQ(test::flag(*sim, flagAt(*sim, {9, 0})).segments.size(), 2u);
}

TEST(LayingRoads, TileTests) {
    auto sim = test::flatRealm();
    const Tile m{4, 4}; // even column: corners (4..5, 4..5)
    sim->state.terrain.biome[tileIndex(*sim, m)] = Biome::mountain;
    sim->state.terrain.cornerElevation[static_cast<std::size_t>(5 * 17 + 5)] = 1.0f;
    EXPECT_TRUE(sim->isRoadFree(m));
    EXPECT_FALSE(sim->isWalkable(static_cast<std::int64_t>(tileIndex(*sim, m))));
    EXPECT_TRUE(sim->isClimbable(static_cast<std::int64_t>(tileIndex(*sim, m))));
    sim->state.terrain.cornerElevation[static_cast<std::size_t>(5 * 17 + 5)] = 1.01f;
    EXPECT_FALSE(sim->isRoadFree(m));
    EXPECT_FALSE(sim->isClimbable(static_cast<std::int64_t>(tileIndex(*sim, m))));
    sim->state.roadAt[tileIndex(*sim, m)] = 9;
    EXPECT_TRUE(sim->isWalkable(static_cast<std::int64_t>(tileIndex(*sim, m))));

    EXPECT_FALSE(sim->nodeID({16, 3}));
    EXPECT_FALSE(sim->nodeID({3, -1}));
    EXPECT_FALSE(sim->isOwned({16, 3}));
    EXPECT_FALSE(sim->segmentID({16, 3}));
    EXPECT_FALSE(sim->buildingID({-1, 0}));
}

TEST(LayingRoads, CarrierCost) {
    auto sim = test::flatRealm(16, 24);
    lay(*sim, columnTiles(8, 0, 6));
    const std::int64_t high = sim->state.segments.liveIds().back();
    test::segment(*sim, high).level = RoadLevel::highRoad;
    sim->setOneWay(high, test::segment(*sim, high).a);
    EXPECT_EQ(sim->roadCarrierCost({}), 0);
    EXPECT_EQ(sim->roadCarrierCost({{1, 1}, {1, 2}}), 1);
    EXPECT_EQ(sim->roadCarrierCost(columnTiles(1, 0, 13)), 3);
    EXPECT_EQ(sim->roadCarrierCost(rowTiles(3, 0, 8)),
              2 + 3); // its last tile lies inside the one-way high road
}

TEST(SplittingRoads, SevenTileRoadSplitAtIndexTwo) {
    auto sim = test::flatRealm();
    const std::int64_t road = lay(*sim, columnTiles(5, 0, 6)).at(0);
    const std::int64_t one = flagAt(*sim, {5, 0});
    const std::int64_t two = flagAt(*sim, {5, 6});
    test::segment(*sim, road).traffic = 3.5;
    test::segment(*sim, road).workPrioritySetting = WorkPriority::high;
    const std::int64_t version = sim->state.topologyVersion;

    const auto node = sim->splitSegment(road, {5, 2});
    ASSERT_TRUE(node);
    EXPECT_EQ(sim->state.topologyVersion, version + 2);
    EXPECT_EQ(sim->nodeID({5, 2}), node);
    const RoadSegment& near = test::segment(*sim, road);
    const std::int64_t farID = sim->state.segments.liveIds().back();
    const RoadSegment& far = test::segment(*sim, farID);
    EXPECT_EQ(near.a, one);
    EXPECT_EQ(near.b, *node);
    EXPECT_EQ(near.tiles, columnTiles(5, 0, 2));
    EXPECT_EQ(near.traffic, 3.5);
    EXPECT_EQ(far.a, *node);
    EXPECT_EQ(far.b, two);
    EXPECT_EQ(far.tiles, columnTiles(5, 2, 6));
    EXPECT_EQ(far.traffic, 0.0);
    EXPECT_EQ(far.workPrioritySetting, WorkPriority::high);
    EXPECT_EQ(test::flag(*sim, two).segments, (std::vector<std::int64_t>{farID}));
    EXPECT_EQ(test::flag(*sim, *node).segments, (std::vector<std::int64_t>{road, farID}));
    EXPECT_EQ(sim->segmentID({5, 1}), road);
    for (std::int64_t y = 3; y <= 5; ++y)
        EXPECT_EQ(sim->segmentID({5, y}), farID);

    // Refusals change nothing.
    const std::int64_t before = sim->state.topologyVersion;
    EXPECT_FALSE(sim->splitSegment(road, {5, 0}));
    EXPECT_FALSE(sim->splitSegment(road, {5, 2}));
    EXPECT_FALSE(sim->splitSegment(road, {6, 1}));
    EXPECT_FALSE(sim->splitSegment(999, {5, 1}));
    test::segment(*sim, farID).waterway = true;
    EXPECT_FALSE(sim->splitSegment(farID, {5, 4}));
    EXPECT_EQ(sim->state.topologyVersion, before);
}

TEST(SplittingRoads, DirectionAndUpgradesCarryOver) {
    for (const bool fromB : {true, false}) {
        auto sim = test::flatRealm();
        const std::int64_t road = lay(*sim, columnTiles(5, 0, 4)).at(0);
        const RoadSegment s = test::segment(*sim, road);
        sim->setOneWay(road, fromB ? s.b : s.a);
        const std::int64_t node = *sim->splitSegment(road, {5, 2});
        const RoadSegment& far = test::segment(*sim, sim->state.segments.liveIds().back());
        if (fromB) {
            EXPECT_EQ(test::segment(*sim, road).oneWayFrom, node);
            EXPECT_EQ(far.oneWayFrom, s.b);
        } else {
            EXPECT_EQ(test::segment(*sim, road).oneWayFrom, s.a);
            EXPECT_EQ(far.oneWayFrom, node);
        }
    }
    // An ordered trail: both parts are ordered. A paver at work on a paved road: only the far part
    // gets an order. A high road: the far part cannot be upgraded and gets none.
    auto sim = test::flatRealm();
    const std::int64_t trail = lay(*sim, columnTiles(2, 0, 4)).at(0);
    sim->orderRoadUpgrade(trail, true);
    sim->splitSegment(trail, {2, 2});
    EXPECT_EQ(test::segment(*sim, trail).upgradeOrdered, true);
    EXPECT_EQ(test::segment(*sim, sim->state.segments.liveIds().back()).upgradeOrdered, true);

    const std::int64_t paved = lay(*sim, columnTiles(6, 0, 4)).at(0);
    test::segment(*sim, paved).level = RoadLevel::paved;
    const std::int64_t paver = sim->state.workers.insert([&](std::int64_t id) {
        Worker w;
        w.id = id;
        w.pavingSegment = paved;
        return w;
    });
    test::segment(*sim, paved).paver = paver;
    sim->splitSegment(paved, {6, 2});
    EXPECT_FALSE(test::segment(*sim, paved).upgradeOrdered);
    EXPECT_EQ(test::segment(*sim, paved).paver, paver);
    EXPECT_EQ(test::segment(*sim, sim->state.segments.liveIds().back()).upgradeOrdered, true);
    EXPECT_FALSE(test::segment(*sim, sim->state.segments.liveIds().back()).paver);

    const std::int64_t high = lay(*sim, columnTiles(10, 0, 4)).at(0);
    test::segment(*sim, high).level = RoadLevel::highRoad;
    test::segment(*sim, high).upgradeOrdered = true;
    sim->splitSegment(high, {10, 2});
    EXPECT_FALSE(test::segment(*sim, sim->state.segments.liveIds().back()).upgradeOrdered);
}

TEST(SplittingRoads, CarriersAndGoodsAreKept) {
    auto sim = test::flatRealm();
    const std::int64_t road = lay(*sim, columnTiles(5, 0, 6)).at(0);
    const std::int64_t a = flagAt(*sim, {5, 0});
    const std::int64_t b = flagAt(*sim, {5, 6});
    const std::int64_t atB = test::goodAt(*sim, b);
    const std::int64_t atA = test::goodAt(*sim, a);
    const std::int64_t toB = test::carrierOn(*sim, road, WorkerPhase::toPickup);
    const std::int64_t toA = test::carrierOn(*sim, road, WorkerPhase::toPickup);
    const std::int64_t carrying = test::carrierOn(*sim, road, WorkerPhase::delivering);
    const auto claim = [&](std::int64_t worker, std::int64_t item, std::int64_t node) {
        test::flag(*sim, node); // exists
        sim->state.workers.find(worker)->pendingItem = item;
        sim->state.workers.find(worker)->targetNode = node;
        sim->state.items.find(item)->claimedBy = worker;
    };
    claim(toB, atB, b);
    claim(toA, atA, a);
    sim->state.workers.find(carrying)->targetNode = b;
    const Worker carrierBefore = *sim->state.workers.find(carrying);

    sim->splitSegment(road, {5, 3});
    const Worker& turned = *sim->state.workers.find(toB);
    EXPECT_EQ(turned.phase, WorkerPhase::returningToPost);
    EXPECT_FALSE(turned.pendingItem);
    EXPECT_EQ(turned.intent, "Returning to the middle of road #" + std::to_string(road));
    EXPECT_FALSE(sim->state.items.find(atB)->claimedBy);
    EXPECT_EQ(sim->state.workers.find(toA)->pendingItem, atA);
    EXPECT_EQ(sim->state.items.find(atA)->claimedBy, toA);
    EXPECT_EQ(*sim->state.workers.find(carrying), carrierBefore);
    EXPECT_EQ(test::segment(*sim, road).carriers, (std::vector<std::int64_t>{toB, toA, carrying}));
    EXPECT_EQ(test::flag(*sim, b).items, (std::vector<std::int64_t>{atB}));
}

} // namespace
} // namespace om
