// Float2, Float3 and Float4: small value vectors of 32-bit floats with lane-wise arithmetic, and the
// OMath helpers on them. A Float3 takes 16 bytes (its fourth float is padding) as the GPU reads it.
#pragma once

#include <cmath>

namespace om {

struct Float2 {
    float x = 0, y = 0;

    constexpr Float2() = default;
    constexpr Float2(float x_, float y_) : x(x_), y(y_) {}

    friend constexpr bool operator==(Float2 a, Float2 b) { return a.x == b.x && a.y == b.y; }
};

struct alignas(16) Float3 {
    float x = 0, y = 0, z = 0;
    float padding = 0; // never read by any operation; kept zero so that records hash the same

    constexpr Float3() = default;
    constexpr Float3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    friend constexpr bool operator==(Float3 a, Float3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

struct alignas(16) Float4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Float4() = default;
    constexpr Float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Float4(Float3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr Float3 xyz() const { return {x, y, z}; }
    friend constexpr bool operator==(Float4 a, Float4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

static_assert(sizeof(Float2) == 8);
static_assert(sizeof(Float3) == 16 && alignof(Float3) == 16);
static_assert(sizeof(Float4) == 16 && alignof(Float4) == 16);

// Lane-wise operators, written once for the three widths.
#define OM_FLOAT_LANEWISE(T, OP)                                                                             \
    constexpr T operator OP(T a, T b) {                                                                      \
        return lanes(a, b, [](float p, float q) { return p OP q; });                                         \
    }                                                                                                        \
    constexpr T& operator OP##=(T& a, T b) { return a = a OP b; }

namespace detail {
template <class F>
constexpr Float2 lanes(Float2 a, Float2 b, F f) {
    return {f(a.x, b.x), f(a.y, b.y)};
}
template <class F>
constexpr Float3 lanes(Float3 a, Float3 b, F f) {
    return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z)};
}
template <class F>
constexpr Float4 lanes(Float4 a, Float4 b, F f) {
    return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z), f(a.w, b.w)};
}
} // namespace detail

using detail::lanes;
OM_FLOAT_LANEWISE(Float2, +)
OM_FLOAT_LANEWISE(Float2, -)
OM_FLOAT_LANEWISE(Float2, *)
OM_FLOAT_LANEWISE(Float2, /)
OM_FLOAT_LANEWISE(Float3, +)
OM_FLOAT_LANEWISE(Float3, -)
OM_FLOAT_LANEWISE(Float3, *)
OM_FLOAT_LANEWISE(Float3, /)
OM_FLOAT_LANEWISE(Float4, +)
OM_FLOAT_LANEWISE(Float4, -)
OM_FLOAT_LANEWISE(Float4, *)
OM_FLOAT_LANEWISE(Float4, /)
#undef OM_FLOAT_LANEWISE

constexpr Float2 operator*(Float2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Float3 operator*(Float3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Float4 operator*(Float4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Float2 operator*(float s, Float2 v) { return v * s; }
constexpr Float3 operator*(float s, Float3 v) { return v * s; }
constexpr Float4 operator*(float s, Float4 v) { return v * s; }
constexpr Float2 operator-(Float2 v) { return {-v.x, -v.y}; }
constexpr Float3 operator-(Float3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Float4 operator-(Float4 v) { return {-v.x, -v.y, -v.z, -v.w}; }

// Lane-wise minimum and maximum; a NaN lane gives way to a number.
inline Float2 min(Float2 a, Float2 b) {
    return lanes(a, b, [](float p, float q) { return std::fmin(p, q); });
}
inline Float3 min(Float3 a, Float3 b) {
    return lanes(a, b, [](float p, float q) { return std::fmin(p, q); });
}
inline Float4 min(Float4 a, Float4 b) {
    return lanes(a, b, [](float p, float q) { return std::fmin(p, q); });
}
inline Float2 max(Float2 a, Float2 b) {
    return lanes(a, b, [](float p, float q) { return std::fmax(p, q); });
}
inline Float3 max(Float3 a, Float3 b) {
    return lanes(a, b, [](float p, float q) { return std::fmax(p, q); });
}
inline Float4 max(Float4 a, Float4 b) {
    return lanes(a, b, [](float p, float q) { return std::fmax(p, q); });
}

// The vector helpers shared by the mesh kit, the scene and the renderers. Sums run in the order
// written, so every machine gets the same bits.
namespace OMath {

constexpr float dot(Float2 a, Float2 b) { return a.x * b.x + a.y * b.y; }
constexpr float dot(Float3 a, Float3 b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
constexpr float dot(Float4 a, Float4 b) { return ((a.x * b.x + a.y * b.y) + a.z * b.z) + a.w * b.w; }
constexpr Float3 cross(Float3 a, Float3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float lengthSquared(Float3 v) { return dot(v, v); }
inline float length(Float3 v) { return std::sqrt(dot(v, v)); }
inline float length(Float2 v) { return std::sqrt(dot(v, v)); }
inline float distance(Float3 a, Float3 b) { return length(a - b); }
inline float distance(Float2 a, Float2 b) { return length(a - b); }
// No zero guard: a zero vector gives NaN lanes.
inline Float3 normalize(Float3 v) {
    const float l = length(v);
    return {v.x / l, v.y / l, v.z / l};
}
inline Float2 normalize(Float2 v) {
    const float l = length(v);
    return {v.x / l, v.y / l};
}
constexpr float mix(float a, float b, float t) { return a + (b - a) * t; }
constexpr Float3 mix(Float3 a, Float3 b, float t) { return a + (b - a) * t; }
constexpr Float4 mix(Float4 a, Float4 b, float t) { return a + (b - a) * t; }
// The upper bound wins when lo > hi.
inline float clamp(float x, float lo, float hi) { return std::fmin(std::fmax(x, lo), hi); }
inline Float3 clamp(Float3 v, Float3 lo, Float3 hi) { return min(max(v, lo), hi); }
float smoothstep(float e0, float e1, float x);
inline Float3 abs(Float3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

} // namespace OMath
} // namespace om
