// The messages of refused road edits.
#include "OstrelCore/Roads/RoadNetwork/RoadError.hpp"

namespace om {

std::string RoadError::description() const {
    switch (kind) {
    case Kind::blocked:
        return "Blocked at " + tile.description();
    case Kind::outsideTerritory:
        return "Outside your land at " + tile.description();
    case Kind::notRemovable:
    case Kind::waterway:
        return text;
    case Kind::tooShort:
        return "Road is too short";
    case Kind::notContiguous:
        return "Road tiles must touch";
    case Kind::duplicate:
        return "These wayposts are already connected";
    case Kind::busy:
        return "Goods are on the move here — try again in a moment";
    }
    return {};
}

bool operator==(const RoadError& a, const RoadError& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case RoadError::Kind::blocked:
    case RoadError::Kind::outsideTerritory:
        return a.tile == b.tile;
    case RoadError::Kind::notRemovable:
    case RoadError::Kind::waterway:
        return a.text == b.text;
    default:
        return true;
    }
}

} // namespace om
