// Residency: who lives in which dwelling, who is inside it now, and what happens to the residents of
// a home that is lost.
#include "OstrelCore/Systems/Residency/Residency.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/RestSystem/RestSystem.hpp"

#include <algorithm>

namespace om::Residency {
namespace {

// The finished dwellings, ascending ids, with their room.
std::map<std::int64_t, std::int64_t> dwellings(const WorldState& state) {
    std::map<std::int64_t, std::int64_t> room;
    state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (b.isConstructed() && b.isDwelling()) room[id] = b.housing();
    });
    return room;
}

// The same into lists kept by the caller: `homes` ascending, `room` by building id.
void dwellings(const WorldState& state, std::vector<std::int64_t>& homes, std::vector<std::int64_t>& room) {
    homes.clear();
    room.assign(static_cast<std::size_t>(state.buildings.nextID()), 0);
    state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (!b.isConstructed() || !b.isDwelling()) return;
        homes.push_back(id);
        room[static_cast<std::size_t>(id)] = b.housing();
    });
}

// The tile a worker works from: its workplace, or the middle tile of its road; none when that is gone.
std::optional<Tile> postTile(const WorldState& state, const Worker& w) {
    if (const auto* carrier = w.job.as<WorkerJob::Carrier>()) {
        const RoadSegment* road = state.segments.find(carrier->segment);
        if (!road || road->tiles.empty()) return std::nullopt;
        return road->tiles[road->tiles.size() / 2];
    }
    if (const auto* staff = w.job.as<WorkerJob::Staff>()) {
        if (const Building* workplace = state.buildings.find(staff->building)) return workplace->tile;
    }
    return std::nullopt;
}

} // namespace

void update(Simulation& sim) {
    WorldState& state = sim.state;
    std::vector<std::int64_t>& homes = sim.caches.homes;
    std::vector<std::int64_t>& room = sim.caches.homeRoom;
    dwellings(state, homes, room);
    std::vector<std::int64_t>& taken = sim.caches.homeTaken;
    taken.assign(room.size(), 0);
    const auto isHome = [&](std::int64_t id) { return std::ranges::binary_search(homes, id); };

    // Homes kept: in ascending worker id, so an over-full home drops its later residents.
    for (const std::int64_t id : state.workers.liveIds()) {
        Worker& w = *state.workers.find(id);
        if (!w.home) continue;
        const bool wanted = needsHome(w) || w.rest.has_value();
        if (!isHome(*w.home) || !wanted ||
            taken[static_cast<std::size_t>(*w.home)] >= room[static_cast<std::size_t>(*w.home)]) {
            w.home.reset();
            continue;
        }
        taken[static_cast<std::size_t>(*w.home)] += 1;
    }

    // The homeless: the free room nearest their post, the lower id on a tie.
    for (const std::int64_t id : state.workers.liveIds()) {
        Worker& w = *state.workers.find(id);
        if (w.home || !needsHome(w)) continue;
        const std::optional<Tile> post = postTile(state, w);
        if (!post) continue;
        std::optional<std::int64_t> best;
        std::int64_t bestDistance = 0;
        for (const std::int64_t home : homes) {
            if (taken[static_cast<std::size_t>(home)] >= room[static_cast<std::size_t>(home)]) continue;
            const std::int64_t d = post->hexDistance(state.buildings.find(home)->tile);
            if (!best || d < bestDistance) {
                best = home;
                bestDistance = d;
            }
        }
        if (!best) continue;
        w.home = *best;
        taken[static_cast<std::size_t>(*best)] += 1;
    }
}

bool needsHome(const Worker& worker) {
    if (worker.job.is<WorkerJob::Carrier>()) return true;
    return worker.job.is<WorkerJob::Staff>() && worker.phase != WorkerPhase::goingHome;
}

std::string homeStatus(const Building& home) {
    const std::int64_t housing = home.housing();
    return std::string(home.displayName()) + " — room for " + std::to_string(housing) + " settler" +
           (housing == 1 ? "" : "s");
}

void homeLost(Simulation& sim, std::int64_t dwelling) {
    for (const std::int64_t id : sim.state.workers.ids()) {
        Worker* w = sim.state.workers.find(id);
        if (!w) continue;
        if (w->home == dwelling) w->home.reset();
        if (w->rest && w->rest->home == dwelling) RestSystem::wake(sim, id);
    }
}

std::map<std::int64_t, std::int64_t> occupancy(const Simulation& sim) {
    std::map<std::int64_t, std::int64_t> count;
    sim.state.workers.forEach([&](std::int64_t, const Worker& w) {
        if (w.home) count[*w.home] += 1;
    });
    return count;
}

std::map<std::int64_t, std::int64_t>
idleSleepers(const Simulation& sim, const std::optional<std::map<std::int64_t, std::int64_t>>& given) {
    std::map<std::int64_t, std::int64_t> guests;
    if (!RestSystem::isNight(sim.state.tick)) return guests;
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    std::int64_t idle = hall ? hall->population : 0;
    if (idle <= 0) return guests;
    const std::map<std::int64_t, std::int64_t> lodgers = given ? *given : occupancy(sim);
    for (const auto& [home, capacity] : dwellings(sim.state)) {
        const auto it = lodgers.find(home);
        const std::int64_t free = capacity - (it == lodgers.end() ? 0 : it->second);
        if (free <= 0) continue;
        const std::int64_t staying = std::min(free, idle);
        guests[home] = staying;
        idle -= staying;
        if (idle == 0) break;
    }
    return guests;
}

std::map<std::int64_t, std::int64_t> inside(const Simulation& sim) {
    std::map<std::int64_t, std::int64_t> count = idleSleepers(sim, occupancy(sim));
    sim.state.workers.forEach([&](std::int64_t, const Worker& w) {
        if (w.rest && w.rest->stage == RestState::Stage::asleep) count[w.rest->home] += 1;
    });
    return count;
}

std::set<std::int64_t> occupied(const Simulation& sim) {
    std::set<std::int64_t> ids;
    for (const auto& [home, n] : inside(sim))
        if (n > 0) ids.insert(home);
    sim.state.workers.forEach([&](std::int64_t, const Worker& w) {
        const auto* staff = w.job.as<WorkerJob::Staff>();
        if (!staff || w.rest) return;
        if (w.phase != WorkerPhase::inside && w.phase != WorkerPhase::crafting) return;
        if (sim.state.buildings.contains(staff->building)) ids.insert(staff->building);
    });
    if (const Building* hall = sim.state.buildings.find(sim.state.hall); hall && hall->population > 0)
        ids.insert(hall->id);
    return ids;
}

} // namespace om::Residency
