// A hand-made valley for tests and benchmarks: flat meadow everywhere, no plants, no deposits, and a
// realm founded on it that owns and has seen every tile.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"

#include <memory>

namespace om::test {

inline WorldGenerator::Result flatMeadowWorld(std::int64_t width, std::int64_t height, Tile start,
                                              std::uint64_t seed) {
    const auto tiles = static_cast<std::size_t>(width * height);
    WorldGenerator::Result world;
    world.terrain.width = width;
    world.terrain.height = height;
    world.terrain.seed = seed;
    world.terrain.biome.assign(tiles, Biome::meadow);
    world.terrain.cornerElevation.assign(static_cast<std::size_t>((width + 1) * (height + 1)), 0.0f);
    world.terrain.fertility.assign(tiles, 0.5f);
    world.flora.assign(tiles, Flora::empty);
    world.deposits.assign(tiles, Deposit{});
    world.starts = {start};
    return world;
}

// With `ledger`, the realm keeps the goods audit ledger from its founding.
inline std::unique_ptr<Simulation> flatMeadowRealm(std::int64_t width, std::int64_t height, Tile hall,
                                                   std::uint64_t seed, bool ledger = false) {
    auto sim =
        std::make_unique<Simulation>(flatMeadowWorld(width, height, hall, seed), seed, hall, std::nullopt,
                                     ledger ? std::optional<ItemLedger>(ItemLedger{}) : std::nullopt);
    sim->state.owned.assign(sim->state.tileCount(), true);
    sim->state.explored.assign(sim->state.tileCount(), true);
    return sim;
}

} // namespace om::test
