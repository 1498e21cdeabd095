// The carrier's choice of the next good to fetch from the two end flags of its road.
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"

#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Simulation/InputRoom.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <limits>

namespace om::CarrierSystem {

namespace {

constexpr std::int64_t priorityWeight = 1000;
constexpr double waitCap = 999.0;

// Whether this road is the first road of the flag, in list order, that has a carrier: only its
// carriers take goods into the flag's building.
bool carriesIntoBuilding(const Simulation& sim, const RoadNode& flag, std::int64_t segment) {
    for (const std::int64_t s : flag.segments) {
        const RoadSegment* road = sim.state.segments.find(s);
        if (road && !road->carriers.empty()) return s == segment;
    }
    return false;
}

} // namespace

std::optional<std::int64_t> returnLoad(const Simulation& sim, const RoadNode& flag, std::int64_t segment) {
    for (const std::int64_t id : flag.items) {
        const Item* item = sim.state.items.find(id);
        if (item && item->nextSegment == segment && !item->claimedBy) return id;
    }
    return std::nullopt;
}

bool isFull(const RoadNode& flag) {
    return static_cast<std::int64_t>(flag.items.size()) + flag.incoming >= Logistics::nodeCapacity;
}

bool holdsItsFill(const RoadNode& flag) {
    return static_cast<std::int64_t>(flag.items.size()) >= Logistics::nodeCapacity;
}

bool isFullFor(const Simulation& sim, const RoadNode& flag, std::int64_t segment) {
    const std::int64_t taken = static_cast<std::int64_t>(flag.items.size()) + flag.incoming;
    if (taken >= Logistics::nodeCapacity) return true;
    if (taken < Logistics::nodeCapacity - 1) return false;
    for (const std::int64_t s : flag.segments) {
        if (s == segment) continue;
        const RoadSegment* road = sim.state.segments.find(s);
        const RoadNode* beyond = road ? sim.state.nodes.find(road->other(flag.id)) : nullptr;
        if (beyond && static_cast<std::int64_t>(beyond->items.size()) > Logistics::nodeCapacity) return true;
    }
    return false;
}

std::optional<Task> findTask(Simulation& sim, const RoadSegment& segment, std::int64_t, Vec2 near,
                             std::optional<std::int64_t> only) {
    const WorldState& state = sim.state;
    std::optional<Task> best;
    std::int64_t bestScore = std::numeric_limits<std::int64_t>::min();
    double bestDistance = std::numeric_limits<double>::infinity();

    for (const std::int64_t f : {segment.a, segment.b}) {
        if (only && *only != f) continue;
        const RoadNode* flag = state.nodes.find(f);
        const std::int64_t g = segment.other(f);
        const RoadNode* opposite = state.nodes.find(g);
        if (!flag || !opposite || flag->items.empty()) continue;
        const double d = near.distance(flag->tile.center());

        for (const std::int64_t id : flag->items) {
            const Item* item = state.items.find(id);
            if (!item || item->claimedBy) continue;
            const Building* destination =
                item->destination ? state.buildings.find(*item->destination) : nullptr;
            if (destination && destination->flagNode == f) {
                if (!sim.hasInputRoom(*item, *destination)) continue;
                if (!carriesIntoBuilding(sim, *flag, segment.id)) continue;
            } else {
                if (!segment.allows(f)) continue;
                if (opposite->removalPending.value_or(false)) continue;
                if (item->nextSegment != segment.id) continue;
                const bool goesIn =
                    destination && destination->flagNode == g && hasRoomToBringIn(sim, *item, *destination);
                if (!goesIn && isFullFor(sim, *opposite, segment.id) &&
                    !returnLoad(sim, *opposite, segment.id))
                    continue;
            }
            const auto wait = static_cast<std::int64_t>(
                std::min(static_cast<double>(state.tick - item->sinceTick), waitCap));
            const std::int64_t key = item->priorityScore * priorityWeight + wait;
            if (key > bestScore || (key == bestScore && d < bestDistance)) {
                best = Task{f, id};
                bestScore = key;
                bestDistance = d;
            }
        }
    }
    return best;
}

} // namespace om::CarrierSystem
