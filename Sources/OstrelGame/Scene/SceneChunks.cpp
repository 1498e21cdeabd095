// The simple path's ground meshes: one flat-shaded hexagon fan per tile, 16 × 16 tiles to a mesh, and the
// signature of what shows in each.
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Scene/SceneGroundChunks.hpp"
#include "OstrelGame/Scene/SceneMeshes.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace om {

namespace {

constexpr std::uint64_t fnvBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t fnvPrime = 0x100000001b3ull;
constexpr float waterMaterial = 7;
constexpr float groundMaterial = 3;

bool isSet(const std::vector<bool>& bits, std::int64_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < bits.size() && bits[static_cast<std::size_t>(i)];
}

bool explored(const WorldState& s, std::int64_t i) { return s.explored.empty() || isSet(s.explored, i); }

// The tiles of chunk (cx, cy), clipped to the map.
struct ChunkSpan {
    std::int64_t x0, x1, y0, y1; // x1 and y1 exclusive
};

ChunkSpan span(const Terrain& t, std::int64_t cx, std::int64_t cy) {
    const std::int64_t n = SceneGroundChunks::chunkSize;
    return {n * cx, std::min(n * cx + n, t.width), n * cy, std::min(n * cy + n, t.height)};
}

Float3 surfaceNormal(const Terrain& t, float x, float z) {
    const float dx = RealmSpace::height(t, x - 0.4f, z) - RealmSpace::height(t, x + 0.4f, z);
    const float dz = RealmSpace::height(t, x, z - 0.4f) - RealmSpace::height(t, x, z + 0.4f);
    return OMath::normalize(Float3{dx, 0.8f, dz});
}

} // namespace

std::uint64_t SceneMeshes::chunkSignature(const Simulation& sim, std::int64_t cx, std::int64_t cy) {
    const WorldState& s = sim.state;
    const ChunkSpan c = span(s.terrain, cx, cy);
    std::uint64_t h = fnvBasis ^ static_cast<std::uint64_t>(s.terrainVersion.value_or(0));
    for (std::int64_t y = c.y0; y < c.y1; ++y)
        for (std::int64_t x = c.x0; x < c.x1; ++x) {
            const std::int64_t i = y * s.terrain.width + x;
            std::uint64_t v = explored(s, i) ? 1 : 0;
            if (isSet(s.owned, i)) v += 2;
            if (static_cast<std::size_t>(i) < s.flora.size()) {
                const Flora& f = s.flora[static_cast<std::size_t>(i)];
                if (f.kind == FloraKind::field) v |= (static_cast<std::uint64_t>(f.growth / 200) * 8) | 4;
            }
            h = (h ^ v) * fnvPrime;
        }
    return h;
}

Float4 SceneMeshes::tileColor(const WorldState& state, const Terrain& terrain, std::int64_t x, std::int64_t y,
                              std::int64_t i, float height) {
    const Biome biome = terrain.biome[static_cast<std::size_t>(i)];
    Float3 c;
    switch (biome) {
    case Biome::deepWater:
        c = {0.16f, 0.30f, 0.50f};
        break;
    case Biome::water:
        c = {0.24f, 0.44f, 0.62f};
        break;
    case Biome::shore:
        c = {0.80f, 0.74f, 0.54f};
        break;
    case Biome::meadow:
        c = {0.46f, 0.62f, 0.30f};
        break;
    case Biome::forest:
        c = {0.32f, 0.47f, 0.24f};
        break;
    case Biome::rocky:
        c = {0.56f, 0.54f, 0.48f};
        break;
    case Biome::mountain: {
        const float t = std::clamp((height - 1.2f) / (2.0f - 1.2f), 0.0f, 1.0f);
        const float s = t * t * (3 - 2 * t);
        c = OMath::mix(Float3{0.5f, 0.48f, 0.46f}, Float3{0.9f, 0.9f, 0.92f}, s);
        break;
    }
    }
    if (static_cast<std::size_t>(i) < state.flora.size()) {
        const Flora& f = state.flora[static_cast<std::size_t>(i)];
        if (f.kind == FloraKind::field)
            c = OMath::mix(Float3{0.5f, 0.38f, 0.24f}, Float3{0.88f, 0.76f, 0.36f},
                           static_cast<float>(std::min<std::int64_t>(f.growth, 1000)) / 1000);
    }
    const float j = static_cast<float>(hash2(x, y, terrain.seed + 11) & 255) / 255 * 0.05f - 0.025f;
    c = c + Float3{j, j, j};
    if (!isSet(state.owned, i) && !isWater(biome)) {
        const float g = (c.x + c.y + c.z) / 3;
        c = OMath::mix(c, Float3{g, g, g}, 0.35f) * 0.9f;
    }
    if (!explored(state, i)) c = {0.22f * c.x + 0.05f, 0.22f * c.y + 0.05f, 0.22f * c.z + 0.07f};
    return {c, 1};
}

MeshData SceneMeshes::chunkMesh(const Simulation& sim, std::int64_t cx, std::int64_t cy) {
    const WorldState& s = sim.state;
    const Terrain& t = s.terrain;
    const ChunkSpan c = span(t, cx, cy);
    MeshData m;
    m.vertices.reserve(
        static_cast<std::size_t>(SceneGroundChunks::chunkSize * SceneGroundChunks::chunkSize * 7));
    m.indices.reserve(
        static_cast<std::size_t>(SceneGroundChunks::chunkSize * SceneGroundChunks::chunkSize * 18));
    for (std::int64_t y = c.y0; y < c.y1; ++y)
        for (std::int64_t x = c.x0; x < c.x1; ++x) {
            const Tile tile(x, y);
            const std::int64_t i = y * t.width + x;
            std::array<Float3, 6> corners;
            float sum = 0;
            for (std::int64_t k = 0; k < 6; ++k) {
                corners[static_cast<std::size_t>(k)] = RealmSpace::point(t, tile.corner(k));
                sum += corners[static_cast<std::size_t>(k)].y;
            }
            const Float4 colour = SceneMeshes::tileColor(s, t, x, y, i, sum / 6);
            const Float4 params{
                1, 0, 1, isWater(t.biome[static_cast<std::size_t>(i)]) ? waterMaterial : groundMaterial};
            const auto b = static_cast<std::uint32_t>(m.vertices.size());
            const Float3 mid = RealmSpace::point(t, tile.center());
            m.vertices.push_back({mid, surfaceNormal(t, mid.x, mid.z), colour, params});
            for (const Float3& p : corners)
                m.vertices.push_back({p, surfaceNormal(t, p.x, p.z), colour, params});
            for (std::uint32_t k = 0; k < 6; ++k)
                m.indices.insert(m.indices.end(), {b, b + 1 + (k + 1) % 6, b + 1 + k});
        }
    return m;
}

} // namespace om
