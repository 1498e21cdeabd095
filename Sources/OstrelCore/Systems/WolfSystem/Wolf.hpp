// Wolf: one wolf of a night's pack: where it is and walks, the settler it stalks, when it
// leaves and how long it rests after an attack.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

struct Wolf {
    std::int64_t id = 0;
    Vec2 pos;
    Vec2 prevPos;
    std::vector<Vec2> path;
    std::int64_t pathIndex = 0;
    std::optional<std::int64_t> target;     // worker id of the settler it stalks
    std::int64_t leaveTick = 0;             // it leaves at this tick
    std::optional<std::int64_t> pauseUntil; // chooses no target before this tick

    friend bool operator==(const Wolf&, const Wolf&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("id", &Wolf::id),
                            json::field("pos", &Wolf::pos),
                            json::field("prevPos", &Wolf::prevPos),
                            json::field("path", &Wolf::path),
                            json::field("pathIndex", &Wolf::pathIndex),
                            json::field("target", &Wolf::target),
                            json::field("leaveTick", &Wolf::leaveTick),
                            json::field("pauseUntil", &Wolf::pauseUntil)};
    }
};

} // namespace om
