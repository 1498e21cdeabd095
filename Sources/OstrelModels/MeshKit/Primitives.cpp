// The solid primitives: the bevelled box, cylinder, beam, faceted cone and conifer skirt.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace om {

namespace {

using ModelMath::pi;

constexpr int boxFaces[6][4] = {{4, 5, 7, 6}, {1, 0, 2, 3}, {5, 1, 3, 7},
                                {0, 4, 6, 2}, {6, 7, 3, 2}, {0, 1, 5, 4}};
constexpr Float3 boxFaceNormals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
constexpr float boxFaceShades[6] = {1, 1, 1, 1, 1.03f, 0.8f};

struct BevelStrip {
    int a, b;
    Float3 p, q;
};
constexpr BevelStrip bevelStrips[12] = {
    {4, 5, {0, 0, 1}, {0, -1, 0}}, {6, 7, {0, 1, 0}, {0, 0, 1}},   {0, 1, {0, -1, 0}, {0, 0, -1}},
    {2, 3, {0, 0, -1}, {0, 1, 0}}, {5, 7, {0, 0, 1}, {1, 0, 0}},   {4, 6, {-1, 0, 0}, {0, 0, 1}},
    {1, 3, {1, 0, 0}, {0, 0, -1}}, {0, 2, {0, 0, -1}, {-1, 0, 0}}, {5, 1, {1, 0, 0}, {0, -1, 0}},
    {7, 3, {0, 1, 0}, {1, 0, 0}},  {4, 0, {0, -1, 0}, {-1, 0, 0}}, {6, 2, {-1, 0, 0}, {0, 1, 0}},
};

constexpr float sign(int k, int bit) { return (k >> bit) & 1 ? 1.0f : -1.0f; }

} // namespace

void MeshBuilder::box(Float3 center, Float3 size, float bevel, float jitter) {
    const float hx = 0.5f * size.x, hy = 0.5f * size.y, hz = 0.5f * size.z;
    const float b = std::min(bevel, 0.45f * std::min(std::min(hz, hy), hx));
    Float3 corners[8];
    for (int k = 0; k < 8; ++k) {
        const float sx = sign(k, 0), sy = sign(k, 1), sz = sign(k, 2);
        if (jitter > 0) {
            const float jx = rand(-jitter, jitter);
            const float jy = sy > 0 ? rand(-jitter, jitter) : 0;
            const float jz = rand(-jitter, jitter);
            corners[k] = {center.x + sx * (hx + jx), sy > 0 ? center.y + (hy + jy) : center.y - hy,
                          center.z + sz * (hz + jz)};
        } else {
            corners[k] = {center.x + sx * hx, center.y + sy * hy, center.z + sz * hz};
        }
    }
    const Float3 c = tint();
    const auto inset = [&](int k, Float3 n) {
        return corners[k] - Float3(sign(k, 0) * b * (1 - std::fabs(n.x)),
                                   sign(k, 1) * b * (1 - std::fabs(n.y)),
                                   sign(k, 2) * b * (1 - std::fabs(n.z)));
    };
    for (int f = 0; f < 6; ++f) {
        const Float3 n = boxFaceNormals[f];
        poly({inset(boxFaces[f][0], n), inset(boxFaces[f][1], n), inset(boxFaces[f][2], n),
              inset(boxFaces[f][3], n)},
             c * boxFaceShades[f]);
    }
    if (!(b > 0.0005f)) return;
    for (const BevelStrip& e : bevelStrips) {
        const Float3 a1 = inset(e.a, e.p), b1 = inset(e.b, e.p), a2 = inset(e.a, e.q), b2 = inset(e.b, e.q);
        const Float3 n = OMath::normalize(e.p + e.q);
        const Float3 col = c * (n.y > 0.3f ? 1.12f : 1.04f);
        const auto s = static_cast<std::uint32_t>(vertices.size());
        vertex(a1, n, col);
        vertex(b1, n, col);
        vertex(b2, n, col);
        vertex(a2, n, col);
        if (OMath::dot(OMath::cross(b1 - a1, a2 - a1), n) > 0)
            indices.insert(indices.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
        else
            indices.insert(indices.end(), {s, s + 2, s + 1, s, s + 3, s + 2});
    }
}

void MeshBuilder::cylinder(Float3 base, float radius, float height, int segments,
                           std::optional<float> topRadius, bool caps, float wobble) {
    const float rt = topRadius.value_or(radius);
    assert(segments >= 0);
    const int n = std::max(segments, 0);
    std::vector<float> angle(n);
    std::vector<Float3> bottom(n), top(n);
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2 * pi;
        const float k = wobble > 0 ? 1 + rand(-wobble, wobble) : 1;
        const float ca = ModelMath::cos(a), sa = ModelMath::sin(a);
        angle[i] = a;
        bottom[i] = {base.x + ca * radius * k, base.y, base.z + sa * radius * k};
        top[i] = {base.x + ca * rt * k, base.y + height, base.z + sa * rt * k};
    }
    const Float3 c = tint();
    const float slope = (radius - rt) / std::max(0.001f, height);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Float3 ni = OMath::normalize({ModelMath::cos(angle[i]), slope, ModelMath::sin(angle[i])});
        const Float3 nj = OMath::normalize({ModelMath::cos(angle[j]), slope, ModelMath::sin(angle[j])});
        const float f = 1 + 0.5f * rand(-variation, variation);
        const Float3 col = c * f;
        const auto q = static_cast<std::uint32_t>(vertices.size());
        vertex(bottom[i], ni, col);
        vertex(bottom[j], nj, col);
        vertex(top[j], nj, col);
        vertex(top[i], ni, col);
        indices.insert(indices.end(), {q, q + 2, q + 1, q, q + 3, q + 2});
    }
    if (!caps) return;
    std::reverse(top.begin(), top.end());
    if (rt == 0) {
        // The top ring collapses to a point; its cap has no area and gets the upward normal.
        if (n >= 3) polyWithNormal(top, {0, 1, 0}, c * 1.08f);
    } else {
        poly(top, c * 1.08f);
        poly(bottom, c * 0.8f);
    }
}

void MeshBuilder::beam(Float3 a, Float3 b, float radius, int segments, std::optional<float> topRadius) {
    const Float3 d = b - a;
    const float len = OMath::length(d);
    if (len <= 0.00001f) return;
    const Float3 u{d.x / len, d.y / len, d.z / len};
    const Float3 axis{u.z, 0, -u.x};
    const float angle = ModelMath::acos(OMath::clamp(OMath::dot({0, 1, 0}, u), -1, 1));
    Mat4 r = Mat4::identity();
    if (OMath::length(axis) < 0.00001f) {
        if (u.y < 0) r = ModelMath::rotationX(pi);
    } else {
        r = ModelMath::rotation(axis, angle);
    }
    with(Mat4::translation(a) * r, [&] { cylinder({0, 0, 0}, radius, len, segments, topRadius, true, 0); });
}

void MeshBuilder::cone(Float3 base, float radius, float height, int segments, float wobble, float droop) {
    assert(segments >= 0);
    const int n = std::max(segments, 0);
    const Float3 c = tint();
    const float lx = rand(-wobble, wobble);
    const float lz = rand(-wobble, wobble);
    const Float3 apex{base.x + lx * radius * 0.3f, base.y + height, base.z + lz * radius * 0.3f};
    std::vector<Float3> rim(n);
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2 * pi + rand(-0.1f, 0.1f);
        const float k = rand(-wobble, wobble);
        const float q = rand(0.5f, 1);
        rim[i] = {base.x + (1 + k) * radius * ModelMath::cos(a), base.y - q * droop,
                  base.z + (1 + k) * radius * ModelMath::sin(a)};
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Float3 normal = OMath::normalize(OMath::cross(rim[j] - apex, rim[i] - apex));
        const float f = 1 + rand(-variation, variation);
        const auto q = static_cast<std::uint32_t>(vertices.size());
        vertex(rim[i], normal, c * f * 0.92f, 0.8f * ao);
        vertex(rim[j], normal, c * f * 0.92f, 0.8f * ao);
        vertex(apex, normal, c * f * 1.1f);
        indices.insert(indices.end(), {q, q + 2, q + 1});
    }
    poly(rim, c * 0.6f);
}

void MeshBuilder::skirt(Float3 base, float radius, float height, int spikes, float droop) {
    assert(spikes >= 0);
    const int m = 2 * std::max(spikes, 0);
    const float r = radius, h = height, d = droop;
    const Float3 c = tint();
    const float jx = rand(-0.02f, 0.02f);
    const float jz = rand(-0.02f, 0.02f);
    const Float3 apex{base.x + jx, base.y + h, base.z + jz};
    const float phase = rand(0, 6.28f);
    std::vector<Float3> middle(m), rim(m);
    for (int i = 0; i < m; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(m) * 2 * pi + phase;
        const float g = i % 2 == 0 ? 1 : 0.72f;
        const float k = 1 + rand(-0.08f, 0.08f);
        const float rr = r * g * k;
        const float ca = ModelMath::cos(a), sa = ModelMath::sin(a);
        middle[i] = {base.x + ca * rr * 0.55f, base.y + 0.42f * h, base.z + sa * rr * 0.55f};
        const float q = rand(0.7f, 1.1f);
        rim[i] = {base.x + ca * rr, base.y - d * g * q, base.z + sa * rr};
    }
    const std::uint32_t apexIndex = vertex(apex, {0, 1, 0}, c * 1.12f);
    const auto mid0 = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < m; ++i)
        vertex(middle[i], OMath::normalize({middle[i].x - base.x, 0.9f * r, middle[i].z - base.z}),
               c * (1.02f + rand(-variation, variation)));
    const auto rim0 = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < m; ++i) {
        const Float3 nn = OMath::normalize({rim[i].x - base.x, 0.9f * r, rim[i].z - base.z});
        vertex(rim[i], {nn.x, 0.6f * nn.y, nn.z}, c * (0.86f + rand(-variation, variation)), 0.75f * ao);
    }
    for (int i = 0; i < m; ++i) {
        const auto mi = mid0 + static_cast<std::uint32_t>(i),
                   mj = mid0 + static_cast<std::uint32_t>((i + 1) % m);
        const auto si = rim0 + static_cast<std::uint32_t>(i),
                   sj = rim0 + static_cast<std::uint32_t>((i + 1) % m);
        indices.insert(indices.end(), {apexIndex, mj, mi, mi, mj, sj, mi, sj, si});
    }
    const std::uint32_t under = vertex({base.x, base.y - 0.3f * d, base.z}, {0, -1, 0}, c * 0.5f, 0.4f);
    for (int i = 0; i < m; ++i)
        indices.insert(indices.end(), {under, rim0 + static_cast<std::uint32_t>(i),
                                       rim0 + static_cast<std::uint32_t>((i + 1) % m)});
}

} // namespace om
