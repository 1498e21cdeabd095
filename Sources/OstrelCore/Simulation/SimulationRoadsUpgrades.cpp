// One-way roads and road upgrades: a road's direction, upgrade orders, the realm's limit for roads
// that pavers raise on their own, and raising a road one level.
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om {

namespace {

// Traffic from which pavers raise a road without an order.
constexpr double autoPaveTraffic = 5.0;

} // namespace

void Simulation::setOneWay(std::int64_t segmentID, std::optional<std::int64_t> from) {
    RoadSegment* road = state.segments.find(segmentID);
    if (!road) return;
    if (from && *from != road->a && *from != road->b) return;
    road->oneWayFrom = from;
    topologyChanged();
}

void Simulation::cycleOneWay(std::int64_t segmentID) {
    RoadSegment* road = state.segments.find(segmentID);
    if (!road) return;
    if (!road->oneWayFrom)
        road->oneWayFrom = road->a;
    else if (*road->oneWayFrom == road->a)
        road->oneWayFrom = road->b;
    else
        road->oneWayFrom.reset();
    topologyChanged();
}

void Simulation::orderRoadUpgrade(std::int64_t segmentID, bool on) {
    RoadSegment* road = state.segments.find(segmentID);
    if (!road) return;
    if (!on)
        road->upgradeOrdered.reset();
    else if (road->canUpgrade())
        road->upgradeOrdered = true;
}

void Simulation::setAutoPave(RoadLevel level) {
    state.autoPaveUpTo = level == RoadLevel::road ? std::nullopt : std::optional<RoadLevel>(level);
}

RoadLevel Simulation::autoPaveUpTo() const { return state.autoPaveUpTo.value_or(RoadLevel::road); }

bool Simulation::pavesOnItsOwn(const RoadSegment& segment, std::optional<RoadLevel> upTo) const {
    if (!segment.canUpgrade()) return false;
    const auto next = om::next(segment.level);
    if (!next) return false;
    const RoadLevel limit = upTo.value_or(autoPaveUpTo());
    if (rawValue(*next) > rawValue(limit)) return false;
    return segment.traffic >= autoPaveTraffic;
}

void Simulation::upgradeSegment(std::int64_t segmentID) {
    RoadSegment* road = state.segments.find(segmentID);
    if (!road || !road->canUpgrade() || road->level == RoadLevel::highRoad) return;
    road->level = *om::next(road->level);
    topologyChanged();
}

} // namespace om
