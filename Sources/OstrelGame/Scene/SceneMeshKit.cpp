#include "OstrelGame/Scene/SceneMeshKit.hpp"

#include "OstrelModels/MeshKit/ModelMath.hpp"
#include "OstrelPlatform/Math/Mat4.hpp"

#include <initializer_list>

namespace om {

namespace {

Float4 blend(Float4 a, Float4 b, float t) { return OMath::mix(a, b, t); }

} // namespace

Float3 MeshKit::faceNormal(Float3 a, Float3 b, Float3 c, std::optional<Float3> toward) {
    const Float3 n = OMath::cross(b - a, c - a);
    if (OMath::length(n) <= 1e-8f) return {0, 1, 0};
    const Float3 u = OMath::normalize(n);
    const Float3 ref = toward ? *toward : Float3{0, 1, 0};
    return OMath::dot(u, ref) < 0 ? -u : u;
}

void MeshKit::vertex(Float3 p, Float3 n, Float4 color, float ao) {
    vertices.push_back({p, n, color, {ao, sway, emissive, material}});
}

void MeshKit::quadIndices(std::uint32_t b) {
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(b + i);
}

void MeshKit::quad(Float3 a, Float3 b, Float3 c, Float3 d, Float4 color, std::optional<Float3> normal,
                   float ao, std::optional<Float3> toward) {
    const Float3 n = normal ? *normal : faceNormal(a, b, c, toward);
    const std::uint32_t b0 = base();
    for (const Float3& p : {a, b, c, d})
        vertex(p, n, color, ao);
    quadIndices(b0);
}

void MeshKit::triangle(Float3 a, Float3 b, Float3 c, Float4 color, std::optional<Float3> toward) {
    const Float3 n = faceNormal(a, b, c, toward);
    const std::uint32_t b0 = base();
    for (const Float3& p : {a, b, c})
        vertex(p, n, color, 1);
    for (const std::uint32_t i : {0u, 1u, 2u})
        indices.push_back(b0 + i);
}

void MeshKit::box(Float3 lo, Float3 hi, Float4 color, std::optional<Float4> top) {
    quad({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, top ? *top : color,
         Float3{0, 1, 0}, 1);
    quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, color,
         Float3{0, 0, 1}, 0.95f);
    quad({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, color,
         Float3{0, 0, -1}, 0.95f);
    quad({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, color,
         Float3{1, 0, 0}, 0.95f);
    quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, color,
         Float3{-1, 0, 0}, 0.95f);
}

void MeshKit::roof(float hx, float hz, float y, float h, Float4 color, Float4 gable) {
    const float ox = hx + 0.06f;
    const float oz = hz + 0.06f;
    quad({-ox, y, oz}, {ox, y, oz}, {ox, y + h, 0}, {-ox, y + h, 0}, color, std::nullopt, 1, Float3{0, 1, 1});
    quad({ox, y, -oz}, {-ox, y, -oz}, {-ox, y + h, 0}, {ox, y + h, 0}, color, std::nullopt, 1,
         Float3{0, 1, -1});
    triangle({-hx, y, -hz}, {-hx, y, hz}, {-hx, y + h, 0}, gable, Float3{-1, 0, 0});
    triangle({hx, y, hz}, {hx, y, -hz}, {hx, y + h, 0}, gable, Float3{1, 0, 0});
}

void MeshKit::blob(Float3 c, Float3 r, Float4 color, std::optional<Float4> top, int segments, int rings,
                   bool flat) {
    const auto dir = [](float a, float p) {
        const float sp = sinf32(p);
        return Float3{cosf32(a) * sp, cosf32(p), sinf32(a) * sp};
    };
    for (int i = 0; i < segments; ++i) {
        const int j = i + 1 == segments ? 0 : i + 1;
        const float a0 = ModelMath::twoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = ModelMath::twoPi * static_cast<float>(j) / static_cast<float>(segments);
        for (int k = 0; k < rings; ++k) {
            const float p0 = ModelMath::nearestPi * static_cast<float>(k) / static_cast<float>(rings);
            const float p1 = ModelMath::nearestPi * static_cast<float>(k + 1) / static_cast<float>(rings);
            const float as[4] = {a0, a1, a1, a0};
            const float ps[4] = {p0, p0, p1, p1};
            Float3 d[4];
            Float3 q[4];
            for (int m = 0; m < 4; ++m) {
                d[m] = dir(as[m], ps[m]);
                q[m] = c + r * d[m];
            }
            Float3 flatNormal;
            if (flat)
                flatNormal = OMath::normalize(faceNormal(q[0], q[1], q[3], q[0] - c) +
                                              faceNormal(q[1], q[2], q[3], q[1] - c));
            const std::uint32_t b0 = base();
            for (int m = 0; m < 4; ++m) {
                const float t = 0.5f + 0.5f * cosf32(ps[m]);
                const Float4 col = top ? blend(color, *top, t * t) : color;
                const Float3 n = flat ? flatNormal : OMath::normalize(d[m] / r);
                vertex(q[m], n, col, 0.7f + 0.3f * t);
            }
            quadIndices(b0);
        }
    }
}

void MeshKit::cone(Float3 base_, float r, float h, Float4 color, std::optional<Float4> tip, int sides) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = ModelMath::twoPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = ModelMath::twoPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Float3 p0 = base_ + Float3{r * cosf32(a0), 0, r * sinf32(a0)};
        const Float3 p1 = base_ + Float3{r * cosf32(a1), 0, r * sinf32(a1)};
        const Float3 apex = base_ + Float3{0, h, 0};
        const Float3 m = (p0 + p1) * 0.5f;
        const Float3 n = faceNormal(p0, p1, apex, Float3{m.x - base_.x, 0.4f * r, m.z - base_.z});
        const std::uint32_t b0 = base();
        vertex(p0, n, color, 0.7f);
        vertex(p1, n, color, 0.7f);
        vertex(apex, n, tip ? *tip : color, 1);
        for (const std::uint32_t k : {0u, 1u, 2u})
            indices.push_back(b0 + k);
    }
}

void MeshKit::prism(Float3 b, float r0, float r1, float h, Float4 color, int sides) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = ModelMath::twoPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = ModelMath::twoPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const float c0 = cosf32(a0), s0 = sinf32(a0), c1 = cosf32(a1), s1 = sinf32(a1);
        const Float3 n = OMath::normalize(Float3{c0 + c1, 0, s0 + s1});
        const std::uint32_t b0 = base();
        vertex({b.x + r0 * c0, b.y, b.z + r0 * s0}, n, color, 0.75f);
        vertex({b.x + r0 * c1, b.y, b.z + r0 * s1}, n, color, 0.75f);
        vertex({b.x + r1 * c1, b.y + h, b.z + r1 * s1}, n, color, 1);
        vertex({b.x + r1 * c0, b.y + h, b.z + r1 * s0}, n, color, 1);
        quadIndices(b0);
    }
}

void MeshKit::flagCloth(Float4 color) {
    const std::uint32_t b0 = base();
    for (const auto& [y0, y1] : {std::pair{0.5f, 0.48f}, std::pair{0.32f, 0.3f}})
        for (int i = 0; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6;
            vertices.push_back({{0.02f + 0.21f * t, y0 + (y1 - y0) * t, 0}, {0, 0, 1}, color, {1, -t, 0, 2}});
        }
    for (std::uint32_t i = 0; i < 6; ++i) {
        const std::uint32_t a = b0 + i;
        for (const std::uint32_t k : {a, a + 7, a + 1, a + 1, a + 7, a + 8})
            indices.push_back(k);
    }
}

} // namespace om
