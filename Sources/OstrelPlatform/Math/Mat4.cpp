// The matrix constructors, transpose and inverse, in the order of operations the renderers and the
// mesh kit rely on.
#include "OstrelPlatform/Math/Mat4.hpp"

#include <cmath>

namespace om {

float sinf32(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cosf32(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float tanf32(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
float expf32(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }

const Mat4& Mat4::identity() {
    static const Mat4 m = diagonal({1, 1, 1, 1});
    return m;
}

std::array<float, 16> Mat4::floats() const {
    return {c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w};
}

Mat4 Mat4::transposed() const {
    return {{c0.x, c1.x, c2.x, c3.x},
            {c0.y, c1.y, c2.y, c3.y},
            {c0.z, c1.z, c2.z, c3.z},
            {c0.w, c1.w, c2.w, c3.w}};
}

Mat4 Mat4::inverse() const {
    const std::array<float, 16> m = floats();
    std::array<float, 16> inv;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    const float r = 1.0f / det;
    for (float& v : inv)
        v = v * r;
    return {{inv[0], inv[1], inv[2], inv[3]},
            {inv[4], inv[5], inv[6], inv[7]},
            {inv[8], inv[9], inv[10], inv[11]},
            {inv[12], inv[13], inv[14], inv[15]}};
}

Mat4 Mat4::translation(Float3 t) { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {t.x, t.y, t.z, 1}}; }

Mat4 Mat4::scale(Float3 s) { return diagonal({s.x, s.y, s.z, 1}); }

Mat4 Mat4::rotationX(float angle) { return rotationXSinCos(sinf32(angle), cosf32(angle)); }
Mat4 Mat4::rotationY(float angle) { return rotationYSinCos(sinf32(angle), cosf32(angle)); }
Mat4 Mat4::rotationZ(float angle) { return rotationZSinCos(sinf32(angle), cosf32(angle)); }
Mat4 Mat4::rotation(Float3 axis, float angle) { return rotationSinCos(axis, sinf32(angle), cosf32(angle)); }

Mat4 Mat4::rotationXSinCos(float s, float c) {
    return {{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}};
}

Mat4 Mat4::rotationYSinCos(float s, float c) {
    return {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}};
}

Mat4 Mat4::rotationZSinCos(float s, float c) {
    return {{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
}

Mat4 Mat4::rotationSinCos(Float3 axis, float s, float c) {
    const Float3 a = OMath::normalize(axis);
    const float x = a.x, y = a.y, z = a.z;
    const float k = 1 - c;
    return {{c + x * x * k, x * y * k + z * s, x * z * k - y * s, 0},
            {x * y * k - z * s, c + y * y * k, y * z * k + x * s, 0},
            {x * z * k + y * s, y * z * k - x * s, c + z * z * k, 0},
            {0, 0, 0, 1}};
}

Mat4 Mat4::perspective(float fovY, float aspect, float near, float far) {
    const float f = 1 / tanf32(fovY * 0.5f);
    const float depth = far / (near - far);
    return {{f / aspect, 0, 0, 0}, {0, f, 0, 0}, {0, 0, depth, -1}, {0, 0, near * depth, 0}};
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float near, float far) {
    const float q = 1 / (near - far);
    return {{2 / (right - left), 0, 0, 0},
            {0, 2 / (top - bottom), 0, 0},
            {0, 0, q, 0},
            {(left + right) / (left - right), (bottom + top) / (bottom - top), q * near, 1}};
}

Mat4 Mat4::lookAt(Float3 eye, Float3 target, Float3 up) {
    const Float3 f = OMath::normalize(target - eye);
    const Float3 s = OMath::normalize(OMath::cross(f, up));
    const Float3 u = OMath::cross(s, f);
    return {{s.x, u.x, -f.x, 0},
            {s.y, u.y, -f.y, 0},
            {s.z, u.z, -f.z, 0},
            {-OMath::dot(s, eye), -OMath::dot(u, eye), OMath::dot(f, eye), 1}};
}

} // namespace om
