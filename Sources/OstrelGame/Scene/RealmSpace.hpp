// RealmSpace: map positions placed in the three-dimensional world. A map point (x, y) becomes the world
// point (x, height + lift, y); the scene, the camera's ground and the picking all use this rule.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

namespace om {

struct Terrain;

namespace RealmSpace {

// World height per unit of terrain elevation.
inline constexpr float heightScale = 0.6f;

// The ground height at the map point (x, z): the elevation raised to at least −0.05, times 0.6.
float height(const Terrain& terrain, float x, float z);
// The world point of a map point, its elevation sampled at the float-rounded position.
Float3 point(const Terrain& terrain, const Vec2& p, float lift = 0);

} // namespace RealmSpace
} // namespace om
