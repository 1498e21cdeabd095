// WolfSystem: the tick of the wolves: leaving at dawn, being driven off, stalking the nearest
// settler, running along the way found and frightening or carrying off the settler caught.
#include "OstrelCore/Systems/WolfSystem/WolfSystem.hpp"

#include "OstrelCore/Core/Basics/PathWalk.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/RestSystem/DayClock.hpp"

#include <cmath>
#include <limits>

namespace om::WolfSystem {
namespace {

// The nearest visible settler other than a soldier within sight of the wolf (the lowest id among equals).
const Worker* nearestPrey(const Simulation& sim, const Wolf& wolf) {
    const Worker* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    sim.state.workers.forEach([&](std::int64_t, const Worker& w) {
        if (!w.visible || !w.job.isCivilian()) return;
        const double d = wolf.pos.distance(w.pos);
        if (d <= sightRange && d < bestDistance) {
            bestDistance = d;
            best = &w;
        }
    });
    return best;
}

// Picks the prey and the way to it over open country; without either the wolf stands.
void stalk(Simulation& sim, Wolf& wolf) {
    wolf.path.clear();
    wolf.pathIndex = 0;
    wolf.target.reset();
    const Worker* prey = nearestPrey(sim, wolf);
    if (!prey) return;
    const std::int64_t preyId = prey->id;
    const auto way =
        sim.caches.pathfinder.findPath(sim, wolf.pos.tile(), prey->pos.tile(), pathBudget, true, false);
    if (!way) return;
    wolf.target = preyId;
    if (way->size() == 1) {
        wolf.path.push_back(way->front().center());
        return;
    }
    wolf.path.reserve(way->size() - 1);
    for (std::size_t i = 1; i < way->size(); ++i)
        wolf.path.push_back((*way)[i].center());
}

// Runs the wolf along its way by one tick's distance; points reached cost nothing further. A way
// index out of range (from a damaged save) leaves it standing until it hunts again.
void run(Wolf& wolf) {
    walkAlong(wolf.pos, wolf.pathIndex, wolf.path, speed, [](Vec2) {});
}

// Nobody but the settler stands within reach of help.
bool alone(const Simulation& sim, const Worker& settler) {
    bool found = false;
    sim.state.workers.forEach([&](std::int64_t id, const Worker& w) {
        if (!found && id != settler.id && settler.pos.distance(w.pos) <= aloneRange) found = true;
    });
    return !found;
}

// The wolf springs at its prey once close enough: the settler freezes with fright and, when alone,
// may be carried off (the wolf goes with it); otherwise the wolf rests before it hunts again.
void pounce(Simulation& sim, std::int64_t wolfId) {
    WorldState& state = sim.state;
    Wolf* wolf = state.wolves->find(wolfId);
    if (!wolf->target) return;
    Worker* prey = state.workers.find(*wolf->target);
    if (!prey) {
        wolf->target.reset();
        return;
    }
    const std::int64_t t = state.tick;
    if (!prey->visible || wolf->pos.distance(prey->pos) > pounceRange) return;
    if (prey->frightUntil && t < *prey->frightUntil) return;

    prey->frightUntil = t + frightTicks;
    prey->intent = std::string(frightIntent);
    WorldState::Counters::add(state.counters.wolfScares);
    const bool taken = state.rng.chance(carryOffChance) && alone(sim, *prey);
    if (taken) {
        carryOff(sim, prey->id);
        WorldState::Counters::add(state.counters.wolfRaids);
        state.wolves->remove(wolfId);
        return;
    }
    wolf->pauseUntil = t + pauseTicks;
    wolf->target.reset();
    wolf->path.clear();
    wolf->pathIndex = 0;
}

} // namespace

void update(Simulation& sim) {
    spawnPack(sim);
    WorldState& state = sim.state;
    if (!state.wolves || state.wolves->count() == 0) return;
    const std::int64_t t = state.tick;
    const bool night = RestSystem::isNight(t);
    for (const std::int64_t id : state.wolves->ids()) {
        Wolf* wolf = state.wolves->find(id);
        if (!wolf) continue;
        wolf->prevPos = wolf->pos;
        if (t >= wolf->leaveTick || !night) {
            state.wolves->remove(id);
            continue;
        }
        if (driveOff(sim, id)) continue;
        wolf = state.wolves->find(id);
        if ((t + id) % huntPeriod == 0) {
            if (wolf->pauseUntil && t >= *wolf->pauseUntil) wolf->pauseUntil.reset();
            if (!wolf->pauseUntil) stalk(sim, *wolf);
        }
        run(*wolf);
        pounce(sim, id);
    }
}

} // namespace om::WolfSystem
