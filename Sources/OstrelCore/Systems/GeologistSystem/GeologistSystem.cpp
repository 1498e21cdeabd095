// Geologists: the order that sends one out with its route of spots, the tick of a geologist (walking
// out, from spot to spot, tapping the rock and marking the surveyed ground, turning home), and the
// deposits a survey has revealed.
#include "OstrelCore/Systems/GeologistSystem/GeologistSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include <algorithm>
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

// The centre followed by the offset spots on the map and not on water, rocky and mountain ground
// first (each group in table order), cut to the first nine.
std::vector<Tile> surveyRoute(const Terrain& terrain, Tile center) {
    std::vector<Tile> spots;
    for (const Tile& offset : spotOffsets) {
        const Tile t{center.x + offset.x, center.y + offset.y};
        if (terrain.contains(t) && !isWater(terrain.biomeAt(t))) spots.push_back(t);
    }
    std::stable_partition(spots.begin(), spots.end(), [&](const Tile& t) {
        const Biome b = terrain.biomeAt(t);
        return b == Biome::rocky || b == Biome::mountain;
    });
    std::vector<Tile> route{center};
    for (const Tile& t : spots) {
        if (route.size() == maxSpots) break;
        route.push_back(t);
    }
    return route;
}

} // namespace

std::optional<std::string> sendGeologist(Simulation& sim, Tile to) {
    const WorldState& state = sim.state;
    const Terrain& terrain = state.terrain;
    if (!terrain.contains(to)) return "Outside the map";
    const Building* hallBuilding = state.buildings.find(state.hall);
    if (!hallBuilding || hallBuilding->population <= 0) return "No free settler to send";
    if (isWater(terrain.biomeAt(to))) return "Can't survey water";
    const auto index = static_cast<std::size_t>(terrain.index(to));
    if (!state.explored.empty() && !(index < state.explored.size() && state.explored[index]))
        return "That land is still unexplored";

    std::vector<Tile> route = surveyRoute(terrain, to);
    const Tile standing = standingTile(state, to).value_or(to);
    const std::int64_t hallId = hallBuilding->id;
    auto path = sim.terrainPath(hallBuilding->tile.center(), standing);
    if (!path) return "No walkable way to get there";
    const auto worker = sim.spawnWorker(Profession::geologist, WorkerJob::geologist(to), hallId,
                                        std::move(*path), "Walking to survey around " + to.description());
    if (!worker) return "No free settler to send";
    sim.state.workers.find(*worker)->tasks = std::move(route);
    return std::nullopt;
}

const Deposit* surveyedDeposit(const WorldState& state, std::size_t tile) {
    if (tile >= state.surveyed.size() || !state.surveyed[tile] || tile >= state.deposits.size())
        return nullptr;
    return &state.deposits[tile];
}

std::optional<Deposit> deposit(const Simulation& sim, Tile at) {
    const auto i = sim.state.tileIndex(at);
    const Deposit* found = i ? surveyedDeposit(sim.state, *i) : nullptr;
    if (!found) return std::nullopt;
    return *found;
}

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
