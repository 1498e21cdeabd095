// FloraSystem: trees and fields grow, felled trees topple into stumps that rot away, and the fish in
// the water come back, all on the per-tile plant records.
#include "OstrelCore/Systems/WorldSystems/FloraSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::FloraSystem {

void updateFalling(Simulation& sim) {
    WorldState& state = sim.state;
    std::vector<std::int64_t>& falling = state.fallingTrees;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < falling.size(); ++k) {
        const std::int64_t index = falling[k];
        if (index < 0 || index >= static_cast<std::int64_t>(state.flora.size())) continue;
        Flora& flora = state.flora[static_cast<std::size_t>(index)];
        if (flora.kind != FloraKind::fallingTree) continue;
        sim.tileChanged(static_cast<std::size_t>(index));
        if (flora.timer <= 1) {
            flora.kind = FloraKind::stump;
            flora.timer = static_cast<std::uint16_t>(stumpTicks);
            continue;
        }
        flora.timer = static_cast<std::uint16_t>(flora.timer - 1);
        falling[kept++] = index;
    }
    falling.resize(kept);
}

void grow(Simulation& sim, std::int64_t ticks) {
    WorldState& state = sim.state;
    const std::int64_t n = std::clamp<std::int64_t>(ticks, 0, 65535);
    const auto stepFor = [n](std::int64_t period) {
        return std::max<std::int64_t>(
            1, static_cast<std::int64_t>(static_cast<double>(n * 1000) / static_cast<double>(period)));
    };
    const std::int64_t treeStep = stepFor(growTicks);
    const std::int64_t fieldStep = stepFor(fieldTicks);
    const bool restock = state.tick % fishRestockTicks < n;
    const auto ripen = [](Flora& flora, std::int64_t step) {
        if (flora.growth > Flora::mature - 1) return;
        flora.growth = static_cast<std::uint16_t>(std::min<std::int64_t>(flora.growth + step, Flora::mature));
    };

    const std::size_t count = std::min(state.flora.size(), state.terrain.biome.size());
    for (std::size_t i = 0; i < count; ++i) {
        Flora& flora = state.flora[i];
        const Flora was = flora;
        switch (flora.kind) {
        case FloraKind::none:
            if (restock && isWater(state.terrain.biome[i]) && flora.amount <= 3)
                flora.amount = static_cast<std::uint8_t>(flora.amount + 1);
            break;
        case FloraKind::tree:
            ripen(flora, treeStep);
            break;
        case FloraKind::stump:
            if (flora.timer <= n)
                flora = Flora::empty;
            else
                flora.timer = static_cast<std::uint16_t>(flora.timer - n);
            break;
        case FloraKind::field:
            ripen(flora, fieldStep);
            break;
        case FloraKind::fallingTree:
        case FloraKind::rock:
            break;
        }
        if (!(flora == was)) sim.tileChanged(i);
    }
}

} // namespace om::FloraSystem
