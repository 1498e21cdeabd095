// The scout's goal: along a ray from the hall toward the middle of the map, turned further each trip,
// the farthest explored tile a soldier can stand on within reach beyond the last own-land point.
#include "OstrelCore/Core/Math/DetMath.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace om::RivalBrain {
namespace {

// Straight on, then alternately about 20 and 40 degrees to either side.
constexpr std::array<double, 5> scoutingAngles{0.0, 0.35, -0.35, 0.7, -0.7};
// The walk along the ray ends this far from the hall, at most after this many steps.
constexpr double walkLimit = 60.0;
constexpr std::int64_t walkSteps = 60;
constexpr double reachFloor = 3.0;
constexpr double reachStep = 2.0;

} // namespace

std::optional<Tile> scoutTarget(const RivalHand& hand, std::int64_t trip, double reach) {
    const std::optional<Tile> hall = hand.hallTile();
    if (!hall) return std::nullopt;
    const Vec2 c = hall->center();
    const double ax = static_cast<double>(hand.mapWidth()) * 0.5 - c.x;
    const double ay = static_cast<double>(hand.mapHeight()) * 0.5 - c.y;
    const double angle = scoutingAngles[static_cast<std::size_t>((trip % 5 + 5) % 5)];
    const double cosA = DetMath::cos(angle);
    const double sinA = DetMath::sin(angle);
    const Vec2 v{ax * cosA - ay * sinA, ax * sinA + ay * cosA};
    const double length = std::max(v.length(), 1.0);
    const Vec2 d{v.x / length, v.y / length};
    // The step count also bounds the walk when the hall sits at the map's middle and the ray is still.
    Vec2 border = c;
    for (std::int64_t k = 1; k <= walkSteps; ++k) {
        const Vec2 next = c + d * static_cast<double>(k);
        if (!hand.isOwned(next.tile()) || (c + d * static_cast<double>(k - 1)).distance(c) >= walkLimit)
            break;
        border = next;
    }
    for (double r = reach; r > reachFloor; r -= reachStep) {
        const Tile t = (border + d * r).tile();
        if (hand.isExplored(t) && hand.canStand(t)) return t;
    }
    return std::nullopt;
}

} // namespace om::RivalBrain
