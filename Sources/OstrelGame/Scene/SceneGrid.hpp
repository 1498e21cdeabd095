// The scene's small map helpers: the visible tile rectangle, tile tests against the local map and its
// explored grid, a float-to-integer conversion that no NaN or infinity can upset, and the standard
// instance records.
#pragma once

#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Simulation/WorldState.hpp"
#include "OstrelPlatform/Math/Mat4.hpp"
#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace om::SceneGrid {

// The clip height of an instance that is not clipped.
inline constexpr float noClip = 1000000;
inline constexpr Float4 white{1, 1, 1, 1};
inline constexpr Float4 plainParams{0, noClip, 0, 0};

inline DrawInstance instance(const Mat4& model, Float4 tint = white) { return {model, tint, plainParams}; }

// The tiles a frame draws, inclusive on every side.
struct Bounds {
    std::int64_t minX = 0, minY = 0, maxX = -1, maxY = -1;

    bool empty() const { return maxX < minX || maxY < minY; }
    bool contains(const Tile& t) const { return t.x >= minX && t.x <= maxX && t.y >= minY && t.y <= maxY; }
    // Within the rectangle widened by pad tiles on every side.
    bool near(const Tile& t, std::int64_t pad) const {
        return t.x >= minX - pad && t.x <= maxX + pad && t.y >= minY - pad && t.y <= maxY + pad;
    }
};

// A float as a whole number, truncated towards zero: NaN counts as 0 and anything beyond ±2^40 as that
// bound, so a broken coordinate never reaches an undefined conversion.
inline std::int64_t truncated(double v) {
    constexpr double limit = 1099511627776.0;
    if (std::isnan(v)) return 0;
    if (v > limit) return static_cast<std::int64_t>(limit);
    if (v < -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(v);
}

// The tile holding a map point; a point that is not a finite number lies on no tile.
inline std::optional<Tile> tileAt(const Vec2& p) {
    constexpr double limit = 1.0e9;
    if (!(std::fabs(p.x) < limit) || !(std::fabs(p.y) < limit)) return std::nullopt;
    return p.tile();
}

inline bool onMap(const WorldState& s, const Tile& t) { return s.terrain.contains(t); }

inline std::size_t indexOf(const WorldState& s, const Tile& t) {
    return static_cast<std::size_t>(t.y * s.terrain.width + t.x);
}

inline bool bitAt(const std::vector<bool>& bits, std::size_t i) { return i < bits.size() && bits[i]; }

// Whether a per-tile id grid names something at list index i.
inline bool holds(const std::vector<std::int32_t>& grid, std::size_t i) {
    return i < grid.size() && grid[i] != 0;
}

// Explored by the realm: off the map never; everything when the realm keeps no explored grid.
inline bool explored(const WorldState& s, const Tile& t) {
    if (!onMap(s, t)) return false;
    return s.explored.empty() || bitAt(s.explored, indexOf(s, t));
}

// Whether another realm is drawn as the local one is (its buildings in their own colours, its flags with
// their lights and goods): a realm a player plays, such as the partner of a shared match. Realms the
// computer plays are drawn plainer, in their realm's colour.
inline bool drawnInFull(const WorldState& realm) { return realm.realm && !realm.realm->isAI; }

// A facing's turn about the vertical axis: raw × π/3, worked out in double precision.
inline float facingYaw(Facing f) {
    return static_cast<float>(static_cast<double>(rawValue(f)) * std::numbers::pi / 3);
}

// atan2 in double precision, rounded once, so every platform's library gives the same float.
inline float atan2f32(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// Where a moving thing is drawn between its last two tick positions.
inline Vec2 between(const Vec2& prev, const Vec2& pos, double alpha) { return prev + (pos - prev) * alpha; }

// The yaw that turns a model's +x towards the motion d of a map point (the map's y is the world's z).
inline float motionYaw(const Vec2& d) { return atan2f32(-static_cast<float>(d.y), static_cast<float>(d.x)); }

} // namespace om::SceneGrid
