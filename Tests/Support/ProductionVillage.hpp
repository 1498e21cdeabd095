// A small working village for whole-economy runs: the hall, the food and building-material chains
// (woodcutter, forester, sawmill, quarry, fishery, farm, windmill, bakery, well) joined to it by roads,
// on a meadow with a wood, a scatter of boulders and a pond within the gatherers' reach.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TilePaths.hpp"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace om::test {

struct ProductionVillage {
    std::shared_ptr<Simulation> sim;
    std::vector<std::int64_t> workplaces; // in the order they were placed
    std::vector<std::int64_t> homes;
};

namespace village {

inline void setFlora(Simulation& sim, Tile t, Flora f) {
    sim.state.flora[static_cast<std::size_t>(*sim.state.tileIndex(t))] = f;
}

} // namespace village

// Buildings stand on row 12 (flags on row 13) and row 22 (flags on row 23); a road runs along each flag
// row and down column 10 from the hall's flag. Trees grow north of the woodcutter, boulders lie north
// of the quarry, and a pond lies south of the fisher's hut. `withHomes` adds two cottages and a tavern
// on the southern road, and a few casks of mead in the hall for the tavern. The realm keeps the goods
// audit ledger.
inline ProductionVillage productionVillage(std::uint64_t seed = 21, bool withHomes = false) {
    using namespace village;
    ProductionVillage v;
    v.sim = flatMeadowRealm(48, 36, {10, 12}, seed, /*ledger=*/true);
    Simulation& sim = *v.sim;

    for (std::int64_t y = 5; y <= 9; ++y)
        for (std::int64_t x = 11; x <= 18; ++x)
            if ((x + y) % 3 != 0)
                setFlora(sim, {x, y}, Flora{.kind = FloraKind::tree, .variant = 1, .growth = Flora::mature});
    for (std::int64_t y = 6; y <= 8; ++y)
        for (std::int64_t x = 28; x <= 32; x += 2)
            setFlora(sim, {x, y}, Flora{.kind = FloraKind::rock, .variant = 0, .amount = 12});
    for (std::int64_t y = 27; y <= 30; ++y)
        for (std::int64_t x = 12; x <= 18; ++x) {
            const auto i = static_cast<std::size_t>(*sim.state.tileIndex({x, y}));
            sim.state.terrain.biome[i] = Biome::water;
            sim.state.flora[i] = Flora{.amount = 4};
        }

    const auto place = [&](BuildingType type, Tile at) {
        v.workplaces.push_back(sim.placeBuildingUnchecked(type, at, true, Facing::south));
    };
    place(BuildingType::woodcutter, {15, 12});
    place(BuildingType::forester, {20, 12});
    place(BuildingType::sawmill, {25, 12});
    place(BuildingType::quarry, {30, 12});
    place(BuildingType::windmill, {35, 12});
    place(BuildingType::bakery, {40, 12});
    place(BuildingType::fishery, {15, 22});
    place(BuildingType::farm, {25, 22});
    place(BuildingType::well, {35, 22});
    if (withHomes) {
        place(BuildingType::tavern, {30, 22});
        for (const Tile at : {Tile{20, 22}, Tile{40, 22}})
            v.homes.push_back(sim.placeBuildingUnchecked(BuildingType::cottage, at, true, Facing::south));
        sim.bringAlong({{Good::mead, 6}}, "Brought for the tavern");
    }

    for (const auto& [x0, x1] : {std::pair{10, 15}, {15, 20}, {20, 25}, {25, 30}, {30, 35}, {35, 40}})
        layRoad(sim, rowTiles(13, x0, x1));
    layRoad(sim, columnTiles(10, 13, 18));
    layRoad(sim, columnTiles(10, 18, 23));
    for (const auto& [x0, x1] : {std::pair{10, 15}, {15, 20}, {20, 25}, {25, 30}, {30, 35}})
        layRoad(sim, rowTiles(23, x0, x1));
    if (withHomes) layRoad(sim, rowTiles(23, 35, 40));
    sim.topologyChanged();
    return v;
}

} // namespace om::test
