// The site planner: its search order and tie-breaks, the spacing rule, the tree and rock probes and
// the hall load of the flags.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapter.hpp"
#include "Support/FlatMeadow.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TileIndex.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace om {
namespace {

std::unique_ptr<Simulation> meadow() { return test::flatMeadowRealm(32, 40, {24, 24}, 5); }

using test::floraAt;
using test::setBiome;

// Ring 1 around (6, 6) in search order: (5,5) (6,5) (7,5) (5,6) (7,6) (6,7).
TEST(AutoPlanner, SitesFollowRingsRowsAndColumns) {
    struct Case {
        const char* name;
        std::function<void(Simulation&)> setup;
        std::int64_t minDistance;
        std::int64_t maxRadius;
        std::optional<Tile> expected;
    };
    const Case cases[] = {
        {"radius 0 tests near alone", [](Simulation&) {}, 0, 0, Tile{6, 6}},
        {"near refused, radius 0",
         [](Simulation& s) {
             setBiome(s, {6, 6}, Biome::water);
         },
         0, 0, std::nullopt},
        {"lower row first", [](Simulation&) {}, 1, 3, Tile{5, 5}},
        {"then the next column",
         [](Simulation& s) {
             setBiome(s, {5, 5}, Biome::water);
         },
         1, 3, Tile{6, 5}},
        {"then the next row",
         [](Simulation& s) {
             for (const Tile t : {Tile{5, 5}, Tile{6, 5}, Tile{7, 5}})
                 setBiome(s, t, Biome::water);
         },
         1, 3, Tile{5, 6}},
        {"a tree on the site refuses it",
         [](Simulation& s) {
             floraAt(s, {5, 5}) = Flora{FloraKind::tree, 0, 1000};
         },
         1, 3, Tile{6, 5}},
        {"a neighbouring building takes the breathing room",
         [](Simulation& s) {
             s.placeBuildingUnchecked(BuildingType::well, {4, 5}, true, Facing::south);
         },
         1, 3, Tile{6, 5}},
        {"hall distance counts from near without a hall", [](Simulation&) {}, 3, 5, Tile{5, 3}},
        {"land of nobody is refused", [](Simulation& s) { s.state.owned.assign(s.state.tileCount(), false); },
         0, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto sim = meadow();
        sim->state.hall = 0; // distances from `near`
        c.setup(*sim);
        EXPECT_EQ(AutoPlanner::findSite(*sim, BuildingType::woodcutter, {6, 6}, c.minDistance, c.maxRadius),
                  c.expected)
            << c.name;
    }
}

TEST(AutoPlanner, SitesListsTheFindsInOrderUpToTheLimit) {
    const auto sim = meadow();
    sim->state.hall = 0;
    const auto all = AutoPlanner::sites(*sim, BuildingType::well, {6, 6}, 1, 2, 100);
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ(all[0], (Tile{5, 5}));
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].hexDistance({6, 6}), all[i].hexDistance({6, 6}));
    EXPECT_EQ(AutoPlanner::sites(*sim, BuildingType::well, {6, 6}, 1, 2, 3),
              std::vector<Tile>(all.begin(), all.begin() + 3));
    EXPECT_EQ(AutoPlanner::sites(*sim, BuildingType::well, {6, 6}, 1, 2, 1).front(),
              *AutoPlanner::findSite(*sim, BuildingType::well, {6, 6}, 1, 2));
}

TEST(AutoPlanner, TreeAndRockProbes) {
    const auto sim = meadow();
    EXPECT_EQ(AutoPlanner::densestTrees(*sim, {10, 10}, 9), std::nullopt);
    floraAt(*sim, {10, 10}) = Flora{FloraKind::tree, 0, 999};
    floraAt(*sim, {11, 10}) = Flora{FloraKind::stump, 0, 1000};
    EXPECT_EQ(AutoPlanner::densestTrees(*sim, {10, 10}, 9),
              std::nullopt); // young trees and stumps don't count
    floraAt(*sim, {10, 10}).growth = 1000;
    // One mature tree: the first candidate whose window holds it (lowest dy, then lowest dx).
    EXPECT_EQ(AutoPlanner::densestTrees(*sim, {10, 10}, 9), (Tile{7, 7}));
    floraAt(*sim, {16, 10}) = Flora{FloraKind::tree, 0, 1000};
    EXPECT_EQ(AutoPlanner::densestTrees(*sim, {10, 10}, 9), (Tile{13, 7}));

    EXPECT_EQ(AutoPlanner::nearestRock(*sim, {10, 10}, 10), std::nullopt);
    floraAt(*sim, {12, 10}) = Flora{FloraKind::rock, 0, 0, 5};
    floraAt(*sim, {10, 16}) = Flora{FloraKind::rock, 0, 0, 100};
    // d² − ⌊3 × richness / 5⌋: (12,10) 4 − 3 = 1; (10,16) 36 − 60 = −24.
    EXPECT_EQ(AutoPlanner::nearestRock(*sim, {10, 10}, 10), (Tile{10, 16}));
    sim->state.owned[static_cast<std::size_t>(sim->state.terrain.index({10, 16}))] = false;
    EXPECT_EQ(AutoPlanner::nearestRock(*sim, {10, 10}, 10), (Tile{12, 10}));
}

// Covers every tile of the site's surroundings from `from` to `to` tiles away with the change.
void around(Simulation& s, Tile site, std::int64_t from, std::int64_t to,
            const std::function<void(Tile)>& change) {
    for (const Tile t : site.within(to))
        if (s.state.terrain.contains(t) && t.hexDistance(site) >= from) change(t);
}

TEST(AutoPlanner, WorkersOfTheLandArePlacedOnlyWithRoomToWork) {
    const Tile site{8, 12};
    using B = BuildingType;
    const auto biome = [](Biome b) { return [b](Simulation& s, Tile t) { setBiome(s, t, b); }; };
    const auto flora = [](FloraKind kind) {
        return [kind](Simulation& s, Tile t) {
            floraAt(s, t) = Flora{kind, 0, static_cast<std::uint16_t>(kind == FloraKind::tree ? 1000 : 0)};
        };
    };
    struct Case {
        const char* name;
        BuildingType type;
        std::int64_t from; // the changed ring, from this distance out to the work radius
        std::function<void(Simulation&, Tile)> change;
        bool room;
    };
    const Case cases[] = {
        {"a farm on open meadow", B::farm, 9, biome(Biome::meadow), true},
        {"a farm hemmed in by forest", B::farm, 2, biome(Biome::forest), false},
        {"a farm among another farm's fields", B::farm, 2, flora(FloraKind::field), false},
        {"a farm with forest beyond its nearest three rings", B::farm, 4, biome(Biome::forest), true},
        {"a forester on open ground", B::forester, 9, biome(Biome::meadow), true},
        {"a forester in a thick wood", B::forester, 2, flora(FloraKind::tree), false},
        {"a forester by the water", B::forester, 2, biome(Biome::water), false},
        {"an orchard on open meadow", B::orchard, 9, biome(Biome::meadow), true},
        {"an orchard in the forest", B::orchard, 1, biome(Biome::forest), false},
        {"an apiary on open meadow", B::apiary, 9, biome(Biome::meadow), true},
        {"an apiary in the forest", B::apiary, 1, biome(Biome::forest), false},
        {"a pasture in the forest grazes", B::cattlePasture, 2, biome(Biome::forest), true},
        {"a pasture by the water", B::cattlePasture, 2, biome(Biome::water), false},
        {"a sheepfold by the water", B::sheepfold, 2, biome(Biome::water), false},
        {"a well by the water needs no ground", B::well, 2, biome(Biome::water), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = meadow();
        s->state.chapter = static_cast<std::int64_t>(CivicChapter::community); // every type may be built
        around(*s, site, c.from, BuildingCatalog::spec(c.type).workRadius, [&](Tile t) { c.change(*s, t); });
        EXPECT_EQ(AutoPlanner::hasRoomToWork(*s, c.type, site), c.room)
            << AutoPlanner::groundToWork(*s, c.type, site) << " of " << AutoPlanner::groundNeeded(c.type);
        const std::optional<Tile> found = AutoPlanner::findSite(*s, c.type, site, 0, 0);
        EXPECT_EQ(found.has_value(), c.room) << "the planner asks the same";
    }

    // A crowded spot is passed over for the nearest one with room.
    auto s = meadow();
    around(*s, site, 2, 4, [&](Tile t) { setBiome(*s, t, Biome::forest); });
    const std::optional<Tile> farm = AutoPlanner::findSite(*s, B::farm, site, 0, 8);
    ASSERT_TRUE(farm);
    EXPECT_NE(*farm, site);
    EXPECT_GE(AutoPlanner::groundToWork(*s, B::farm, *farm), BuildingCatalog::maxFieldsPerFarm);
}

TEST(AutoPlanner, HallLoadWeighsTheWayAndTheBuildingsBehind) {
    const auto sim = meadow();
    const Building hall = *sim->hall();
    const Tile h = sim->state.nodes.find(hall.flagNode)->tile;
    // Two roads in a row south of the hall's flag.
    const Tile mid{h.x, h.y + 3};
    const Tile far{h.x, h.y + 6};
    test::layRoad(*sim, {h, {h.x, h.y + 1}, {h.x, h.y + 2}, mid});
    test::layRoad(*sim, {mid, {h.x, h.y + 4}, {h.x, h.y + 5}, far});
    const std::int64_t farFlag = *sim->nodeID(far);
    const std::int64_t midFlag = *sim->nodeID(mid);
    const auto load = AutoPlanner::loadedToHall(*sim);
    ASSERT_EQ(load.size(), sim->state.nodes.slotCount() + 1);
    EXPECT_EQ(load[static_cast<std::size_t>(hall.flagNode)], 0);
    const double leg = 3.0 / sim->state.segments.find(1)->speed();
    EXPECT_DOUBLE_EQ(load[static_cast<std::size_t>(midFlag)], leg);
    EXPECT_DOUBLE_EQ(load[static_cast<std::size_t>(farFlag)], 2 * leg);
    EXPECT_TRUE(std::isinf(load[0]));

    // A one-way road away from the hall cuts the way back: the far flag carries no load.
    sim->setOneWay(2, midFlag);
    EXPECT_TRUE(std::isinf(AutoPlanner::loadedToHall(*sim)[static_cast<std::size_t>(farFlag)]));
    sim->setOneWay(2, std::nullopt);
    sim->state.hall = 0;
    EXPECT_TRUE(AutoPlanner::loadedToHall(*sim).empty());
}

TEST(AutoPlanner, ConnectLaysOneRoadWithinTheBudget) {
    const auto sim = meadow();
    const std::int64_t well = sim->placeBuildingUnchecked(BuildingType::well, {18, 30}, false, Facing::south);
    const std::int64_t flag = sim->state.buildings.find(well)->flagNode;
    const std::int64_t roads = sim->state.segments.count();
    EXPECT_FALSE(AutoPlanner::connect(*sim, well, 0, false)); // every road costs a carrier at least
    EXPECT_EQ(sim->state.segments.count(), roads);
    EXPECT_FALSE(AutoPlanner::connect(*sim, 999, INT64_MAX, false));
    EXPECT_TRUE(AutoPlanner::connect(*sim, well, INT64_MAX, false));
    EXPECT_FALSE(sim->state.nodes.find(flag)->segments.empty());
    const std::int64_t hallFlag = sim->hall()->flagNode;
    EXPECT_TRUE(std::isfinite(sim->caches.router.distance(flag, hallFlag, *sim, false)));
    // Joined already: true at once, even with no budget, and nothing more is laid.
    const std::int64_t laid = sim->state.segments.count();
    EXPECT_TRUE(AutoPlanner::connect(*sim, well, 0, true));
    EXPECT_EQ(sim->state.segments.count(), laid);

    // A second building joins through a short stub onto that network.
    const std::int64_t other =
        sim->placeBuildingUnchecked(BuildingType::well, {14, 30}, false, Facing::south);
    EXPECT_FALSE(AutoPlanner::shortJoins(*sim, sim->state.buildings.find(other)->flagTile()).empty());
    EXPECT_TRUE(AutoPlanner::connect(*sim, other, INT64_MAX, true));
    sim->state.hall = 0;
    EXPECT_TRUE(AutoPlanner::shortJoins(*sim, {10, 10}).empty());
}

TEST(AutoPlanner, ConnectLaysARoadThatCostsTheWholeBudgetButNoMore) {
    const auto sim = meadow();
    const std::int64_t well = sim->placeBuildingUnchecked(BuildingType::well, {16, 32}, false, Facing::south);
    const Tile flag = sim->state.buildings.find(well)->flagTile();
    const Tile hallFlag = sim->state.nodes.find(sim->hall()->flagNode)->tile;
    const auto road = sim->planRoad(flag, hallFlag);
    ASSERT_TRUE(road);
    const std::int64_t cost = sim->roadCarrierCost(*road);
    ASSERT_GE(cost, 2); // long enough that a budget of one carrier falls short
    const std::int64_t roads = sim->state.segments.count();
    EXPECT_FALSE(AutoPlanner::connect(*sim, well, cost - 1, false));
    EXPECT_EQ(sim->state.segments.count(), roads);
    EXPECT_TRUE(AutoPlanner::connect(*sim, well, cost, false));
    for (const Tile& t : *road) // the very road planned, cut into segments at its flags
        EXPECT_TRUE(sim->nodeID(t) || sim->segmentID(t)) << t.x << "," << t.y;
}

// A well just south of the hall's flag with a pond between them: the way round the pond to the hall's
// flag, the best-placed flag, winds far; a road of the network passing close by on the well's side is
// joined instead. Without that road the way round the pond is still laid.
TEST(AutoPlanner, ConnectJoinsNearbyRatherThanWindingRoundToTheBestFlag) {
    for (const bool roadOnTheWellsSide : {true, false}) {
        const auto sim = test::flatMeadowRealm(48, 48, {24, 16}, 5);
        const Tile h = sim->state.nodes.find(sim->hall()->flagNode)->tile;
        for (std::int64_t y = h.y + 2; y <= h.y + 3; ++y)
            for (std::int64_t x = h.x - 12; x <= h.x + 7; ++x)
                setBiome(*sim, {x, y}, Biome::water);
        if (roadOnTheWellsSide) {
            // East from the hall's flag, south past the pond's end and back west below it.
            test::layRoad(*sim, test::rowTiles(h.y, h.x, h.x + 4));
            test::layRoad(*sim, test::rowTiles(h.y, h.x + 4, h.x + 8));
            test::layRoad(*sim, test::columnTiles(h.x + 8, h.y, h.y + 4));
            test::layRoad(*sim, test::columnTiles(h.x + 8, h.y + 4, h.y + 8));
            test::layRoad(*sim, test::rowTiles(h.y + 8, h.x + 3, h.x + 8));
        }
        const std::int64_t well =
            sim->placeBuildingUnchecked(BuildingType::well, {h.x, h.y + 5}, false, Facing::south);
        const std::int64_t flag = sim->state.buildings.find(well)->flagNode;
        const Tile f = sim->state.nodes.find(flag)->tile;
        ASSERT_LE(f.hexDistance(h), 6);
        std::int64_t before = 0;
        sim->state.segments.forEach([&](std::int64_t, const RoadSegment& r) { before += r.length(); });

        ASSERT_TRUE(AutoPlanner::connect(*sim, well, INT64_MAX, false)) << roadOnTheWellsSide;
        EXPECT_TRUE(std::isfinite(sim->caches.router.distance(flag, sim->hall()->flagNode, *sim, false)));
        std::int64_t laid = -before;
        sim->state.segments.forEach([&](std::int64_t, const RoadSegment& r) { laid += r.length(); });
        if (roadOnTheWellsSide)
            EXPECT_LE(laid, 4) << "a short road onto the nearby one";
        else
            EXPECT_GT(laid, 2 * f.hexDistance(h) + 2) << "the way round the pond";
    }
}

// Two flags three tiles apart south of the hall, each at the end of its own road from the hall's flag
// (east or west, south and back in): 22 road steps apart, so every good between them crosses the hall's
// flag. The planner lays the short road between them unless they are joined already, stand too far
// apart on the ground, or only a long way round a pond would join them.
TEST(AutoPlanner, NearFlagsFarApartAlongTheRoadsGetARoadOfTheirOwn) {
    struct Case {
        const char* name;
        std::int64_t westEnd; // the column of the west road's end flag, from the hall's flag
        bool joinedAlready;
        bool pondBetween;
        std::int64_t laid;
    };
    const Case cases[] = {
        {"near on the ground, far along the roads", -2, false, false, 1},
        {"joined already", -2, true, false, 0},
        {"too far apart on the ground", -6, false, false, 0},
        {"only a long way round a pond", -2, false, true, 0},
    };
    for (const Case& c : cases) {
        const auto sim = test::flatMeadowRealm(48, 48, {24, 16}, 5);
        const Tile h = sim->state.nodes.find(sim->hall()->flagNode)->tile;
        test::layRoad(*sim, test::rowTiles(h.y, h.x, h.x + 3));
        test::layRoad(*sim, test::columnTiles(h.x + 3, h.y, h.y + 6));
        test::layRoad(*sim, test::rowTiles(h.y + 6, h.x + 3, h.x + 1));
        test::layRoad(*sim, test::rowTiles(h.y, h.x, h.x - 4));
        test::layRoad(*sim, test::columnTiles(h.x - 4, h.y, h.y + 6));
        test::layRoad(*sim, test::rowTiles(h.y + 6, h.x - 4, h.x + c.westEnd));
        const Tile east{h.x + 1, h.y + 6};
        const Tile west{h.x + c.westEnd, h.y + 6};
        if (c.joinedAlready) test::layRoad(*sim, test::rowTiles(h.y + 6, west.x, east.x));
        if (c.pondBetween)
            for (std::int64_t y = h.y + 2; y <= h.y + 10; ++y)
                for (std::int64_t x = west.x + 1; x < east.x; ++x)
                    setBiome(*sim, {x, y}, Biome::water);
        const std::int64_t roads = sim->state.segments.count();

        EXPECT_EQ(AutoPlanner::linkNearFlags(*sim), c.laid) << c.name;
        EXPECT_EQ(sim->state.segments.count(), roads + c.laid) << c.name;
        const double between =
            sim->caches.router.distance(*sim->nodeID(west), *sim->nodeID(east), *sim, true);
        const double viaHall =
            sim->caches.router.distance(*sim->nodeID(west), sim->hall()->flagNode, *sim, true) +
            sim->caches.router.distance(sim->hall()->flagNode, *sim->nodeID(east), *sim, true);
        if (c.laid > 0 || c.joinedAlready)
            EXPECT_LT(between, viaHall / 3) << c.name;
        else
            EXPECT_DOUBLE_EQ(between, viaHall) << c.name;
    }
}

TEST(AutoPlanner, PreplannedOpeningJoinsEveryBuildingToTheHall) {
    for (const std::uint64_t seed : {3u, 7u, 11u, 2026u}) {
        Simulation sim(seed, 64, 64);
        const std::vector<std::int64_t> placed = AutoPlanner::setupDemo(sim, true);
        EXPECT_GE(placed.size(), 4u) << seed;
        const std::int64_t hallFlag = sim.hall()->flagNode;
        std::int64_t sites = 0;
        sim.state.buildings.forEach(
            [&](std::int64_t, const Building& b) { sites += b.construction.has_value(); });
        EXPECT_EQ(sites, static_cast<std::int64_t>(placed.size())) << seed; // nothing unjoined is left
        // Sites and roads go in as the player's orders would, each with its undo entry (for roads any
        // road entry will do; a building needs its own).
        const auto recorded = [&](const UndoEntry::Kind& kind) {
            return std::any_of(sim.undoLog.begin(), sim.undoLog.end(), [&](const UndoEntry& e) {
                return e.kind.index() == kind.index() && (kind.index() == 0 || e.kind == kind);
            });
        };
        EXPECT_TRUE(recorded(UndoEntry::Roads{})) << seed;
        for (const std::int64_t id : placed)
            EXPECT_TRUE(recorded(UndoEntry::Building{id})) << seed;
        for (const std::int64_t id : placed) {
            const Building& b = *sim.state.buildings.find(id);
            EXPECT_TRUE(b.construction) << seed;
            EXPECT_TRUE(std::isfinite(sim.caches.router.distance(b.flagNode, hallFlag, sim, false))) << seed;
            EXPECT_TRUE(std::isfinite(sim.caches.router.distance(hallFlag, b.flagNode, sim, false))) << seed;
        }
        Simulation again(seed, 64, 64);
        EXPECT_EQ(AutoPlanner::setupDemo(again, true), placed);
        EXPECT_EQ(again.canonicalState(), sim.canonicalState()) << seed;
    }
    Simulation woodOnly(7, 64, 64);
    EXPECT_LE(AutoPlanner::setupDemo(woodOnly, false).size(), 4u);
    woodOnly.state.hall = 0;
    EXPECT_TRUE(AutoPlanner::setupDemo(woodOnly, true).empty());
}

// A new game's hall sends out its porters before the opening's roads and sites take every first settler.
// On seed 7 those roads and sites want more settlers than the hall starts with, and hiring serves roads,
// then sites, then workplaces: without the porters first, no good left the hall for its first 2,800 ticks
// while the builders stood at empty sites.
TEST(AutoPlanner, ANewGamesHallHiresItsPortersBeforeTheOpeningsRoadsAndSites) {
    auto sim = Simulation::newGame(7, MapSize::standard, std::nullopt, false);
    const std::vector<std::int64_t> placed = AutoPlanner::stakeOutNewGame(*sim);
    EXPECT_EQ(sim->hall()->workPriority(), WorkPriority::high);
    sim->run(1200);
    EXPECT_FALSE(sim->hall()->workers.empty()) << "the hall has no porter";
    const bool supplied = std::any_of(placed.begin(), placed.end(), [&](std::int64_t id) {
        const Building& b = *sim->state.buildings.find(id);
        return !b.construction || b.construction->usedCount() > 0 || !b.inputs.empty();
    });
    EXPECT_TRUE(supplied) << "no site has had a good from the hall";
}

// A new game's roads that carry the goods of two or more of its sites get their carriers early, though the
// opening has more roads than the hall has settlers. On seed 1 the first farm's road, split by the third
// farm's, left a piece beside the hall's crossroads without a carrier until tick 6,030 (on seed 16 a road
// beside it until 4,030) while every newcomer went to a workplace: the third farm's goods filled the
// crossroads and held the mill's and the fisher's goods behind it for over a tenth of a day. A road that
// serves a single site keeps the normal priority.
TEST(AutoPlanner, ANewGamesSharedRoadsGetTheirCarriersFirst) {
    for (const std::uint64_t seed : {1u, 16u}) {
        SCOPED_TRACE(seed);
        auto sim = Simulation::newGame(seed, MapSize::standard, std::nullopt, false);
        const std::vector<std::int64_t> placed = AutoPlanner::stakeOutNewGame(*sim);
        const std::map<std::int64_t, std::int64_t> served = AutoPlanner::sitesServedByRoad(*sim, placed);
        ASSERT_FALSE(served.empty());
        std::int64_t shared = 0;
        for (const auto& [road, sites] : served) {
            const WorkPriority wanted = sites >= 2 ? WorkPriority::high : WorkPriority::normal;
            EXPECT_EQ(sim->state.segments.find(road)->workPriority(), wanted) << "road #" << road;
            shared += sites >= 2;
        }
        EXPECT_GE(shared, 3);
        sim->run(2000);
        for (const auto& [road, sites] : served) {
            if (sites < 2) continue;
            EXPECT_FALSE(sim->state.segments.find(road)->carriers.empty()) << "road #" << road;
        }
    }
}

// The opening's food chain on new standard maps: three farms, each placed with room for its fields, one
// mill, two bakeries and two wells; a fisher's hut only within reach of water that holds fish (seed 1 has
// such water near its hall, seed 4 none).
TEST(AutoPlanner, PreplannedOpeningStakesOutAFoodChainForItsPeople) {
    struct Case {
        std::uint64_t seed;
        int fisheries;
    };
    for (const Case c : {Case{1, 1}, Case{4, 0}}) {
        SCOPED_TRACE(c.seed);
        auto sim = Simulation::newGame(c.seed, MapSize::standard, std::nullopt, false);
        std::map<BuildingType, int> kinds;
        std::vector<std::int64_t> farmRoom;
        for (const std::int64_t id : AutoPlanner::setupDemo(*sim, true)) {
            const Building& b = *sim->state.buildings.find(id);
            ++kinds[b.type];
            if (b.type == BuildingType::farm)
                farmRoom.push_back(AutoPlanner::groundToWork(*sim, BuildingType::farm, b.tile));
            if (b.type != BuildingType::fishery) continue;
            std::int64_t fishWater = 0;
            for (const Tile& t : b.tile.within(BuildingCatalog::spec(BuildingType::fishery).workRadius)) {
                const auto i = sim->state.tileIndex(t);
                fishWater += i && isWater(sim->state.terrain.biome[*i]) && sim->state.flora[*i].amount >= 1;
            }
            EXPECT_GE(fishWater, 8);
        }
        EXPECT_EQ(kinds[BuildingType::farm], 3);
        EXPECT_EQ(kinds[BuildingType::windmill], 1);
        EXPECT_EQ(kinds[BuildingType::bakery], 2);
        EXPECT_EQ(kinds[BuildingType::well], 2);
        EXPECT_EQ(kinds[BuildingType::fishery], c.fisheries);
        // Each farm keeps most of its meadow once the sites after it are staked out.
        for (const std::int64_t room : farmRoom)
            EXPECT_GE(room, AutoPlanner::groundNeeded(BuildingType::farm) / 2);
    }
}

} // namespace
} // namespace om
