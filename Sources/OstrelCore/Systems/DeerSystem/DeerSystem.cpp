// DeerSystem: seeding the herd in the woods with the realm's generator, then wandering, shying and
// fawns by the tile hash alone.
#include "OstrelCore/Systems/DeerSystem/DeerSystem.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DeerSystem/WalkerGrid.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace om::DeerSystem {
namespace {

bool isForest(Biome b) { return b == Biome::forest; }

// Owned by this realm or known to be another realm's land.
bool claimed(const WorldState& state, std::size_t i) {
    if (i < state.owned.size() && state.owned[i]) return true;
    return state.foreign && i < state.foreign->size() && ((*state.foreign)[i] & 1) != 0;
}

// A deer may step onto the tile: on the map, walkable, no building of any realm, no built wall.
bool passable(const Simulation& sim, Tile t) {
    if (!sim.state.terrain.contains(t)) return false;
    const std::int64_t i = sim.state.terrain.index(t);
    return sim.isWalkable(i) && sim.state.buildingAt[static_cast<std::size_t>(i)] == 0 &&
           !Walls::wallBlocks(sim, i, true) && !sim.isForeignSolid(i);
}

// A new herd: n deer (by the whole map's forest), each on a forest tile drawn from the generator, outside
// every realm's land when one of its tries finds such a tile, else on its last try. The tiles are the woods
// within `herdReach` of the realm's hall, where its hunters go, while they are at least one to a deer; the
// whole map's otherwise. Every realm keeps a herd of its own: one spread over the whole valley would leave
// a realm's hunters a deer or none in reach of its land.
void seed(Simulation& sim) {
    WorldState& state = sim.state;
    std::vector<std::int64_t> forest;
    for (std::size_t i = 0; i < state.terrain.biome.size(); ++i)
        if (isForest(state.terrain.biome[i])) forest.push_back(static_cast<std::int64_t>(i));
    Herd herd;
    if (!forest.empty()) {
        const std::int64_t n =
            std::clamp(static_cast<std::int64_t>(forest.size()) / forestPerDeer, minHerd, maxHerd);
        if (const Building* hall = sim.hall()) {
            std::vector<std::int64_t> near;
            for (const std::int64_t i : forest)
                if (state.terrain.tile(i).hexDistance(hall->tile) <= herdReach) near.push_back(i);
            if (static_cast<std::int64_t>(near.size()) >= n) forest = std::move(near);
        }
        const auto count = static_cast<std::int64_t>(forest.size());
        herd.deer.reserve(static_cast<std::size_t>(n));
        for (std::int64_t id = 1; id <= n; ++id) {
            std::int64_t at = 0;
            for (std::int64_t k = 0; k < seedTries; ++k) {
                at = forest[static_cast<std::size_t>(state.rng.nextInt(count))];
                if (!claimed(state, static_cast<std::size_t>(at))) break;
            }
            Deer deer;
            deer.id = id;
            deer.pos = state.terrain.tile(at).center();
            deer.prevPos = deer.pos;
            deer.goal = deer.pos;
            herd.deer.push_back(deer);
        }
        herd.nextID = n + 1;
    }
    state.herd = std::move(herd);
}

// The hex offsets of the tiles within the wander radius, in a fixed order.
const std::vector<Tile>& wanderOffsets() {
    static const std::vector<Tile> offsets = Tile(0, 0).within(wanderRadius);
    return offsets;
}

// A goal among the tiles within reach and a spell of grazing first, both by the hash of the deer and
// the time.
void chooseGoal(const Simulation& sim, Deer& deer) {
    const std::uint64_t h = hash2(deer.id, sim.state.tick / 20, sim.state.terrain.seed);
    const std::vector<Tile>& offsets = wanderOffsets();
    deer.goal = (deer.pos.tile() + offsets[h % offsets.size()]).center();
    deer.wait = minGraze + static_cast<std::int64_t>(h % grazeSpread);
}

// Sets the goal straight away from the settler, setting off at once; a settler on the very spot
// sends the deer off in a direction by the hash.
void shy(const Simulation& sim, Deer& deer, Vec2 from) {
    Vec2 away = deer.pos - from;
    const double length = away.length();
    if (length > 1e-9) {
        away = away * (1.0 / length);
    } else {
        away = HexGrid::direction(
            static_cast<std::int64_t>(hash2(deer.id, sim.state.tick, sim.state.terrain.seed) % 6));
    }
    deer.goal = deer.pos + away * fleeDistance;
    deer.wait = 0;
}

void step(const Simulation& sim, const WalkerGrid& walkers, Deer& deer) {
    deer.prevPos = deer.pos;
    if (const Worker* walker = walkers.nearest(deer.pos)) shy(sim, deer, walker->pos);
    if (deer.wait > 0) {
        deer.wait -= 1;
        return;
    }
    const Vec2 to = deer.goal - deer.pos;
    const double dist = to.length();
    const bool arrives = dist <= speed;
    const Vec2 next = arrives ? deer.goal : deer.pos + to * (speed / dist);
    const Tile nextTile = next.tile();
    if (nextTile != deer.pos.tile() && !passable(sim, nextTile)) {
        chooseGoal(sim, deer);
        return;
    }
    deer.pos = next;
    if (arrives) chooseGoal(sim, deer);
}

// On every 2400th tick a herd below its size gets a fawn beside the deer the hash picks.
void breed(Simulation& sim) {
    Herd& herd = *sim.state.herd;
    const std::int64_t t = sim.state.tick;
    if (t % fawnTicks != 0 || herd.deer.empty()) return;
    const auto count = static_cast<std::int64_t>(herd.deer.size());
    if (count >= herdSize(sim)) return;
    const std::uint64_t h = hash2(t, count, sim.state.terrain.seed);
    const Deer& mother = herd.deer[static_cast<std::size_t>(h % static_cast<std::uint64_t>(count))];
    Deer fawn;
    fawn.id = herd.nextID;
    fawn.pos = mother.pos;
    fawn.prevPos = mother.pos;
    fawn.goal = mother.pos;
    herd.nextID += 1;
    herd.deer.push_back(fawn);
}

} // namespace

std::int64_t herdSize(const Simulation& sim) {
    const auto forest =
        std::count_if(sim.state.terrain.biome.begin(), sim.state.terrain.biome.end(), isForest);
    return std::clamp(static_cast<std::int64_t>(forest) / forestPerDeer, minHerd, maxHerd);
}

void update(Simulation& sim) {
    if (!sim.state.herd) seed(sim);
    WalkerGrid& walkers = sim.caches.walkers;
    walkers.build(sim.state);
    for (Deer& deer : sim.state.herd->deer)
        step(sim, walkers, deer);
    breed(sim);
}

const Deer* find(const Simulation& sim, std::int64_t id) {
    if (!sim.state.herd) return nullptr;
    for (const Deer& deer : sim.state.herd->deer)
        if (deer.id == id) return &deer;
    return nullptr;
}

bool remove(Simulation& sim, std::int64_t id) {
    if (!sim.state.herd) return false;
    return std::erase_if(sim.state.herd->deer, [id](const Deer& d) { return d.id == id; }) > 0;
}

} // namespace om::DeerSystem
