// Simulation: the realm's soldiers: their lists, the towers they serve, marching to a post, the reach
// of a sortie, the barracks orders and the developer's spawn.
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>

namespace om {
namespace {

bool onBuiltWall(const Simulation& sim, Tile t) {
    const std::optional<WallTile> w = Walls::wall(sim, t);
    return w && w->built;
}

} // namespace

std::vector<std::int64_t> Simulation::soldierIDs() const {
    std::vector<std::int64_t> ids;
    for (const std::int64_t id : caches.soldierRoster.everyone(state)) {
        const Worker& w = *state.workers.find(id);
        if (isSoldier(w.profession) && w.soldier) ids.push_back(id);
    }
    return ids;
}

std::vector<std::int64_t> Simulation::soldiersAbroad() const {
    std::vector<std::int64_t> ids;
    for (const std::int64_t id : soldierIDs()) {
        const Worker& w = *state.workers.find(id);
        if (!isOwned(w.pos.tile()) || (w.soldier->post && !isOwned(*w.soldier->post))) ids.push_back(id);
    }
    return ids;
}

bool Simulation::isGarrisoned(std::int64_t worker) const {
    const Worker* w = state.workers.find(worker);
    return w && w->soldier && !w->isMoving() && onBuiltWall(*this, w->pos.tile());
}

const Building* Simulation::postedTower(const SoldierState* soldier) const {
    if (!soldier) return nullptr;
    const Building* tower = nullptr;
    if (soldier->tower) {
        tower = state.buildings.find(*soldier->tower);
    } else if (soldier->holds) {
        const Simulation* target = holdTarget(*soldier->holds);
        tower = target ? target->state.buildings.find(soldier->holds->tower) : nullptr;
        if (tower && !tower->isHeldByEnemy()) tower = nullptr;
    }
    if (!tower || tower->type != BuildingType::watchtower || !tower->isConstructed()) return nullptr;
    return tower;
}

const Building* Simulation::towerAboard(const Worker& worker) const {
    if (worker.isMoving()) return nullptr;
    const Building* tower = postedTower(worker.soldier ? &*worker.soldier : nullptr);
    return tower && worker.pos.distance(tower->tile.center()) < 0.5 ? tower : nullptr;
}

double Simulation::soldierReach(const Worker& worker) const {
    if (isRanged(worker.profession))
        if (const Building* tower = towerAboard(worker)) return LookoutWatch::archerReach(tower->level);
    return SoldierSystem::reach(worker.profession, onBuiltWall(*this, worker.pos.tile()));
}

void Simulation::climbDown(std::int64_t worker) {
    Worker* w = state.workers.find(worker);
    if (!w || !w->soldier || (!w->soldier->tower && !w->soldier->holds)) return;
    if (const Building* tower = towerAboard(*w)) {
        w->pos = tower->flagTile().center();
        w->prevPos = w->pos;
    }
    w->soldier->tower.reset();
    w->soldier->holds.reset();
}

bool Simulation::withinSortie(std::int64_t worker, Tile to, double beyondLand) const {
    const Worker* w = state.workers.find(worker);
    if (!w || !w->soldier || w->soldier->recalled.value_or(false)) return false;
    double d = beyondLand;
    if (const Building* lodge = Lodge::servingLodge(*this, *w->soldier))
        d = std::min(d, Lodge::ringDistance(*lodge, to));
    const std::int64_t supply = w->soldier->supplyLeft();
    if (isOwned(w->pos.tile())) return d <= SoldierSystem::sortieReach(supply, w->speed);
    // A soldier already beyond the land has walked part of the way out on the supply he has left: it must
    // carry him on from where he stands and home again, not over the whole way out a second time.
    return SoldierSystem::sortieCovers(supply, w->speed, std::min(d, w->pos.distance(to.center())), d);
}

bool Simulation::march(std::int64_t worker, Tile post) {
    std::optional<std::int64_t> tower;
    std::optional<TowerHold> holds;
    if (const Worker* w = state.workers.find(worker); w && w->soldier) {
        tower = w->soldier->tower;
        holds = w->soldier->holds;
    }
    if (tower || holds) climbDown(worker);
    Worker* w = state.workers.find(worker);
    if (!w || !w->soldier) return false;
    const auto tiles =
        caches.pathfinder.findPath(*this, w->pos.tile(), post, SoldierSystem::pathExpansions, false, true);
    w = state.workers.find(worker);
    if (!tiles) {
        w->soldier->tower = tower;
        w->soldier->holds = holds;
        caches.postings.note(state, worker);
        return false;
    }
    std::vector<Vec2> path;
    for (std::size_t i = 1; i < tiles->size(); ++i)
        path.push_back((*tiles)[i].center());
    if (path.empty()) path.push_back(post.center());
    w->path = std::move(path);
    w->pathIndex = 0;
    w->phase = WorkerPhase::goingToPost;
    w->phaseSince = state.tick;
    w->soldier->post = post;
    w->soldier->keep.reset();
    return true;
}

std::optional<std::int64_t> Simulation::nearestNode(Tile to, std::int64_t within) const {
    std::optional<std::int64_t> best;
    std::int64_t bestD2 = 0;
    for (const DiscEntry& e : HexGrid::disc(within)) {
        if (best && e.d2 >= bestD2) continue;
        if (const std::optional<std::int64_t> node = nodeID(to + e.off)) {
            best = node;
            bestD2 = e.d2;
        }
    }
    return best;
}

std::optional<std::string> Simulation::hireSoldier(std::int64_t barracks, Profession kind) {
    Building* b = state.buildings.find(barracks);
    if (!b) return "No building here";
    if (std::optional<std::string> refusal = Barracks::hireBlocker(*this, *b, kind)) return refusal;
    b->hire = kind;
    return std::nullopt;
}

void Simulation::setTraining(std::int64_t barracks, const std::optional<std::vector<Profession>>& kinds) {
    Building* b = state.buildings.find(barracks);
    if (!b || b->type != BuildingType::barracks) return;
    std::vector<Profession> kept;
    if (kinds)
        for (const Profession p : *kinds)
            if (isSoldier(p)) kept.push_back(p);
    if (kept.empty()) {
        b->trains.reset();
    } else {
        b->trains = std::move(kept);
    }
}

std::int64_t Simulation::debugSpawnSoldier(Profession kind, Tile at, std::int64_t barracks) {
    return SoldierSystem::enlist(*this, kind, barracks, at.center(), {}, WorkerPhase::waitingAtPost, "",
                                 SoldierState(at, state.tick + SoldierSystem::beerInterval));
}

} // namespace om
