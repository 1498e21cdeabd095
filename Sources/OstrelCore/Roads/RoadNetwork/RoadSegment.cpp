// The rules that follow from a road segment's level, direction and length.
#include "OstrelCore/Roads/RoadNetwork/RoadSegment.hpp"

#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"

namespace om {

double RoadSegment::speed() const {
    if (isWaterway()) return waterwaySpeed;
    const double base = om::speed(level);
    return isOneWay() ? base * oneWaySpeedFactor : base;
}

std::int64_t RoadSegment::carrierSlots() const {
    if (isWaterway()) return 1;
    return om::carrierSlots(level) + (isOneWay() ? 1 : 0);
}

bool RoadSegment::canUpgrade() const {
    if (isWaterway()) return false;
    switch (level) {
    case RoadLevel::trail:
    case RoadLevel::road:
        return true;
    case RoadLevel::paved:
        return length() <= Logistics::maxHighRoadLength;
    case RoadLevel::highRoad:
        return false;
    }
    return false;
}

std::int64_t RoadSegment::upgradeStone() const {
    const std::int64_t factor = upgradeStoneFactor(level);
    const auto count = static_cast<std::int64_t>(tiles.size());
    return count >= 2 ? factor * ((count + 1) / 3) : factor;
}

} // namespace om
