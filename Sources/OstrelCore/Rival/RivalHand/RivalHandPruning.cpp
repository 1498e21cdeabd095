// The rival hand's road pruning: the goods-route and removable tests, and taking away loops, parallel
// roads, dead ends and short wayposts without cutting a building off from the hall; and the busy road
// that may be made one-way.
#include "OstrelCore/Pathfinding/MinHeap.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <cmath>

namespace om {
namespace {

bool carriesGoods(const Simulation& sim, const RoadSegment& s) {
    for (const std::int64_t id : s.carriers) {
        const Worker* w = sim.state.workers.find(id);
        if (w && w->carrying) return true;
    }
    return false;
}

// No goods lie at the flag and none are on their way to it.
bool bareFlag(const RoadNode& flag) { return flag.items.empty() && flag.incoming == 0; }

} // namespace

bool RivalHand::preservesGoodsRoutes(std::int64_t segment, std::int64_t from) const {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    const RoadSegment* road = sim.state.segments.find(segment);
    if (!hall || !road || road->isWaterway() || (from != road->a && from != road->b)) return false;
    const std::int64_t far = road->other(from);
    const double allowed = std::max(12.0, 4.0 * static_cast<double>(road->length()) / speed(road->level));

    // Backwards from `from`: the cost for goods to come to it from each flag, without the road.
    std::vector<double>& best = scratch_.cost;
    best.assign(sim.state.nodes.slotCount() + 1, RoadRouter::infinity);
    const auto entry = [&](std::int64_t flag) -> double& { return best[static_cast<std::size_t>(flag)]; };
    MinHeap& heap = scratch_.heap;
    heap.removeAll();
    entry(from) = 0.0;
    heap.push(0.0, from);
    while (const auto top = heap.pop()) {
        const auto [cost, flagId] = *top;
        if (cost != entry(flagId)) continue;
        const RoadNode* flag = sim.state.nodes.find(flagId);
        if (!flag || flag->removalPending.value_or(false)) continue;
        for (const std::int64_t e : flag->segments) {
            if (e == segment) continue;
            const RoadSegment* s = sim.state.segments.find(e);
            if (!s) continue;
            const std::int64_t o = s->other(flagId);
            if (!s->allows(o) || o < 1 || o > static_cast<std::int64_t>(sim.state.nodes.slotCount()))
                continue;
            const double step = s->isWaterway() ? RoadSegment::waterwaySpeed : speed(s->level);
            const double next = cost + static_cast<double>(s->length()) / step;
            if (std::isinf(next) || next >= entry(o)) continue;
            entry(o) = next;
            heap.push(next, o);
        }
    }
    if (far < 1 || far > static_cast<std::int64_t>(sim.state.nodes.slotCount()) || entry(far) > allowed)
        return false;
    const std::int64_t hallFlag = hall->flagNode;
    return hallFlag >= 1 && hallFlag <= static_cast<std::int64_t>(sim.state.nodes.slotCount()) &&
           !std::isinf(entry(hallFlag));
}

std::optional<std::function<bool(const RoadSegment&)>> RivalHand::removableRoads() const {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return std::nullopt;
    const std::int64_t hallFlag = hall->flagNode;
    std::vector<std::int64_t> important;
    sim.state.nodes.forEach([&](std::int64_t id, const RoadNode& flag) {
        if (flag.building && !flag.segments.empty()) important.push_back(id);
    });

    // Every important flag is reached from the hall's flag without the road (one-way or not).
    const auto connected = [this, hallFlag, important](std::optional<std::int64_t> without) {
        std::vector<bool> seen(sim.state.nodes.slotCount() + 1, false);
        std::vector<std::int64_t> stack;
        const auto mark = [&](std::int64_t flag) {
            if (flag < 1 || flag >= static_cast<std::int64_t>(seen.size()) ||
                seen[static_cast<std::size_t>(flag)])
                return;
            seen[static_cast<std::size_t>(flag)] = true;
            stack.push_back(flag);
        };
        mark(hallFlag);
        while (!stack.empty()) {
            const std::int64_t at = stack.back();
            stack.pop_back();
            const RoadNode* flag = sim.state.nodes.find(at);
            if (!flag) continue;
            for (const std::int64_t e : flag->segments) {
                if (without && e == *without) continue;
                if (const RoadSegment* s = sim.state.segments.find(e)) mark(s->other(at));
            }
        }
        return std::all_of(important.begin(), important.end(), [&](std::int64_t flag) {
            return flag < static_cast<std::int64_t>(seen.size()) && seen[static_cast<std::size_t>(flag)];
        });
    };
    if (!connected(std::nullopt)) return std::nullopt;

    return [this, connected](const RoadSegment& road) {
        if (road.isOneWay() || carriesGoods(sim, road)) return false;
        for (const std::int64_t end : {road.a, road.b}) {
            const RoadNode* flag = sim.state.nodes.find(end);
            if (!flag || !bareFlag(*flag)) return false;
        }
        return connected(road.id) && preservesGoodsRoutes(road.id, road.a) &&
               preservesGoodsRoutes(road.id, road.b);
    };
}

bool RivalHand::pruneLoop(double maxTraffic) {
    const auto removable = removableRoads();
    if (!removable) return false;
    std::vector<const RoadSegment*> quiet;
    sim.state.segments.forEach([&](std::int64_t, const RoadSegment& s) {
        if (s.traffic < maxTraffic) quiet.push_back(&s);
    });
    std::stable_sort(quiet.begin(), quiet.end(),
                     [](const RoadSegment* x, const RoadSegment* y) { return x->traffic < y->traffic; });
    for (const RoadSegment* s : quiet) {
        if (!(*removable)(*s)) continue;
        perform(Orders::RemoveRoad{s->id});
        return true;
    }
    return false;
}

bool RivalHand::runAlongside(const RoadSegment& a, const RoadSegment& b) {
    if (a.tiles.size() < 5 || b.tiles.size() < 3) return false;
    if (a.tiles[a.tiles.size() / 2].hexDistance(b.tiles[b.tiles.size() / 2]) > 12) return false;
    std::int64_t touching = 0;
    for (const Tile& t : a.interior()) {
        const auto inner = b.interior();
        if (std::any_of(inner.begin(), inner.end(), [&](const Tile& u) { return t.hexDistance(u) <= 1; }))
            ++touching;
    }
    return touching >= 3;
}

bool RivalHand::pruneParallelRoad() {
    const auto removable = removableRoads();
    if (!removable) return false;
    std::vector<std::int64_t> candidates;
    sim.state.segments.forEach([&](std::int64_t id, const RoadSegment& s) {
        if (!s.isOneWay() && !s.isWaterway()) candidates.push_back(id);
    });
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            const RoadSegment* x = sim.state.segments.find(candidates[i]);
            const RoadSegment* y = sim.state.segments.find(candidates[j]);
            if (!x || !y || !runAlongside(*x, *y)) continue;
            // The quieter first; with equal traffic the newer one.
            if (y->traffic <= x->traffic) std::swap(x, y);
            for (const RoadSegment* s : {x, y}) {
                if (!(*removable)(*s)) continue;
                perform(Orders::RemoveRoad{s->id});
                return true;
            }
        }
    }
    return false;
}

bool RivalHand::pruneDeadEnd() {
    for (const std::int64_t id : copyOf(sim.state.nodes.liveIds())) {
        const RoadNode* flag = sim.state.nodes.find(id);
        if (!flag || flag->building || flag->segments.size() != 1 || flag->removalPending.value_or(false) ||
            !bareFlag(*flag) || sim.isTradeFlag(id))
            continue;
        const RoadSegment* road = sim.state.segments.find(flag->segments.front());
        if (!road || road->isWaterway() || carriesGoods(sim, *road)) continue;
        if (perform(Orders::RemoveFlag{id}).ok) return true;
    }
    return false;
}

std::int64_t RivalHand::mergeWayposts(std::int64_t maxLength) {
    std::int64_t merged = 0;
    for (const std::int64_t id : copyOf(sim.state.nodes.liveIds())) {
        const RoadNode* flag = sim.state.nodes.find(id);
        if (!flag || flag->building || flag->segments.size() != 2 || !bareFlag(*flag)) continue;
        // A trade flag keeps its roads, and a waterway is never joined to a road.
        if (sim.isTradeFlag(id)) continue;
        const RoadSegment* first = sim.state.segments.find(flag->segments[0]);
        const RoadSegment* second = sim.state.segments.find(flag->segments[1]);
        if (!first || !second || first->other(id) == second->other(id)) continue;
        if (first->isWaterway() || second->isWaterway()) continue;
        if (first->length() + second->length() > maxLength) continue;
        if (carriesGoods(sim, *first) || carriesGoods(sim, *second)) continue;
        if (perform(Orders::RemoveFlag{id}).ok) ++merged;
    }
    return merged;
}

std::optional<RivalHand::OneWayPick> RivalHand::busyLoopRoad(double minTraffic) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall || roadWorkerBudget() == 0) return std::nullopt;
    const std::int64_t hallFlag = hall->flagNode;
    std::vector<const RoadSegment*>& busy = scratch_.busy;
    busy.clear();
    sim.state.segments.forEach([&](std::int64_t, const RoadSegment& s) {
        if (!s.isOneWay() && !s.isWaterway() && s.traffic >= minTraffic && s.waiting > 0) busy.push_back(&s);
    });
    // The busiest first; of equal traffic, the lower id.
    std::sort(busy.begin(), busy.end(), [](const RoadSegment* x, const RoadSegment* y) {
        return x->traffic != y->traffic ? x->traffic > y->traffic : x->id < y->id;
    });
    const auto toHall = [&](std::int64_t flag) {
        return flag == hallFlag ? 0.0 : sim.caches.router.distance(flag, hallFlag, sim, false);
    };
    for (const RoadSegment* s : busy) {
        const double ca = toHall(s->a);
        const double cb = toHall(s->b);
        if (!std::isfinite(ca) || !std::isfinite(cb) || ca == cb) continue;
        const std::int64_t entry = ca > cb ? s->a : s->b;
        if (preservesGoodsRoutes(s->id, entry)) return OneWayPick{s->id, entry};
    }
    return std::nullopt;
}

} // namespace om
