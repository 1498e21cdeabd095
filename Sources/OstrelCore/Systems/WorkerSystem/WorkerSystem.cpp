// WorkerSystem: the per-tick dispatcher that hands every settler's tick to the system of its job,
// the movement rule along a path and the idle animations.
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include "OstrelCore/Core/Basics/PathWalk.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/GeologistSystem/GeologistSystem.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Systems/RestSystem/RestSystem.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCore/Systems/WorldSystems/ConstructionSystem.hpp"

#include <cmath>

namespace om::WorkerSystem {
namespace {

// Phases whose job system counts the timer itself and is called every tick.
bool countsOwnTimer(WorkerPhase phase) {
    return phase == WorkerPhase::harvesting || phase == WorkerPhase::crafting ||
           phase == WorkerPhase::constructing || phase == WorkerPhase::surveying;
}

// Staff work runs in blocks of four ticks: two steps on the block tick for a rested worker, none for
// a tired one, one on the other ticks.
std::int64_t staffSteps(const Worker& worker, std::int64_t tick) {
    if ((worker.id + tick + tick / 4) % 4 != 0) return 1;
    if (!worker.needs || worker.needs->rest > tiredRestNeed) return 2;
    return 0;
}

void runStaffSteps(Simulation& sim, std::int64_t id, std::int64_t building, std::int64_t steps) {
    for (std::int64_t k = 0; k < steps; ++k) {
        Worker* worker = sim.state.workers.find(id);
        if (!worker) return;
        const auto* staff = worker->job.as<WorkerJob::Staff>();
        if (!staff || staff->building != building || worker->phase == WorkerPhase::goingHome) return;
        if (worker->timer > 0 && worker->phase != WorkerPhase::harvesting &&
            worker->phase != WorkerPhase::crafting) {
            worker->timer -= 1;
            continue;
        }
        StaffSystem::update(sim, id, building);
    }
}

void handToJob(Simulation& sim, std::int64_t id, const WorkerJob& job) {
    if (const auto* carrier = job.as<WorkerJob::Carrier>()) {
        CarrierSystem::update(sim, id, carrier->segment);
    } else if (const auto* builder = job.as<WorkerJob::Builder>()) {
        ConstructionSystem::update(sim, id, builder->site);
    } else if (const auto* staff = job.as<WorkerJob::Staff>()) {
        StaffSystem::update(sim, id, staff->building);
    } else if (job.is<WorkerJob::Geologist>()) {
        GeologistSystem::update(sim, id);
    } else if (const auto* soldier = job.as<WorkerJob::Soldier>()) {
        SoldierSystem::update(sim, id, soldier->barracks);
    } else {
        sim.sendHome(id, "No job — walking home");
    }
}

} // namespace

double walkFactor(std::optional<double> popularity) {
    if (!popularity) return 0.88;
    const double p = *popularity;
    if (p < 20) return 0.66;
    if (p < 35) return 0.748;
    if (p < 50) return 0.836;
    if (p < 80) return 0.88;
    return 0.924;
}

double walkSpeed(std::optional<double> popularity) { return walkFactor(popularity) / 20.0; }

void update(Simulation& sim) {
    const std::int64_t tick = sim.state.tick;
    const double speed = walkSpeed(sim.state.popularity);
    const bool night = RestSystem::isNight(tick);
    // The ids at the start of the pass: workers added during it wait for the next tick.
    std::vector<std::int64_t>& ids = sim.caches.workerIds;
    ids.assign(sim.state.workers.liveIds().begin(), sim.state.workers.liveIds().end());
    for (const std::int64_t id : ids) {
        Worker* worker = sim.state.workers.find(id);
        if (!worker) continue;
        if (!worker->job.is<WorkerJob::Soldier>() && worker->speed != speed) worker->speed = speed;

        if (worker->frightUntil) {
            if (tick < *worker->frightUntil) continue;
            worker->frightUntil.reset();
        }
        if (worker->rest) {
            RestSystem::update(sim, id);
            continue;
        }
        if (night && worker->home && (tick + id) % 20 == 0 && RestSystem::tryStart(sim, id)) continue;

        if (const auto* staff = worker->job.as<WorkerJob::Staff>();
            staff && worker->phase != WorkerPhase::goingHome) {
            runStaffSteps(sim, id, staff->building, staffSteps(*worker, tick));
            continue;
        }
        if (worker->timer > 0 && !countsOwnTimer(worker->phase)) {
            worker->timer -= 1;
            continue;
        }
        if (worker->phase == WorkerPhase::goingHome) {
            if (move(*worker, 1.0)) {
                sim.despawnAtHome(id);
            } else {
                worker->activity = Activity::walk;
            }
            continue;
        }
        const WorkerJob job = worker->job;
        handToJob(sim, id, job);
    }
}

bool move(Worker& worker, double speed) {
    walkAlong(worker.pos, worker.pathIndex, worker.path, speed * worker.speed, [&](Vec2 d) {
        if (std::fabs(d.x - d.y) > 0.0001) worker.facing = d.x - d.y > 0 ? 1.0 : -1.0;
    });
    return worker.pathIndex >= static_cast<std::int64_t>(worker.path.size());
}

void idleActivity(Worker& worker, std::int64_t) {
    worker.idleTicks += 1;
    if (worker.idleTicks <= 99) {
        worker.activity = Activity::idle;
        return;
    }
    const std::int64_t c = (worker.id * 37 + worker.idleTicks) % 900;
    if (c <= 419)
        worker.activity = Activity::sit;
    else if (c <= 469)
        worker.activity = Activity::stretch;
    else if (c <= 619)
        worker.activity = Activity::chat;
    else
        worker.activity = Activity::idle;
}

void setPath(Worker& worker, std::vector<Vec2> path) {
    // The worker's own storage serves again when it is large enough.
    if (path.size() <= worker.path.capacity())
        worker.path.assign(path.begin(), path.end());
    else
        worker.path = std::move(path);
    worker.pathIndex = 0;
}

void setPathTo(Worker& worker, Vec2 point) {
    worker.path.assign(1, point);
    worker.pathIndex = 0;
}

void setPhase(Worker& worker, WorkerPhase phase, std::int64_t tick) {
    worker.phase = phase;
    worker.phaseSince = tick;
}

} // namespace om::WorkerSystem
