// Delivery and work priorities, the storage stance of a building toward each good, and the counts of
// its store that the storage panel shows.
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om {

void Simulation::setPriority(std::int64_t id, BuildingPriority priority) {
    state.buildings.modify(id, [&](Building& b) { b.priority = priority; });
}

std::optional<std::string> Simulation::setWorkPriority(EntityRef thing, WorkPriority priority) {
    const std::optional<WorkPriority> stored =
        priority == WorkPriority::normal ? std::nullopt : std::optional<WorkPriority>(priority);
    switch (thing.kind) {
    case EntityRef::Kind::building:
        if (!state.buildings.modify(thing.id, [&](Building& b) { b.workPrioritySetting = stored; }))
            return "That building is gone";
        return std::nullopt;
    case EntityRef::Kind::segment:
        if (!state.segments.modify(thing.id, [&](RoadSegment& s) { s.workPrioritySetting = stored; }))
            return "That road is gone";
        return std::nullopt;
    default:
        return "Only buildings and roads have a work priority";
    }
}

void Simulation::setGlobalPriority(PriorityCategory category, PriorityLevel level) {
    state.priorities[std::string(caseName(category))] = level;
}

void Simulation::setPolicy(std::int64_t id, Good good, StoragePolicy policy) {
    state.buildings.modify(id, [&](Building& b) { b.policies[std::string(caseName(good))] = policy; });
}

void Simulation::setAccepts(std::int64_t id, Good good, bool accepts) {
    const Building* b = state.buildings.find(id);
    if (!b) return;
    if (!accepts)
        setPolicy(id, good, StoragePolicy::reject);
    else if (b->policy(good) == StoragePolicy::reject)
        setPolicy(id, good, StoragePolicy::accept);
}

std::array<Simulation::StockCount, enumCount<Good>> Simulation::stockOverview(std::int64_t id) const {
    std::array<StockCount, enumCount<Good>> counts{};
    const Building* b = state.buildings.find(id);
    if (!b) return counts;
    for (const std::int64_t item : b->storage)
        if (const Item* it = state.items.find(item)) ++counts[enumIndex(it->good)].stored;
    for (const std::int64_t item : b->incoming)
        if (const Item* it = state.items.find(item)) ++counts[enumIndex(it->good)].incoming;
    return counts;
}

} // namespace om
