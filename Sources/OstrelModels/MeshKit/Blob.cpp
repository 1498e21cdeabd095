// The subdivided icosphere and the blob, the kit's lumpy ellipsoid built on it.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace om {

namespace {

using ModelMath::phi;

constexpr Float3 baseVectors[12] = {{-1, phi, 0}, {1, phi, 0}, {-1, -phi, 0}, {1, -phi, 0},
                                    {0, -1, phi}, {0, 1, phi}, {0, -1, -phi}, {0, 1, -phi},
                                    {phi, 0, -1}, {phi, 0, 1}, {-phi, 0, -1}, {-phi, 0, 1}};
constexpr std::uint32_t baseFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};

// Blobs are built thousands of times at start-up from spheres of a few levels: those are made once.
const MeshBuilder::Icosphere& sharedIcosphere(int level) {
    static const MeshBuilder::Icosphere spheres[] = {MeshBuilder::icosphere(0), MeshBuilder::icosphere(1),
                                                     MeshBuilder::icosphere(2), MeshBuilder::icosphere(3)};
    return spheres[level];
}

} // namespace

MeshBuilder::Icosphere MeshBuilder::icosphere(int level) {
    assert(level >= 0);
    Icosphere s;
    for (const Float3& v : baseVectors)
        s.vertices.push_back(OMath::normalize(v));
    for (const auto& f : baseFaces)
        s.faces.push_back({f[0], f[1], f[2]});
    for (int l = 0; l < level; ++l) {
        std::unordered_map<std::uint64_t, std::uint32_t> cache; // looked up only, never iterated
        cache.reserve(s.faces.size() * 3 / 2);
        const auto mid = [&](std::uint32_t i, std::uint32_t j) {
            const std::uint64_t key = (static_cast<std::uint64_t>(std::min(i, j)) << 32) | std::max(i, j);
            const auto found = cache.find(key);
            if (found != cache.end()) return found->second;
            s.vertices.push_back(OMath::normalize((s.vertices[j] + s.vertices[i]) * 0.5f));
            const auto index = static_cast<std::uint32_t>(s.vertices.size() - 1);
            cache.emplace(key, index);
            return index;
        };
        std::vector<std::array<std::uint32_t, 3>> next;
        next.reserve(s.faces.size() * 4);
        for (const auto& [a, b, c] : s.faces) {
            const std::uint32_t ab = mid(a, b);
            const std::uint32_t bc = mid(b, c);
            const std::uint32_t ca = mid(c, a);
            next.push_back({a, ab, ca});
            next.push_back({b, bc, ab});
            next.push_back({c, ca, bc});
            next.push_back({ab, bc, ca});
        }
        s.faces = std::move(next);
    }
    for (auto& f : s.faces)
        std::swap(f[1], f[2]);
    return s;
}

void MeshBuilder::blob(Float3 center, Float3 radii, int detail, float noise, bool flatBottom,
                       float colorNoise, float seedOffset) {
    Icosphere own;
    const Icosphere* sphere = &own;
    if (detail >= 0 && detail <= 3)
        sphere = &sharedIcosphere(detail);
    else
        own = icosphere(detail);
    const float ox = rand(0, 10) + seedOffset;
    const float oy = rand(0, 10) + seedOffset;
    const float oz = rand(0, 10) + seedOffset;
    std::vector<Float3> displaced;
    displaced.reserve(sphere->vertices.size());
    for (const Float3& u : sphere->vertices) {
        const float g = 1 + ModelMath::sin(u.z * 3.3f + oz) *
                                (ModelMath::sin(u.y * 2.7f + oy) * ModelMath::sin(u.x * 3.1f + ox)) * noise;
        const float r = rand(-noise, noise) * 0.35f + g;
        Float3 d = u * r;
        if (flatBottom && d.y < -0.35f) d.y = (d.y + 0.35f) * 0.3f - 0.35f;
        displaced.push_back(d);
    }
    assert(vertices.size() < 0x100000000ULL);
    const auto s0 = static_cast<std::uint32_t>(vertices.size());
    const Float3 c = tint();
    for (const Float3& d : displaced) {
        const float shade = (1 + d.y * 0.12f) + rand(-colorNoise, colorNoise);
        const float t = d.y * 0.5f + 0.6f;
        const float o = t >= 0 ? std::min(t, 1.0f) * 0.28f + 0.72f : 0.72f;
        vertex(center + radii * d, OMath::normalize(d / radii), c * shade, o * ao);
    }
    for (const auto& [a, b, c3] : sphere->faces)
        indices.insert(indices.end(), {s0 + a, s0 + b, s0 + c3});
}

} // namespace om
