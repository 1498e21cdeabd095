// DeerSystem: seeding the herd in the woods with the realm's generator, then wandering, shying and
// fawns by the tile hash alone.
#include "OstrelCore/Systems/DeerSystem/DeerSystem.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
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

// A new herd: n deer, each on a forest tile drawn from the generator, outside every realm's land when
// one of its tries finds such a tile, else on its last try.
void seed(Simulation& sim) {
    WorldState& state = sim.state;
    std::vector<std::int64_t> forest;
    for (std::size_t i = 0; i < state.terrain.biome.size(); ++i)
        if (isForest(state.terrain.biome[i])) forest.push_back(static_cast<std::int64_t>(i));
    Herd herd;
    if (!forest.empty()) {
        const std::int64_t n =
            std::clamp(static_cast<std::int64_t>(forest.size()) / forestPerDeer, minHerd, maxHerd);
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

// The visible settlers on the move, sorted into square cells a little wider than the shying range, so
// that a deer looks only at the nine cells around its own. Built afresh on every tick the deer move
// (nobody else moves meanwhile); the buffers are kept from tick to tick.
class WalkerGrid {
  public:
    void build(const WorldState& state) {
        walkers_.clear();
        state.workers.forEach([&](std::int64_t, const Worker& w) {
            if (w.visible && w.isMoving()) walkers_.push_back(&w);
        });
        if (walkers_.empty()) return;
        low_ = high_ = walkers_.front()->pos;
        for (const Worker* w : walkers_) {
            low_ = {std::min(low_.x, w->pos.x), std::min(low_.y, w->pos.y)};
            high_ = {std::max(high_.x, w->pos.x), std::max(high_.y, w->pos.y)};
        }
        columns_ = static_cast<std::int64_t>((high_.x - low_.x) / cellSize) + 1;
        rows_ = static_cast<std::int64_t>((high_.y - low_.y) / cellSize) + 1;
        starts_.assign(static_cast<std::size_t>(columns_ * rows_ + 1), 0);
        for (const Worker* w : walkers_)
            starts_[cellOf(w->pos) + 1] += 1;
        for (std::size_t c = 1; c < starts_.size(); ++c)
            starts_[c] += starts_[c - 1];
        sorted_.resize(walkers_.size());
        fill_.assign(starts_.begin(), starts_.end() - 1);
        for (const Worker* w : walkers_)
            sorted_[fill_[cellOf(w->pos)]++] = w;
    }

    // The nearest walker within shying range (the lowest id among equals), as a walk over every worker
    // in id order would find it.
    const Worker* nearest(Vec2 at) const {
        if (walkers_.empty()) return nullptr;
        const double margin = shyRange + 1.0;
        if (at.x < low_.x - margin || at.x > high_.x + margin || at.y < low_.y - margin ||
            at.y > high_.y + margin)
            return nullptr;
        const std::int64_t cx = axis(at.x - low_.x, columns_);
        const std::int64_t cy = axis(at.y - low_.y, rows_);
        const Worker* best = nullptr;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (std::int64_t y = std::max<std::int64_t>(cy - 1, 0); y <= std::min(cy + 1, rows_ - 1); ++y) {
            for (std::int64_t x = std::max<std::int64_t>(cx - 1, 0); x <= std::min(cx + 1, columns_ - 1);
                 ++x) {
                const auto cell = static_cast<std::size_t>(y * columns_ + x);
                for (std::size_t k = starts_[cell]; k < starts_[cell + 1]; ++k) {
                    const Worker* w = sorted_[k];
                    const double d = at.distance(w->pos);
                    if (d <= shyRange && (d < bestDistance || (d == bestDistance && w->id < best->id))) {
                        bestDistance = d;
                        best = w;
                    }
                }
            }
        }
        return best;
    }

  private:
    // Wider than the shying range, so that a walker in range is never more than one cell away.
    static constexpr double cellSize = shyRange + 1.0;

    static std::int64_t axis(double offset, std::int64_t cells) {
        const auto c = static_cast<std::int64_t>(std::floor(offset / cellSize));
        return std::clamp<std::int64_t>(c, 0, cells - 1);
    }
    std::size_t cellOf(Vec2 p) const {
        return static_cast<std::size_t>(axis(p.y - low_.y, rows_) * columns_ + axis(p.x - low_.x, columns_));
    }

    std::vector<const Worker*> walkers_;
    std::vector<const Worker*> sorted_;
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> fill_;
    Vec2 low_;
    Vec2 high_;
    std::int64_t columns_ = 0;
    std::int64_t rows_ = 0;
};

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
    thread_local WalkerGrid walkers;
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
