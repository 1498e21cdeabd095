// Workers' arrivals and departures: settlers leaving a building for their posts, turning home,
// being taken in at the hall and carriers released from their roads, with the walks between.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"
#include "OstrelCore/Workers/NewWorker.hpp"
#include "OstrelCore/Workers/SettlerNames.hpp"

#include <algorithm>

namespace om {

std::optional<std::int64_t> Simulation::spawnWorker(Profession profession, WorkerJob job, std::int64_t from,
                                                    std::vector<Vec2> path, const std::string& intent) {
    Building* building = state.buildings.find(from);
    if (!building || building->population <= 0) return std::nullopt;
    building->population -= 1;
    const Vec2 start = building->tile.center();
    std::string name = SettlerNames::name(state.rng);
    const double speed = WorkerSystem::walkSpeed(state.popularity);
    return state.workers.insert([&](std::int64_t id) {
        return newWorker(id, std::move(name), profession, std::move(job), WorkerPhase::goingToPost,
                         state.tick, start, std::move(path), speed, intent);
    });
}

void Simulation::sendHome(std::int64_t worker, const std::string& intent) {
    Worker* w = state.workers.find(worker);
    if (!w) return;
    if (w->pavingSegment) {
        RoadSegment* segment = state.segments.find(*w->pavingSegment);
        if (segment && segment->paver == worker) segment->paver.reset();
    }
    if (w->targetTile) {
        if (const auto i = state.tileIndex(*w->targetTile); i && state.flora[*i].reservedBy == worker)
            plantAt(*i).reservedBy = 0;
    }
    w->pavingSegment.reset();
    w->wallQueue.reset();
    w->wallMaterials.reset();
    w->job = WorkerJob::none();
    w->phase = WorkerPhase::goingHome;
    w->phaseSince = state.tick;
    w->path = pathHome(w->pos);
    w->pathIndex = 0;
    w->timer = 0;
    w->visible = true;
    w->intent = intent;
    w->targetTile.reset();
    w->home.reset();
    w->rest.reset();
}

void Simulation::despawnAtHome(std::int64_t worker) {
    const Worker* w = state.workers.find(worker);
    if (!w) return;
    const bool hasHall = state.buildings.contains(state.hall);
    for (const auto& hand : {w->carrying, w->carryingSecond}) {
        if (!hand) continue;
        if (hasHall)
            deliverIntoBuilding(*hand, state.hall);
        else
            setDownOrLose(*hand, nearestFlag(w->pos), "no hall to take it in",
                          "Lost: no hall or flag to set it down");
    }
    if (Building* hall = state.buildings.find(state.hall)) hall->population += 1;
    state.workers.remove(worker);
}

void Simulation::releaseCarrier(std::int64_t worker, std::optional<std::int64_t> dropAt) {
    Worker* w = state.workers.find(worker);
    if (!w) return;
    CarrierSystem::dropExchange(*this, *w);
    // Only a carrier bringing goods along its road holds places at the flag it walks to.
    const bool reserved = CarrierSystem::holdsReservation(*w);
    for (std::optional<std::int64_t>* hand : {&w->carrying, &w->carryingSecond}) {
        if (!*hand) continue;
        const std::int64_t item = **hand;
        const std::optional<std::int64_t> flag = dropAt ? dropAt : w->targetNode;
        if (flag && state.nodes.contains(*flag)) {
            if (reserved) releaseReservation(*flag);
            putAtNode(item, *flag);
            if (Item* it = state.items.find(item))
                it->log(state.tick, "Set down at node #" + std::to_string(*flag) + ": road was removed");
        } else if (state.buildings.contains(state.hall)) {
            deliverIntoBuilding(item, state.hall);
        } else {
            setDownOrLose(item, nearestFlag(w->pos), "no hall to take it in",
                          "Lost: no hall or flag to set it down");
        }
        hand->reset();
    }
    if (w->pendingItem) {
        Item* pending = state.items.find(*w->pendingItem);
        if (pending && pending->claimedBy == worker) pending->claimedBy.reset();
    }
    w->pendingItem.reset();
    w->targetNode.reset();
    if (const auto* carrier = w->job.as<WorkerJob::Carrier>()) {
        if (RoadSegment* segment = state.segments.find(carrier->segment))
            std::erase(segment->carriers, worker);
    }
    sendHome(worker, "Road removed — walking home");
}

std::optional<std::vector<Vec2>> Simulation::roadPath(std::int64_t fromBuilding, std::int64_t toNode) {
    const Building* building = state.buildings.find(fromBuilding);
    if (!building) return std::nullopt;
    const auto nodes = caches.router.nodePath(building->flagNode, toNode, *this, true);
    if (!nodes) return std::nullopt;
    return tilePath(*nodes);
}

std::optional<std::vector<Vec2>> Simulation::terrainPath(Vec2 from, Tile to) {
    const auto way = caches.pathfinder.findPath(*this, from.tile(), to, 25000, false, false);
    if (!way) return std::nullopt;
    std::vector<Vec2> points;
    if (way->size() > 1) points.reserve(way->size() - 1);
    for (std::size_t i = 1; i < way->size(); ++i)
        points.push_back((*way)[i].center());
    return points;
}

std::vector<Vec2> Simulation::pathHome(Vec2 from) {
    const Building* hall = state.buildings.find(state.hall);
    if (!hall) return {};
    const Tile home = hall->tile;
    if (auto way = terrainPath(from, home)) return std::move(*way);
    return {home.center()};
}

} // namespace om
