// PathWalk: moving a point along a list of waypoints by a given distance.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"

#include <cmath>
#include <cstdint>
#include <span>

namespace om {

// Moves `pos` toward the waypoints of `path` from `index` on, by at most `distance` world units; each
// point reached advances `index`. `heading` is shown every step the walker takes (from `pos` toward its
// next point) before it moves. An index outside the path leaves the point where it is.
template <class Heading>
void walkAlong(Vec2& pos, std::int64_t& index, std::span<const Vec2> path, double distance,
               Heading&& heading) {
    const auto points = static_cast<std::int64_t>(path.size());
    while (distance > 1e-9 && index >= 0 && index < points) {
        const Vec2 target = path[static_cast<std::size_t>(index)];
        const Vec2 d = target - pos;
        heading(d);
        const double dist = std::sqrt(d.x * d.x + d.y * d.y);
        if (distance >= dist) {
            pos = target;
            distance -= dist;
            index += 1;
        } else {
            pos = pos + d * (distance / dist);
            distance = 0;
        }
    }
}

} // namespace om
