// The rival hand's road repairs: one-way roads turned back, stranded flags joined again, jammed
// wayposts drained, jammed roads split or rebuilt, the hall's flag opened and busy roads made one-way.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WaitingRoad/WaitingRoad.hpp"

#include <algorithm>
#include <cmath>

namespace om {
namespace {

bool pending(const RoadNode& flag) { return flag.removalPending.value_or(false); }

} // namespace

bool RivalHand::repairOneWays() {
    bool changed = false;
    for (const std::int64_t id : copyOf(sim.state.segments.liveIds())) {
        const RoadSegment* road = sim.state.segments.find(id);
        if (!road || !road->isOneWay()) continue;
        const bool harmless = preservesGoodsRoutes(id, *road->oneWayFrom);
        if (harmless && (idleSettlers() >= 2 || changed)) continue;
        for (int step = 0; step < 2; ++step) {
            const RoadSegment* now = sim.state.segments.find(id);
            if (!now || !now->isOneWay()) break;
            perform(Orders::CycleOneWay{id});
        }
        changed = true;
    }
    return changed;
}

bool RivalHand::reconnectStrandedRoad() {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall || roadWorkerBudget() == 0) return false;
    const std::int64_t hallFlag = hall->flagNode;
    RoadRouter& router = sim.caches.router;
    const auto toHall = [&](std::int64_t flag) { return router.distance(flag, hallFlag, sim, false); };

    // The flags goods can reach from the hall and come back from: one walk answers the first half for
    // every flag at once.
    LentList<std::int64_t> lent = scratch_.ids.lend();
    std::vector<std::int64_t>& connected = lent.list();
    for (const std::int64_t id : sim.state.nodes.liveIds())
        if (!pending(*sim.state.nodes.find(id))) connected.push_back(id);
    std::vector<std::uint8_t>& fromHall = scratch_.reached;
    router.reachable(hallFlag, connected, sim, false, fromHall);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < connected.size(); ++i)
        if (fromHall[i] && std::isfinite(toHall(connected[i]))) connected[kept++] = connected[i];
    connected.resize(kept);
    const auto affordable = [&](const std::vector<Tile>& path) {
        return sim.roadCarrierCost(path) <= roadWorkerBudget();
    };

    for (const std::int64_t id : copyOf(sim.state.nodes.liveIds())) {
        const RoadNode* flag = sim.state.nodes.find(id);
        if (!flag || (!flag->building && flag->items.empty())) continue;
        if (pending(*flag) && std::isfinite(toHall(id))) continue;
        if (std::binary_search(connected.begin(), connected.end(), id)) continue;
        const Tile tile = flag->tile;

        for (const std::vector<Tile>& join : AutoPlanner::shortJoins(sim, tile)) {
            if (join.empty() || !affordable(join)) continue;
            if (perform(Orders::Road{tile, join.back(), false}).ok) return true;
        }
        std::vector<std::pair<std::int64_t, std::int64_t>> targets; // (distance, flag id)
        for (const std::int64_t target : connected)
            if (const RoadNode* t = sim.state.nodes.find(target))
                targets.emplace_back(tile.hexDistance(t->tile), target);
        std::sort(targets.begin(), targets.end());
        if (targets.size() > 12) targets.resize(12);
        for (const auto& [distance, target] : targets) {
            const RoadNode* t = sim.state.nodes.find(target);
            if (!t) continue;
            const Tile to = t->tile;
            const auto plan = sim.planRoad(tile, to);
            if (!plan || !affordable(*plan)) continue;
            if (perform(Orders::Road{tile, to, false}).ok) return true;
        }
    }
    return false;
}

bool RivalHand::drainJammedFlag() {
    for (const std::int64_t id : copyOf(sim.state.nodes.liveIds())) {
        const RoadNode* flag = sim.state.nodes.find(id);
        if (!flag || flag->building || pending(*flag) || flag->items.empty()) continue;
        bool jammed = flag->items.size() >= 6;
        for (const std::int64_t itemId : flag->items) {
            const Item* item = sim.state.items.find(itemId);
            jammed = jammed || (item && sim.state.tick - item->sinceTick > 599);
        }
        if (!jammed || flag->segments.size() != 2 || sim.isTradeFlag(id)) continue;
        const RoadSegment* first = sim.state.segments.find(flag->segments[0]);
        const RoadSegment* second = sim.state.segments.find(flag->segments[1]);
        if (!first || !second || first->isWaterway() || second->isWaterway()) continue;
        if (first->other(id) == second->other(id) || first->length() + second->length() > 12) continue;
        return perform(Orders::RemoveFlag{id}).ok;
    }
    return false;
}

bool RivalHand::addWaypostOnJammedRoad() {
    if (roadWorkerBudget() == 0) return false;
    const auto jammed = copyOf(jammedFlagIds());
    for (const std::int64_t id : jammed) {
        const std::optional<FlagJam> jam = WaitingRoad::flagJam(sim, id, false);
        if (!jam || !jam->link || jam->link->kind != FlagJam::Link::Kind::segment) continue;
        const RoadSegment* road = sim.state.segments.find(jam->link->id);
        if (!road || road->isWaterway() || road->tiles.size() <= 4 || road->upgradeOrdered.value_or(false) ||
            road->paver)
            continue;
        if (perform(Orders::Waypost{road->tiles[road->tiles.size() / 2]}).ok) return true;
    }
    return false;
}

bool RivalHand::openHallFlag() {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return false;
    const std::int64_t hallFlagId = hall->flagNode;
    const RoadNode* hallFlag = sim.state.nodes.find(hallFlagId);
    if (!hallFlag || roadWorkerBudget() == 0 || hallFlag->segments.size() > 2) return false;
    const Tile from = hallFlag->tile;
    std::vector<std::int64_t> neighbours;
    for (const std::int64_t e : hallFlag->segments) {
        const RoadSegment* s = sim.state.segments.find(e);
        if (!s) continue;
        if (s->waiting < 2) return false;
        neighbours.push_back(s->other(hallFlagId));
    }

    struct Candidate {
        std::int64_t goods = 0;
        std::int64_t distance = 0;
        std::int64_t id = 0;
        Tile tile;
    };
    std::vector<Candidate> candidates;
    sim.state.nodes.forEach([&](std::int64_t id, const RoadNode& flag) {
        if (id == hallFlagId || pending(flag) || flag.segments.empty() || sim.isTradeFlag(id)) return;
        if (std::find(neighbours.begin(), neighbours.end(), id) != neighbours.end()) return;
        const std::int64_t distance = from.hexDistance(flag.tile);
        if (distance <= 4)
            candidates.push_back({static_cast<std::int64_t>(flag.items.size()), distance, id, flag.tile});
    });
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.goods != y.goods) return x.goods > y.goods;
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.id < y.id;
    });
    if (candidates.size() > 6) candidates.resize(6);
    for (const Candidate& c : candidates) {
        const auto plan = sim.planRoad(from, c.tile);
        if (!plan || sim.roadCarrierCost(*plan) > roadWorkerBudget()) continue;
        if (perform(Orders::Road{from, c.tile, false}).ok) return true;
    }
    return false;
}

bool RivalHand::rebuildJammedRoad() {
    if (roadWorkerBudget() == 0) return false;
    for (const std::int64_t id : copyOf(sim.state.segments.liveIds())) {
        const RoadSegment* road = sim.state.segments.find(id);
        if (!road || road->waiting < 4 || road->level != RoadLevel::trail || road->isWaterway() ||
            road->isOneWay() || road->upgradeOrdered.value_or(false) || road->paver)
            continue;
        const std::size_t length = road->tiles.size();
        // No road between the ends is shorter than their distance: a trail already within two tiles of
        // that is never rebuilt, so it needs no planning.
        const auto shortest =
            static_cast<std::size_t>(road->tiles.front().hexDistance(road->tiles.back())) + 1;
        if (shortest + 2 > length) continue;
        const auto plan = sim.planRoad(road->tiles.front(), road->tiles.back());
        if (!plan || plan->size() < 2 || plan->size() + 2 > length ||
            sim.roadCarrierCost(*plan) > roadWorkerBudget())
            continue;
        const bool overWater = std::any_of(plan->begin() + 1, plan->end() - 1, [&](const Tile& t) {
            if (!sim.state.terrain.contains(t)) return true;
            const Biome b = sim.state.terrain.biomeAt(t);
            return b == Biome::deepWater || b == Biome::water;
        });
        if (overWater) continue;
        edited();
        if (!std::holds_alternative<std::vector<std::int64_t>>(sim.placeRoad(*plan))) continue;
        perform(Orders::RemoveRoad{id});
        return true;
    }
    return false;
}

bool RivalHand::makeOneWay(std::int64_t id, std::int64_t from) {
    const RoadSegment* road = sim.state.segments.find(id);
    if (!road || road->isOneWay() || roadWorkerBudget() == 0 || !preservesGoodsRoutes(id, from)) return false;
    for (int step = 0; step < 2; ++step) {
        perform(Orders::CycleOneWay{id});
        const RoadSegment* now = sim.state.segments.find(id);
        if (now && now->oneWayFrom == from) return true;
    }
    perform(Orders::CycleOneWay{id});
    return false;
}

} // namespace om
