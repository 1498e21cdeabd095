// Stuck goods and flag jams: why a good lying at a flag does not move, the longest-waiting blocked
// goods of the realm, and jam advice with a one-click fix for a single flag.
#include "OstrelCore/Systems/WaitingRoad/WaitingRoad.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Pathfinding/RouteReader.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::WaitingRoad {

namespace {

std::string idText(std::int64_t id) { return std::to_string(id); }

// The inspector's short names: "Waypost #4" for a flag, "Trail #9" for a road; a removed flag reads
// "Node #4", a removed road "Road #9".
std::string flagLabel(const WorldState& state, std::int64_t id) {
    if (const RoadNode* node = state.nodes.find(id)) return std::string(node->kindName()) + " #" + idText(id);
    return "Node #" + idText(id);
}

std::string roadLabel(const WorldState& state, std::int64_t id) {
    if (const RoadSegment* road = state.segments.find(id))
        return std::string(road->isWaterway() ? "Waterway" : name(road->level)) + " #" + idText(id);
    return "Road #" + idText(id);
}

std::string buildingLabel(const Building& building) {
    return std::string(building.name()) + " #" + idText(building.id);
}

// The first existing road of the flag that is one-way into it.
std::optional<std::int64_t> wrongWayRoad(const WorldState& state, const RoadNode& node) {
    for (const std::int64_t s : node.segments) {
        const RoadSegment* road = state.segments.find(s);
        if (road && road->oneWayFrom && *road->oneWayFrom != node.id) return s;
    }
    return std::nullopt;
}

// The reason with every "Waiting: " taken out and its first letter made upper case.
std::string waitingText(std::string reason) {
    constexpr std::string_view marker = "Waiting: ";
    for (auto at = reason.find(marker); at != std::string::npos; at = reason.find(marker))
        reason.erase(at, marker.size());
    return AsciiText::capitalFirst(std::move(reason));
}

} // namespace

namespace {

// Why a good lying at a flag does not move; its text is written into `text` when one is asked for.
// `nextHop(item, flag)` answers the road a good takes next.
template <class NextHop>
std::optional<StuckShipment::Cause> blockCause(const Simulation& sim, const Item& item, const RoadNode& node,
                                               std::string* text, NextHop&& nextHop) {
    const WorldState& state = sim.state;
    using Cause = StuckShipment::Cause;
    const Building* destination = item.destination ? state.buildings.find(*item.destination) : nullptr;
    if (!destination) {
        if (item.reason && item.reason->starts_with("Waiting:")) {
            if (text) *text = waitingText(*item.reason);
            return Cause::noWay();
        }
        return std::nullopt;
    }
    const auto target = [&] { return buildingLabel(*destination); };

    if (node.id == destination->flagNode) {
        std::optional<std::int64_t> firstRoad;
        for (const std::int64_t s : node.segments) {
            const RoadSegment* road = state.segments.find(s);
            if (!road) continue;
            if (!road->carriers.empty()) return std::nullopt;
            if (!firstRoad) firstRoad = s;
        }
        if (!firstRoad) {
            if (text) *text = "No road reaches this flag to carry it into " + target();
            return Cause::noCarrier(0);
        }
        if (text) *text = "No carrier on " + roadLabel(state, *firstRoad) + " to carry it into " + target();
        return Cause::noCarrier(*firstRoad);
    }

    const std::optional<std::int64_t> next = item.nextSegment ? item.nextSegment : nextHop(item, node.id);
    const RoadSegment* road = next ? state.segments.find(*next) : nullptr;
    if (!road) {
        if (text)
            *text = wrongWayRoad(state, node)
                        ? "One-way roads point the wrong way — no road leads on to " + target()
                        : "No road leads on from here to " + target();
        return Cause::noWay();
    }
    if (road->carriers.empty()) {
        const Building* home = sim.hall();
        const bool settlersFree = home && home->population > 0;
        if (text)
            *text = "No carrier on " + roadLabel(state, *next) + " — " +
                    (settlersFree ? "a carrier hasn't reached it yet" : "no free settlers in the hall");
        return Cause::noCarrier(*next);
    }
    const std::int64_t farID = road->other(node.id);
    const RoadNode* far = state.nodes.find(farID);
    if (!far || farID == destination->flagNode) return std::nullopt;
    if (static_cast<std::int64_t>(far->items.size()) + far->incoming < Logistics::nodeCapacity)
        return std::nullopt;
    const bool swap = std::any_of(far->items.begin(), far->items.end(), [&](std::int64_t id) {
        const Item* other = state.items.find(id);
        return other && !other->claimedBy && other->nextSegment == *next;
    });
    if (swap) return std::nullopt;
    if (text)
        *text = flagLabel(state, farID) + " ahead is full (" +
                idText(static_cast<std::int64_t>(far->items.size())) + "/" + idText(Logistics::nodeCapacity) +
                ") — nothing can be handed over there";
    return Cause::queueFull(farID);
}

// The realm's own answer to the road a good takes next.
auto realmHops(Simulation& sim) {
    return [&sim](const Item& item, std::int64_t flag) { return sim.nextHop(item, flag); };
}

// A reader's: the same answer from its RouteReader, the realm's router left alone.
auto readerHops(const Simulation& sim, RouteReader& routes) {
    return [&sim, &routes](const Item& item, std::int64_t flag) -> std::optional<std::int64_t> {
        if (!item.destination || *item.destination < 1) return std::nullopt;
        const Building* destination = sim.state.buildings.find(*item.destination);
        if (!destination || destination->flagNode == flag) return std::nullopt;
        return routes.nextSegment(sim, flag, destination->flagNode);
    };
}

template <class NextHop>
std::optional<std::pair<StuckShipment::Cause, std::string>>
blockerWith(const Simulation& sim, const Item& item, const RoadNode& node, NextHop&& hops) {
    std::string text;
    const std::optional<StuckShipment::Cause> cause = blockCause(sim, item, node, &text, hops);
    if (!cause) return std::nullopt;
    return std::pair{*cause, std::move(text)};
}

} // namespace

std::optional<std::pair<StuckShipment::Cause, std::string>>
blocker(const Simulation& sim, RouteReader& routes, const Item& item, const RoadNode& node) {
    return blockerWith(sim, item, node, readerHops(sim, routes));
}

std::vector<StuckShipment> waitingRoad(const Simulation& sim, RouteReader& routes, std::int64_t limit,
                                       std::int64_t minWait) {
    const WorldState& state = sim.state;
    std::vector<StuckShipment> found;
    for (const std::int64_t flag : state.nodes.ids()) {
        const RoadNode* node = state.nodes.find(flag);
        if (!node) continue;
        std::optional<StuckShipment> best;
        std::int64_t bestWait = -1;
        for (const std::int64_t id : node->items) {
            const Item* item = state.items.find(id);
            if (!item || item->claimedBy) continue;
            const std::int64_t waited = state.tick - item->sinceTick;
            if (waited < minWait || waited <= bestWait) continue;
            if (auto cause = blocker(sim, routes, *item, *node)) {
                best = StuckShipment{flag, id, item->good, waited, cause->first, std::move(cause->second)};
                bestWait = waited;
            }
        }
        if (best) found.push_back(std::move(*best));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const StuckShipment& x, const StuckShipment& y) { return x.waited > y.waited; });
    if (limit < static_cast<std::int64_t>(found.size()))
        found.resize(static_cast<std::size_t>(std::max<std::int64_t>(limit, 0)));
    return found;
}

namespace {

// Jam advice, with the lists it works in and the answer to the road a good takes next.
template <class NextHop>
std::optional<FlagJam>
flagJamWith(const Simulation& sim, std::int64_t flag, bool withTexts, std::vector<const Item*>& stuck,
            std::vector<std::pair<std::int64_t, std::int64_t>>& waitingFor, NextHop&& nextHop) {
    const WorldState& state = sim.state;
    const RoadNode* node = state.nodes.find(flag);
    if (!node) return std::nullopt;
    stuck.clear();
    for (const std::int64_t id : node->items) {
        const Item* item = state.items.find(id);
        if (item && !item->claimedBy && state.tick - item->sinceTick >= stuckAfterTicks)
            stuck.push_back(item);
    }
    if (stuck.empty()) return std::nullopt;

    const Item* oldest = *std::min_element(stuck.begin(), stuck.end(), [](const Item* x, const Item* y) {
        return x->sinceTick != y->sinceTick ? x->sinceTick < y->sinceTick : x->id < y->id;
    });
    std::string reason;
    if (const auto cause = blockCause(sim, *oldest, *node, withTexts ? &reason : nullptr, nextHop)) {
        FlagJam jam{flag, std::move(reason), std::nullopt, std::nullopt, std::nullopt};
        switch (cause->kind) {
        case StuckShipment::Cause::Kind::noCarrier:
            jam.link = FlagJam::Link::segment(cause->id);
            break;
        case StuckShipment::Cause::Kind::queueFull:
            jam.link = FlagJam::Link::node(cause->id);
            if (withTexts) jam.fixLabel = "Show " + flagLabel(state, cause->id);
            break;
        case StuckShipment::Cause::Kind::noWay:
            if (const auto road = wrongWayRoad(state, *node)) {
                jam.link = FlagJam::Link::segment(*road);
                if (withTexts) jam.fixLabel = "Let goods out along " + roadLabel(state, *road);
                jam.fix = FlagJam::CycleOneWay{*road};
            }
            break;
        }
        return jam;
    }

    if (static_cast<std::int64_t>(node->items.size()) < jamPile) return std::nullopt;
    // Road id → stuck goods bound for it, in the order the roads are first met.
    waitingFor.clear();
    for (const Item* item : stuck) {
        const std::optional<std::int64_t> next = item->nextSegment ? item->nextSegment : nextHop(*item, flag);
        if (!next) continue;
        const auto counted = std::find_if(waitingFor.begin(), waitingFor.end(),
                                          [&](const auto& r) { return r.first == *next; });
        if (counted != waitingFor.end())
            counted->second += 1;
        else
            waitingFor.emplace_back(*next, 1);
    }
    if (waitingFor.empty()) return std::nullopt;
    // The most goods; of equal counts, the lowest road id.
    const auto busiest =
        std::min_element(waitingFor.begin(), waitingFor.end(), [](const auto& x, const auto& y) {
            return x.second != y.second ? x.second > y.second : x.first < y.first;
        });
    const RoadSegment* road = state.segments.find(busiest->first);
    if (!road) return std::nullopt;

    FlagJam jam{flag, {}, FlagJam::Link::segment(road->id), std::nullopt, std::nullopt};
    const auto head = [&] {
        return idText(busiest->second) + " goods wait for " + roadLabel(state, road->id);
    };
    if (road->upgradeOrdered.value_or(false) || road->paver) {
        if (withTexts) jam.text = head() + " — its upgrade is ordered, waiting for a paver";
        return jam;
    }
    if (withTexts)
        jam.text =
            head() + " — more than its carrier" + (road->carriers.size() == 1 ? "" : "s") + " can manage";
    if (const auto next = om::next(road->level); road->canUpgrade() && next) {
        if (withTexts)
            jam.fixLabel =
                "Upgrade to " + std::string(name(*next)) + " (" + idText(road->upgradeStone()) + " stone)";
        jam.fix = FlagJam::OrderRoadUpgrade{road->id, true};
    } else if (!road->isWaterway() && road->tiles.size() >= 3) {
        if (withTexts) jam.fixLabel = "Add a waypost halfway (one more carrier)";
        jam.fix = FlagJam::Waypost{road->tiles[road->tiles.size() / 2]};
    }
    return jam;
}

} // namespace

std::optional<FlagJam> flagJam(Simulation& sim, std::int64_t flag, bool withTexts) {
    return flagJamWith(sim, flag, withTexts, sim.caches.stuckGoods, sim.caches.jamRoads, realmHops(sim));
}

std::optional<FlagJam> flagJam(const Simulation& sim, RouteReader& routes, std::int64_t flag) {
    std::vector<const Item*> stuck;
    std::vector<std::pair<std::int64_t, std::int64_t>> waitingFor;
    return flagJamWith(sim, flag, true, stuck, waitingFor, readerHops(sim, routes));
}

namespace {

// The flags holding more than 5 goods that `jammed` finds jammed, ascending.
template <class Jammed>
void jammedWith(const Simulation& sim, std::vector<std::int64_t>& into, Jammed&& jammed) {
    const WorldState& state = sim.state;
    into.clear();
    for (const std::int64_t flag : state.nodes.liveIds()) {
        const RoadNode* node = state.nodes.find(flag);
        if (node && node->items.size() > 5 && jammed(flag)) into.push_back(flag);
    }
}

} // namespace

void jammedFlags(Simulation& sim, std::vector<std::int64_t>& into) {
    jammedWith(sim, into, [&](std::int64_t flag) { return flagJam(sim, flag, false).has_value(); });
}

void jammedFlags(const Simulation& sim, RouteReader& routes, std::vector<std::int64_t>& into) {
    std::vector<const Item*> stuck;
    std::vector<std::pair<std::int64_t, std::int64_t>> waitingFor;
    jammedWith(sim, into, [&](std::int64_t flag) {
        return flagJamWith(sim, flag, false, stuck, waitingFor, readerHops(sim, routes)).has_value();
    });
}

std::vector<std::int64_t> jammedFlags(Simulation& sim) {
    std::vector<std::int64_t> jammed;
    jammedFlags(sim, jammed);
    return jammed;
}

} // namespace om::WaitingRoad
