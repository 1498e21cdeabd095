// WolfSystem: packs coming out of the wilds at nightfall, with their draws from the realm's generator
// in a fixed order: the chance of a pack, its size, then the tiles tried for its den.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/RestSystem/DayClock.hpp"
#include "OstrelCore/Systems/WolfSystem/WolfSystem.hpp"

#include <algorithm>
#include <vector>

namespace om::WolfSystem {
namespace {

// The map's tiles 24 to 32 steps from the hall, ring by ring from the inside out.
std::vector<Tile> denRing(const Simulation& sim, Tile hall) {
    std::vector<Tile> tiles;
    for (std::int64_t r = denMinDistance; r <= denMaxDistance; ++r)
        for (const Tile& t : hall.ring(r))
            if (sim.state.terrain.contains(t)) tiles.push_back(t);
    return tiles;
}

// Wild ground a pack may gather on: walkable, neither the realm's land nor another realm's.
bool wild(const Simulation& sim, Tile t) {
    const std::int64_t i = sim.state.terrain.index(t);
    if (!sim.isWalkable(i) || sim.isOwned(t)) return false;
    const auto& foreign = sim.state.foreign;
    return !(foreign && (*foreign)[static_cast<std::size_t>(i)] & 1);
}

} // namespace

std::int64_t spawnPack(Simulation& sim) {
    WorldState& state = sim.state;
    const std::int64_t t = state.tick;
    if (t < 1 || !RestSystem::isNight(t) || RestSystem::isNight(t - 1)) return 0;
    if (RestSystem::dayOf(t) < firstDay) return 0;
    const Building* hall = sim.hall();
    if (!hall) return 0;
    const std::int64_t alive = state.wolves ? state.wolves->count() : 0;
    if (alive >= maxWolves) return 0;

    if (!state.rng.chance(packChance)) return 0;
    const std::int64_t size = 1 + state.rng.nextInt(2);
    const std::vector<Tile> ring = denRing(sim, hall->tile);
    if (ring.empty()) return 0;
    std::optional<Tile> den;
    for (std::int64_t i = 0; i < denTries && !den; ++i) {
        const Tile tile =
            ring[static_cast<std::size_t>(state.rng.nextInt(static_cast<std::int64_t>(ring.size())))];
        if (wild(sim, tile)) den = tile;
    }
    if (!den) return 0;

    const std::int64_t count = std::min(size, maxWolves - alive);
    const std::int64_t leaveTick = t - t % Simulation::dayTicks + dawnTick;
    const Vec2 at = den->center();
    if (!state.wolves) state.wolves.emplace();
    for (std::int64_t k = 0; k < count; ++k) {
        state.wolves->insert([&](std::int64_t id) {
            Wolf wolf;
            wolf.id = id;
            wolf.pos = at;
            wolf.prevPos = at;
            wolf.leaveTick = leaveTick;
            return wolf;
        });
    }
    return count;
}

} // namespace om::WolfSystem
