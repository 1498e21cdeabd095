// Pavers and masons: which road a paver raises next and the stone laid into it, which wall tile a
// mason raises next with the materials set aside for it, and the wall raised at the end of the work.
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace om::StaffSystem {
namespace {

// The tile a paver works from: the middle of the road.
Tile middleTile(const RoadSegment& segment) { return segment.tiles[segment.tiles.size() / 2]; }

// Whether a worker other than `worker` is at work on the road: it names him as its paver and he
// still names the road.
bool pavedByAnother(const Simulation& sim, const RoadSegment& segment, std::int64_t worker) {
    if (!segment.paver || *segment.paver == worker) return false;
    const Worker* other = sim.state.workers.find(*segment.paver);
    return other && other->pavingSegment == segment.id;
}

// The items of the good in the list that still exist, in list order.
std::vector<std::int64_t> itemsOf(const Simulation& sim, const std::vector<std::int64_t>& list, Good good) {
    std::vector<std::int64_t> found;
    for (const std::int64_t id : list) {
        const Item* item = sim.state.items.find(id);
        if (item && item->good == good) found.push_back(id);
    }
    return found;
}

// Takes the items out of the building's inputs and consumes them.
void useUp(Simulation& sim, Building& building, const std::vector<std::int64_t>& items,
           const std::string& reason) {
    for (const std::int64_t id : items) {
        std::erase(building.inputs, id);
        sim.consumeItem(id, reason);
    }
}

// The wall a mason raises on the tile: the planned kind, or stone over a built palisade ordered up.
WallKind raisedKind(const WallTile& wall) { return wall.built ? WallKind::stone : wall.kind; }

// A wall still waiting for masons: planned, or a built palisade ordered up to stone.
bool awaitsMason(const std::optional<WallTile>& wall) { return wall && (!wall->built || wall->toStone); }

std::string waitingFor(Good material) {
    return material == Good::log ? "Waiting for logs" : "Waiting for stone";
}

} // namespace

// ---- Pavers ----

std::optional<std::int64_t> findRoadToPave(const Simulation& sim, const Worker& worker, const Building& hut) {
    const std::int64_t radius = hut.spec().workRadius;
    const auto stoneOnHand = static_cast<std::int64_t>(itemsOf(sim, hut.inputs, Good::stone).size());
    struct Best {
        std::int64_t id = 0;
        bool ordered = false;
        double traffic = 0.0;
        std::int64_t d2 = 0;
    };
    // Ordered roads first, the nearest of them; otherwise the busiest road, the nearer on equal
    // traffic; the lower id on a full tie (ids ascend here).
    const auto better = [](const Best& a, const Best& b) {
        if (a.ordered != b.ordered) return a.ordered;
        if (!a.ordered && a.traffic != b.traffic) return a.traffic > b.traffic;
        return a.d2 < b.d2;
    };
    std::optional<Best> best;
    for (const std::int64_t id : sim.state.segments.liveIds()) {
        const RoadSegment& segment = *sim.state.segments.find(id);
        if (segment.isWaterway() || !segment.canUpgrade() || segment.tiles.empty()) continue;
        const std::int64_t d2 = (middleTile(segment) - hut.tile).norm2();
        if (d2 > radius * radius) continue;
        if (pavedByAnother(sim, segment, worker.id)) continue;
        if (segment.upgradeStone() > stoneOnHand) continue;
        const bool ordered = segment.upgradeOrdered.value_or(false);
        if (!ordered && !sim.pavesOnItsOwn(segment, std::nullopt)) continue;
        const Best candidate{id, ordered, segment.traffic, d2};
        if (!best || better(candidate, *best)) best = candidate;
    }
    if (!best) return std::nullopt;
    return best->id;
}

std::optional<Trip> planPaving(Simulation& sim, Worker& worker, Building& hut) {
    if (worker.pavingSegment) {
        RoadSegment* former = sim.state.segments.find(*worker.pavingSegment);
        if (former && former->paver == worker.id) former->paver.reset();
        worker.pavingSegment.reset();
    }
    const std::optional<std::int64_t> road = findRoadToPave(sim, worker, hut);
    if (!road) {
        hut.status = BuildingStatus::idle("No road to pave within " + std::to_string(hut.spec().workRadius) +
                                          " tiles");
        return std::nullopt;
    }
    RoadSegment& segment = *sim.state.segments.find(*road);
    segment.paver = worker.id;
    worker.pavingSegment = *road;
    hut.status = BuildingStatus::working();
    return Trip{middleTile(segment), hut.spec().workTicks * static_cast<std::int64_t>(segment.tiles.size())};
}

void finishPaving(Simulation& sim, Worker& worker, Building& hut) {
    if (!worker.pavingSegment) return;
    RoadSegment* segment = sim.state.segments.find(*worker.pavingSegment);
    if (segment && segment->paver == worker.id) {
        // The stone is laid only when the road can still go up and the hut still holds all of it;
        // otherwise the paver lets the road go unchanged.
        const std::vector<std::int64_t> stone = itemsOf(sim, hut.inputs, Good::stone);
        const std::int64_t need = segment->upgradeStone();
        if (segment->canUpgrade() && static_cast<std::int64_t>(stone.size()) >= need) {
            const std::vector<std::int64_t> laid(stone.begin(), stone.begin() + need);
            useUp(sim, hut, laid, "Laid into road #" + std::to_string(segment->id));
            finishHarvest(sim, worker, hut);
        } else {
            segment->paver.reset();
        }
    }
    worker.pavingSegment.reset();
}

// ---- Masons ----

std::int64_t wallMaterialsOut(const Simulation& sim, const Building& building, std::span<const Good> goods) {
    std::int64_t count = 0;
    for (const std::int64_t workerId : building.workers) {
        const Worker* worker = sim.state.workers.find(workerId);
        if (!worker || !worker->wallMaterials) continue;
        for (const std::int64_t itemId : *worker->wallMaterials) {
            const Item* item = sim.state.items.find(itemId);
            if (item && contains(goods, item->good)) count += 1;
        }
    }
    return count;
}

std::int64_t wallCost(const Simulation& sim, Tile tile, WallKind kind) {
    const auto i = sim.state.tileIndex(tile);
    const bool crossed = i && (sim.state.roadAt[*i] != 0 || sim.state.nodeAt[*i] != 0);
    return perTile(kind) * (crossed ? 2 : 1);
}

std::optional<Trip> planWalling(Simulation& sim, Worker& worker, Building& masonry) {
    worker.wallQueue.reset();
    worker.wallMaterials.reset();
    const WorldState& state = sim.state;

    // Tiles other masons are already on their way to, and items they already hold.
    std::set<std::int64_t> taken;
    std::set<std::int64_t> held;
    for (const std::int64_t id : state.workers.liveIds()) {
        const Worker& other = *state.workers.find(id);
        if (other.id == worker.id) continue;
        if (other.wallQueue && !other.wallQueue->empty()) taken.insert(other.wallQueue->front());
        if (other.wallMaterials) held.insert(other.wallMaterials->begin(), other.wallMaterials->end());
    }

    const std::int64_t radius = masonry.spec().workRadius;
    std::optional<Tile> target;
    std::int64_t targetD2 = 0;
    for (const DiscEntry& e : HexGrid::disc(radius)) {
        const Tile t = masonry.tile + e.off;
        const auto i = state.tileIndex(t);
        if (!i || !awaitsMason(Walls::wall(sim, t)) || taken.contains(static_cast<std::int64_t>(*i)))
            continue;
        if (!target || e.d2 < targetD2) {
            target = t;
            targetD2 = e.d2;
        }
    }
    if (!target) {
        masonry.status =
            BuildingStatus::idle("No walls to raise within " + std::to_string(radius) + " tiles");
        return std::nullopt;
    }

    const WallKind kind = raisedKind(*Walls::wall(sim, *target));
    const Good good = material(kind);
    const std::int64_t need = wallCost(sim, *target, kind);
    std::vector<std::int64_t> free;
    for (const std::int64_t id : itemsOf(sim, masonry.inputs, good))
        if (!held.contains(id)) free.push_back(id);
    if (static_cast<std::int64_t>(free.size()) < need) {
        masonry.status.set(BuildingStatus::Kind::waiting, waitingFor(good));
        return std::nullopt;
    }

    free.resize(static_cast<std::size_t>(need));
    worker.wallQueue = std::vector<std::int64_t>{state.terrain.index(*target)};
    worker.wallMaterials = std::move(free);
    masonry.status = BuildingStatus::working();
    return Trip{*target, masonry.spec().workTicks * need};
}

void raiseWallTile(Simulation& sim, Worker& worker, Building& masonry) {
    const std::vector<std::int64_t> materials = worker.wallMaterials.value_or(std::vector<std::int64_t>{});
    // A queue from a save may name any index; only a tile of the map is worked.
    const std::int64_t index =
        worker.wallQueue && !worker.wallQueue->empty() ? worker.wallQueue->front() : -1;
    worker.wallQueue.reset();
    worker.wallMaterials.reset();
    if (index < 0 || index >= static_cast<std::int64_t>(sim.state.tileCount())) return;

    const Tile tile = sim.state.terrain.tile(index);
    const std::optional<WallTile> wall = Walls::wall(sim, tile);
    if (!awaitsMason(wall)) return;
    const WallKind kind = raisedKind(*wall);
    const Good good = material(kind);
    const std::int64_t need = wallCost(sim, tile, kind);

    // Only the materials the mason set aside that are still in the lodge and of the right good count;
    // short of them the tile is left for a later trip.
    std::vector<std::int64_t> usable;
    for (const std::int64_t id : materials) {
        const Item* item = sim.state.items.find(id);
        if (item && item->good == good && std::ranges::find(masonry.inputs, id) != masonry.inputs.end())
            usable.push_back(id);
    }
    if (static_cast<std::int64_t>(usable.size()) < need) return;
    usable.resize(static_cast<std::size_t>(need));
    useUp(sim, masonry, usable, "Built into the wall at " + tile.description());
    Walls::setWall(sim, index, WallTile{kind, true, false});
}

} // namespace om::StaffSystem
