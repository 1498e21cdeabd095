// A six-realm huge match in its middle game: every realm on a cleared estate around its hall with a
// grid of manned roads, workshops fed from stocked storehouses, homes, a few building sites, and the
// storehouses' preferences keeping goods on the move between them.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TilePaths.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace om::test {

namespace midgame {

inline constexpr std::int64_t flagSpacing = 3;
inline constexpr std::int64_t rowSpacing = 4;

// Building types to place on the grid's spots, in order: so many of a type, finished or as a site.
struct Planned {
    BuildingType type;
    int count;
    bool constructed;
};

// An estate's layout. The grid: rows of roads 4 tiles apart, each with flags 3 tiles apart, the hall's
// flag one of them (at `hallRow`, `hallColumn` when the map leaves room); every `joinEvery`th flag column
// joined to the next row by a road where it does not run into the hall. The first four buildings planned
// must be the storehouses; their stocks are the mid-game's divided by `stockDivisor`, or none without
// `stockStores`.
struct EstateShape {
    std::int64_t gridRows = 12;
    std::int64_t flagsPerRow = 21;
    std::int64_t joinEvery = 4;
    std::int64_t hallRow = 5;
    std::int64_t hallColumn = 10;
    std::int64_t freeSettlers = 230;
    std::int64_t stockDivisor = 1;
    bool stockStores = true;
    // Sites: a cottage that gets built, and a longhouse and two statues waiting for bricks and gold.
    std::vector<Planned> plan{{BuildingType::storehouse, 4, true}, {BuildingType::sawmill, 10, true},
                              {BuildingType::windmill, 10, true},  {BuildingType::butcher, 8, true},
                              {BuildingType::cottage, 14, true},   {BuildingType::cottage, 1, false},
                              {BuildingType::longhouse, 1, false}, {BuildingType::statue, 2, false}};
};

// Flat meadow without plants, owned and seen, over the rectangle of tiles (corners included).
inline void clearGround(Simulation& sim, Tile from, Tile to) {
    WorldState& state = sim.state;
    const std::int64_t w = state.terrain.width;
    for (std::int64_t y = from.y; y <= to.y; ++y) {
        for (std::int64_t x = from.x; x <= to.x; ++x) {
            const auto i = static_cast<std::size_t>(state.terrain.index({x, y}));
            if (state.buildingAt[i] != 0) continue; // the hall
            state.terrain.biome[i] = Biome::meadow;
            state.flora[i] = Flora::empty;
            state.deposits[i] = Deposit{};
            state.owned[i] = true;
            state.explored[i] = true;
        }
    }
    for (std::int64_t j = from.y; j <= to.y + 1; ++j)
        for (std::int64_t i = from.x; i <= to.x + 1; ++i)
            state.terrain.cornerElevation[static_cast<std::size_t>(j * (w + 1) + i)] = 0.0f;
    // A change of the ground, as the game notes every one, so that the other realms of the match take it up.
    state.terrainVersion = state.terrainVersion.value_or(0) + 1;
    state.exploredCount =
        static_cast<std::int64_t>(std::count(state.explored.begin(), state.explored.end(), true));
}

inline void stock(Simulation& sim, std::int64_t store, Good good, std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t id = sim.createItem(
            good, std::nullopt, ItemLocation::building(store, ItemSlot::storage), ItemSource::founding);
        listItem(sim, *sim.state.buildings.find(store), StockList::storage, id);
    }
}

// Lays out one realm's estate around its hall.
inline void buildEstate(Simulation& sim, const EstateShape& shape = {}) {
    const std::int64_t gridRows = shape.gridRows;
    const std::int64_t flagsPerRow = shape.flagsPerRow;
    const std::int64_t hallRow = shape.hallRow;
    const std::int64_t hallColumn = shape.hallColumn;
    WorldState& state = sim.state;
    const Building& hall = *state.buildings.find(state.hall);
    const Tile hallFlag = hall.flagTile();
    const std::int64_t width = flagsPerRow * flagSpacing - flagSpacing;
    const std::int64_t height = gridRows * rowSpacing - rowSpacing;
    Tile origin{hallFlag.x - hallColumn * flagSpacing, hallFlag.y - hallRow * rowSpacing};
    while (origin.x < 3)
        origin.x += flagSpacing;
    while (origin.x + width > state.terrain.width - 4)
        origin.x -= flagSpacing;
    while (origin.y < 4)
        origin.y += rowSpacing;
    while (origin.y + height > state.terrain.height - 4)
        origin.y -= rowSpacing;
    const Tile far{origin.x + width, origin.y + height};
    const std::int64_t hallGridRow = (hallFlag.y - origin.y) / rowSpacing;
    const std::int64_t hallGridColumn = (hallFlag.x - origin.x) / flagSpacing;
    const Tile low{origin.x - 2, origin.y - 3};
    const Tile high{far.x + 2, far.y + 2};
    if (!state.terrain.contains(low) || !state.terrain.contains(high))
        throw std::runtime_error("mid-game estate off the map");
    clearGround(sim, low, high);

    const auto flagAt = [&](std::int64_t row, std::int64_t column) {
        return Tile{origin.x + column * flagSpacing, origin.y + row * rowSpacing};
    };
    for (std::int64_t r = 0; r < gridRows; ++r) {
        for (std::int64_t c = 0; c + 1 < flagsPerRow; ++c)
            layRoad(sim, rowTiles(flagAt(r, c).y, flagAt(r, c).x, flagAt(r, c + 1).x));
        if (r + 1 < gridRows) {
            for (std::int64_t c = 0; c < flagsPerRow; c += shape.joinEvery) {
                const std::vector<Tile> column =
                    columnTiles(flagAt(r, c).x, flagAt(r, c).y, flagAt(r + 1, c).y);
                if (std::ranges::none_of(column, [&](Tile t) { return sim.buildingID(t).has_value(); }))
                    layRoad(sim, column);
            }
        }
    }

    // Building spots: the tile above every flag off the joining columns, the hall's flag left out.
    std::vector<Tile> spots;
    for (std::int64_t r = 0; r < gridRows; ++r)
        for (std::int64_t c = 1; c < flagsPerRow; ++c)
            if (c % shape.joinEvery != 0 && !(r == hallGridRow && c == hallGridColumn))
                spots.push_back(flagAt(r, c) + Tile{0, -1});
    const std::vector<Planned>& plan = shape.plan;
    std::size_t total = 0;
    for (const Planned& p : plan)
        total += static_cast<std::size_t>(p.count);
    std::size_t placed = 0;
    std::vector<std::int64_t> stores;
    for (const Planned& p : plan) {
        for (int k = 0; k < p.count; ++k, ++placed) {
            const Tile at = spots[placed * spots.size() / total]; // spread over the grid
            const std::int64_t id = sim.placeBuildingUnchecked(p.type, at, p.constructed, Facing::south);
            if (p.type == BuildingType::storehouse) stores.push_back(id);
        }
    }

    // Each storehouse draws one kind of goods to itself; the last gives its stone away.
    const auto prefer = [&](std::size_t k, Good good, StoragePolicy policy) {
        state.buildings.find(stores[k])->policies[std::string(caseName(good))] = policy;
    };
    prefer(0, Good::plank, StoragePolicy::prefer);
    prefer(1, Good::flour, StoragePolicy::prefer);
    prefer(2, Good::meat, StoragePolicy::prefer);
    prefer(3, Good::stone, StoragePolicy::reject);
    const std::int64_t d = shape.stockDivisor;
    for (std::size_t k = 0; shape.stockStores && k < stores.size(); ++k) {
        stock(sim, stores[k], Good::log, 150 / d);
        stock(sim, stores[k], Good::grain, 150 / d);
        stock(sim, stores[k], Good::pig, 100 / d);
        stock(sim, stores[k], Good::bread, 60 / d);
        stock(sim, stores[k], Good::fish, 60 / d);
        stock(sim, stores[k], Good::plank, 40 / d);
    }
    if (shape.stockStores) stock(sim, stores[3], Good::stone, 800 / d);
    sim.bringAlong(
        {{Good::saw, 12}, {Good::cleaver, 10}, {Good::hammer, 8}, {Good::axe, 4}, {Good::tools, 8}},
        "Brought for the workshops");

    // A carrier at the middle of every road, the rest of the settlers free in the hall.
    state.buildings.find(state.hall)->population =
        static_cast<std::int64_t>(state.segments.count()) + shape.freeSettlers;
    state.populationCap = 1000;
    for (const std::int64_t id : state.segments.ids()) {
        RoadSegment& road = *state.segments.find(id);
        const Vec2 middle = road.tiles[road.tiles.size() / 2].center();
        const auto carrier =
            sim.spawnWorker(Profession::carrier, WorkerJob::carrier(id), state.hall, {middle}, "Carrying");
        if (!carrier) continue;
        road.carriers.push_back(*carrier);
        state.workers.find(*carrier)->pos = middle;
    }
    sim.topologyChanged();
}

} // namespace midgame

// A six-realm huge match with every realm laid out by `lay`, stepped `warmUp` ticks.
template <class Lay>
std::shared_ptr<Simulation> estateMatch(std::int64_t warmUp, Lay&& lay) {
    std::vector<FactionSlot> seats{FactionSlot::human()};
    for (int i = 0; i < 5; ++i)
        seats.push_back(FactionSlot::ai(RivalDifficulty::steady));
    GameRules rules(2026, MapSize::huge, std::move(seats));
    auto world = Simulation::newGame(rules, false);
    lay(*world);
    for (auto& rival : world->rivals)
        lay(*rival);
    world->run(warmUp);
    return world;
}

// The match with every realm's estate laid out, stepped `warmUp` ticks.
inline std::shared_ptr<Simulation> midGameMatch(std::int64_t warmUp) {
    return estateMatch(warmUp, [](Simulation& realm) { midgame::buildEstate(realm); });
}

} // namespace om::test
