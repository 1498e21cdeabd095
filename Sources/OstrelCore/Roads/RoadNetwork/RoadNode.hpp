// RoadNode: a flag of the road network, the end of one or more road segments, where goods wait
// to be carried on.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace om {

struct RoadNode {
    std::int64_t id = 0;
    Tile tile;
    std::vector<std::int64_t> segments;   // ids of the segments ending here, in the order attached
    std::optional<std::int64_t> building; // the building whose flag this is; none for a free flag
    std::vector<std::int64_t> items;      // ids of the goods lying here
    std::int64_t incoming = 0;            // goods reserved to arrive here
    std::optional<bool> removalPending;   // true while a removal waits for the goods to leave
    std::int64_t createdTick = 0;

    // The flag's kind as the inspector shows it: "Building flag", "Crossroads", "Waypost" or "Road end".
    std::string_view kindName() const;

    friend bool operator==(const RoadNode&, const RoadNode&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("id", &RoadNode::id),
                            json::field("tile", &RoadNode::tile),
                            json::field("segments", &RoadNode::segments),
                            json::field("building", &RoadNode::building),
                            json::field("items", &RoadNode::items),
                            json::field("incoming", &RoadNode::incoming),
                            json::field("removalPending", &RoadNode::removalPending),
                            json::field("createdTick", &RoadNode::createdTick)};
    }
};

} // namespace om
