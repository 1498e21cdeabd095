// Mat4: the 4 × 4 float matrix of every transform, stored column after column as the GPU reads it;
// vectors are columns (matrix × vector), the world is right-handed and clip depth runs 0 to 1.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <array>

namespace om {

struct Mat4 {
    Float4 c0, c1, c2, c3;

    constexpr Mat4() = default;
    constexpr Mat4(Float4 a, Float4 b, Float4 c, Float4 d) : c0(a), c1(b), c2(c), c3(d) {}
    // The lanes of d on the diagonal, zero elsewhere.
    static constexpr Mat4 diagonal(Float4 d) {
        return {{d.x, 0, 0, 0}, {0, d.y, 0, 0}, {0, 0, d.z, 0}, {0, 0, 0, d.w}};
    }
    static const Mat4& identity();

    // Column 0 to 3 (any other index is a programming error).
    Float4& operator[](int column) { return column == 0 ? c0 : column == 1 ? c1 : column == 2 ? c2 : c3; }
    const Float4& operator[](int column) const {
        return column == 0 ? c0 : column == 1 ? c1 : column == 2 ? c2 : c3;
    }

    // The 16 floats in storage order: c0.x, c0.y, …, c3.w.
    std::array<float, 16> floats() const;
    Mat4 transposed() const;
    // By the cofactors of the adjugate; a singular matrix gives infinite or NaN elements.
    Mat4 inverse() const;

    static Mat4 translation(Float3 t);
    static Mat4 scale(Float3 s);
    static Mat4 rotationX(float angle);
    static Mat4 rotationY(float angle);
    static Mat4 rotationZ(float angle);
    // The axis is normalised first, without a zero guard.
    static Mat4 rotation(Float3 axis, float angle);
    // The same rotations from a sine and cosine the caller has computed (for callers that need
    // their own deterministic sine and cosine).
    static Mat4 rotationXSinCos(float s, float c);
    static Mat4 rotationYSinCos(float s, float c);
    static Mat4 rotationZSinCos(float s, float c);
    static Mat4 rotationSinCos(Float3 axis, float s, float c);
    // fovY is the full vertical field of view in radians; view depth −near maps to 0, −far to 1.
    static Mat4 perspective(float fovY, float aspect, float near, float far);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);
    static Mat4 lookAt(Float3 eye, Float3 target, Float3 up);

    friend constexpr bool operator==(const Mat4& a, const Mat4& b) {
        return a.c0 == b.c0 && a.c1 == b.c1 && a.c2 == b.c2 && a.c3 == b.c3;
    }
};

static_assert(sizeof(Mat4) == 64);

// c0·v.x + c1·v.y + c2·v.z + c3·v.w, summed in that order.
constexpr Float4 operator*(const Mat4& m, Float4 v) {
    return ((m.c0 * v.x + m.c1 * v.y) + m.c2 * v.z) + m.c3 * v.w;
}
// The product applies b first.
constexpr Mat4 operator*(const Mat4& a, const Mat4& b) { return {a * b.c0, a * b.c1, a * b.c2, a * b.c3}; }

// Sine, cosine, tangent and exponential of a float, evaluated in double and rounded once, so that the
// libraries of Linux and Windows agree on the float they give.
float sinf32(float x);
float cosf32(float x);
float tanf32(float x);
float expf32(float x);

} // namespace om
