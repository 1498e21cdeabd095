// ModelMath: the float constants and the deterministic float sine, cosine, arc tangent and arc cosine of
// the mesh kit, its rotations built on them, the normal transform and mix3.
#pragma once

#include "OstrelPlatform/Math/Mat4.hpp"

#include <cstdint>

namespace om::ModelMath {

// π as the mesh kit writes it: one step below the float nearest to pi (bits 0x40490FDA).
inline constexpr float pi = 3.1415925f;
// π as the float nearest to it (bits 0x40490FDB), as the realm scene turns and places its models.
inline constexpr float nearestPi = 3.1415927f;
// 2π: the float nearest to it (bits 0x40C90FDB).
inline constexpr float twoPi = 6.2831855f;
// The golden ratio of the icosphere (bits 0x3FCF1BBD).
inline constexpr float phi = 1.618034f;

// Float functions evaluated in double by the project's own maths and rounded once, so that every
// platform gives the same bits.
float sin(float x);
float cos(float x);
float atan2(float y, float x);
float acos(float x);
float asin(float x);
float tan(float x);
float pow(float x, float y);

// Rotations of Mat4 with the sine and cosine above.
Mat4 rotationX(float angle);
Mat4 rotationY(float angle);
Mat4 rotationZ(float angle);
Mat4 rotation(Float3 axis, float angle);

// The normal n under the upper 3×3 of m by its cofactor matrix, flipped under a mirroring transform,
// normalised; the translation column is not used.
Float3 transformNormal(const Mat4& m, Float3 n);

// a + (b − a) × t per component, computed as (b − a) × t + a.
inline Float3 mix3(Float3 a, Float3 b, float t) { return (b - a) * t + a; }

// The nearest integer, halves away from zero, and the integer part (towards zero). Sizes and counts are
// finite in the game; a NaN gives 0 and a value beyond ±2^31 the nearer of those bounds.
std::int64_t roundHalfAway(float x);
std::int64_t truncate(float x);

} // namespace om::ModelMath
