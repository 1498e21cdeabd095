// The builder itself: seeding, the transform stack, draws, tint, vertices, polygons and gable ends.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <algorithm>
#include <cassert>

namespace om {

namespace {
constexpr float materialCodes[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
} // namespace

float materialCode(Material m) { return materialCodes[static_cast<std::size_t>(m)]; }

std::optional<Material> materialFromCode(float code) {
    for (std::size_t i = 0; i < std::size(materialCodes); ++i)
        if (materialCodes[i] == code) return static_cast<Material>(i);
    return std::nullopt;
}

constinit thread_local float MeshBuilder::baseScale = 1;

MeshBuilder::MeshBuilder(std::uint64_t seed) : rng(seed) {
    const float s = baseScale;
    stack_.push_back(makeFrame(s == 1 ? Mat4::identity() : Mat4::diagonal({s, s, s, 1})));
}

MeshBuilder::Frame MeshBuilder::makeFrame(const Mat4& m) {
    const Float3 c0 = m.c0.xyz(), c1 = m.c1.xyz(), c2 = m.c2.xyz();
    Frame f{m, OMath::cross(c1, c2), OMath::cross(c2, c0), OMath::cross(c0, c1)};
    if (OMath::dot(c0, f.n0) < 0) {
        f.n0 = -f.n0;
        f.n1 = -f.n1;
        f.n2 = -f.n2;
    }
    return f;
}

void MeshBuilder::push(const Mat4& m) { stack_.push_back(makeFrame(stack_.back().m * m)); }

void MeshBuilder::pop() {
    assert(stack_.size() > 1 && "unpaired pop");
    if (stack_.size() > 1) stack_.pop_back();
}

float MeshBuilder::rand(float lo, float hi) {
    const float t = static_cast<float>(rng.nextDouble());
    return (hi - lo) * t + lo;
}

Float3 MeshBuilder::tint() {
    const float v = variation;
    const float a = rand(-v, v);
    const float b = rand(-v, v);
    const float h = 0.5f * b;
    const float k = 1 + a;
    return {OMath::clamp(color.x * k + h, 0, 1.2f), OMath::clamp(color.y * k, 0, 1.2f),
            OMath::clamp(color.z * k - h, 0, 1.2f)};
}

std::uint32_t MeshBuilder::vertex(Float3 p, Float3 n, Float3 c, std::optional<float> occlusion) {
    const Frame& f = stack_.back();
    const Float3 w = (f.m * Float4(p, 1)).xyz();
    float o = occlusion.value_or(ao);
    if (groundAO) {
        const float t = w.y / 0.22f;
        const float factor = t >= 0 ? 0.62f + 0.38f * std::min(t, 1.0f) : 0.62f;
        o = o * factor;
    }
    const Float3 normal = OMath::normalize((f.n0 * n.x + f.n1 * n.y) + f.n2 * n.z);
    assert(vertices.size() < 0x100000000ULL);
    const auto index = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({w, normal, Float4(c, 1), Float4(o, sway, emissive, materialCode(material))});
    return index;
}

void MeshBuilder::polyWithNormal(std::span<const Float3> points, Float3 normal, Float3 c) {
    const auto b = static_cast<std::uint32_t>(vertices.size());
    for (const Float3& p : points)
        vertex(p, normal, c);
    const auto count = static_cast<std::uint32_t>(points.size());
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        indices.push_back(b);
        indices.push_back(b + i);
        indices.push_back(b + i + 1);
    }
}

void MeshBuilder::poly(std::span<const Float3> points, std::optional<Float3> c) {
    if (points.size() < 3) return;
    const Float3 normal = OMath::normalize(OMath::cross(points[1] - points[0], points[2] - points[0]));
    const Float3 col = c ? *c : tint();
    polyWithNormal(points, normal, col);
}

void MeshBuilder::polyFacing(std::span<const Float3> points, Float3 facing, std::optional<Float3> c) {
    assert(points.size() >= 3);
    if (points.size() < 3) return;
    const Float3 n = OMath::cross(points[1] - points[0], points[2] - points[0]);
    if (OMath::dot(n, facing) >= 0) {
        poly(points, c);
        return;
    }
    std::array<Float3, 16> reversed;
    std::vector<Float3> spill;
    std::span<Float3> out;
    if (points.size() <= reversed.size()) {
        out = std::span<Float3>(reversed.data(), points.size());
    } else {
        spill.resize(points.size());
        out = spill;
    }
    std::reverse_copy(points.begin(), points.end(), out.begin());
    poly(out, c);
}

void MeshBuilder::gableEnd(float width, float rise, float z, float facing) {
    const Float3 a{-width / 2, 0, z}, b{width / 2, 0, z}, top{0, rise, z};
    if (facing > 0)
        poly({a, b, top});
    else
        poly({top, b, a});
}

MeshData MeshBuilder::takeMeshData() {
    MeshData data{std::move(vertices), std::move(indices)};
    vertices.clear();
    indices.clear();
    return data;
}

} // namespace om
