// The inspector's name for the kind of a flag.
#include "OstrelCore/Roads/RoadNetwork/RoadNode.hpp"

namespace om {

std::string_view RoadNode::kindName() const {
    if (building) return "Building flag";
    if (segments.size() >= 3) return "Crossroads";
    if (segments.size() == 2) return "Waypost";
    return "Road end";
}

} // namespace om
