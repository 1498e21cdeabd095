// The tick of a geologist: walking out, walking from spot to spot, tapping the rock and marking the
// surveyed ground, and turning home.
#include "OstrelCore/Systems/GeologistSystem/GeologistSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include <optional>

namespace om::GeologistSystem {
namespace {

bool walkableOnMap(const WorldState& state, Tile t) {
    return state.terrain.contains(t) && isWalkable(state.terrain.biomeAt(t));
}

// Where a geologist stands to survey a spot: the spot itself when walkable, else its first walkable
// neighbour on the map; none when there is neither.
std::optional<Tile> standingTile(const WorldState& state, Tile spot) {
    if (walkableOnMap(state, spot)) return spot;
    for (const Tile& n : spot.neighbors())
        if (walkableOnMap(state, n)) return n;
    return std::nullopt;
}

} // namespace

void update(Simulation& sim, std::int64_t id) {
    Worker* worker = sim.state.workers.find(id);
    if (!worker) return;
    const auto* job = worker->job.as<WorkerJob::Geologist>();
    if (!job) return;
    const Tile center = job->center;
    Worker& w = *worker;

    switch (w.phase) {
    case WorkerPhase::goingToPost:
        w.activity = Activity::walk;
        if (WorkerSystem::move(w, 1.0)) nextSpot(sim, w, center);
        break;
    case WorkerPhase::toResource:
        w.activity = Activity::walk;
        if (WorkerSystem::move(w, 1.0)) {
            WorkerSystem::setPhase(w, WorkerPhase::surveying, sim.state.tick);
            w.timer = surveyTicks;
            w.intent = "Tapping the rock at " + w.targetTile.value_or(center).description();
        }
        break;
    case WorkerPhase::surveying:
        w.activity = Activity::dig;
        w.timer -= 1;
        if (w.timer <= 0) {
            if (w.targetTile) {
                for (const Tile& t : w.targetTile->within(1))
                    if (const auto i = sim.state.tileIndex(t))
                        sim.state.markSurveyed(static_cast<std::int64_t>(*i));
                sim.state.counters.surveys += 1;
            }
            w.targetTile.reset();
            nextSpot(sim, w, center);
        }
        break;
    default:
        nextSpot(sim, w, center);
        break;
    }
}

void nextSpot(Simulation& sim, Worker& w, Tile) {
    while (!w.tasks.empty()) {
        const Tile spot = w.tasks.front();
        w.tasks.erase(w.tasks.begin());
        const auto standing = standingTile(sim.state, spot);
        if (!standing) continue;
        auto path = sim.terrainPath(w.pos, *standing);
        if (!path) continue;
        w.targetTile = spot;
        WorkerSystem::setPhase(w, WorkerPhase::toResource, sim.state.tick);
        if (path->empty()) path->push_back(standing->center());
        WorkerSystem::setPath(w, std::move(*path));
        w.intent = "Walking to survey " + spot.description();
        return;
    }
    w.job = WorkerJob::none();
    w.phase = WorkerPhase::goingHome;
    WorkerSystem::setPath(w, sim.pathHome(w.pos));
    w.intent = "Survey done — walking home";
}

} // namespace om::GeologistSystem
