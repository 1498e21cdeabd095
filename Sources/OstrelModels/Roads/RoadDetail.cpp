// Road detail: pebbles, grass tufts and puddles, written into the chunk of their centre point, and the
// rules that scatter them along segments and around flag pads.
#include "OstrelModels/Roads/RoadLayerPass.hpp"

#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <cmath>

namespace om {

namespace {

using ModelMath::twoPi;

} // namespace

void RoadLayerPass::pebble(Float2 q, float r, float h, float lift, Float3 col, std::int64_t seed) {
    MeshBuilder& mb = detail(q);
    const float y0 = ground(q) + lift - 0.004f;
    const float spin = hash01f(seed, 3, 211), squash = hash01f(seed, 5, 211);
    const auto v = static_cast<std::uint32_t>(mb.vertices.size());
    struct Ring {
        float f, rise;
        Float3 col;
        float normalLift, occlusion;
    };
    const Ring rings[2] = {{1, 0, col * 0.78f, 0.4f, 0.7f}, {0.7f, 0.72f, col * 0.95f, 1.2f, 1}};
    for (const Ring& ring : rings)
        for (int j = 0; j < 6; ++j) {
            const float theta = twoPi * static_cast<float>(j) / 6 + spin * 6.28f;
            const float dx = ModelMath::cos(theta) * r * ring.f;
            const float dz = ModelMath::sin(theta) * (0.7f + 0.5f * squash) * r * ring.f;
            mb.vertices.push_back({{q.x + dx, y0 + ring.rise * h, q.y + dz},
                                   OMath::normalize(Float3(dx, ring.normalLift * r, dz)),
                                   Float4(ring.col, 1),
                                   {ring.occlusion, 0, 0, 0}});
        }
    mb.vertices.push_back({{q.x, y0 + h, q.y}, {0, 1, 0}, Float4(col * 1.05f, 1), {1, 0, 0, 0}});
    for (std::uint32_t j = 0; j < 6; ++j) {
        const std::uint32_t j1 = (j + 1) % 6;
        mb.indices.insert(mb.indices.end(), {v + j, v + j1, v + 6 + j1, v + j, v + 6 + j1, v + 6 + j,
                                             v + 6 + j, v + 6 + j1, v + 12});
    }
}

void RoadLayerPass::tuft(Float2 q, Float2 out, float h, float lift, Float3 col, std::int64_t seed) {
    MeshBuilder& mb = detail(q);
    const float y0 = ground(q) + lift;
    const Float3 n = OMath::normalize(Float3(out.x, 1.5f, out.y));
    const float grass = materialCode(Material::grass);
    for (std::int64_t b = 0; b < 3; ++b) {
        const float theta = hash01f(seed, b, 307) * 6.28f;
        const float tall = hash01f(seed, b, 311) * 0.5f + 0.6f;
        const float lean = hash01f(b, seed, 309) * 0.03f + 0.015f;
        const float c = 0.018f * ModelMath::cos(theta), s = 0.018f * ModelMath::sin(theta);
        const auto base = static_cast<std::uint32_t>(mb.vertices.size());
        mb.vertices.push_back({{q.x - s, y0, q.y + c}, n, Float4(col * 0.8f, 1), {0.6f, 0, 0, grass}});
        mb.vertices.push_back({{q.x + s, y0, q.y - c}, n, Float4(col * 0.8f, 1), {0.6f, 0, 0, grass}});
        mb.vertices.push_back({{q.x + 1.8f * c + lean * out.x, y0 + tall * h, q.y + 1.8f * s + lean * out.y},
                               n,
                               Float4(col * 1.18f, 1),
                               {1, 0, 0, grass}});
        mb.indices.insert(mb.indices.end(), {base, base + 1, base + 2});
    }
}

void RoadLayerPass::puddle(Float2 c, Float2 along, float len, float wid, float lift, Float3 earth, bool wet,
                           std::int64_t seed) {
    MeshBuilder& mb = detail(c);
    const Float2 n{-along.y, along.x};
    const Float3 mud = Float3(128, 104, 75) / Float3(255, 255, 255);
    const Float3 centreCol = wet ? Float3(117, 104, 90) / Float3(255, 255, 255) : mud;
    const float centreCode = wet ? 0.5f : 0.6f;
    const std::uint32_t centre = vert(mb, c, lift, centreCol, centreCode);
    struct Ring {
        float scale;
        Float3 col;
        float code;
    };
    const Ring rings[3] = {
        {0.65f, centreCol, centreCode}, {1, mud, wet ? 0.53f : 0.6f}, {1.45f, earth, 0.6f}};
    std::uint32_t first[3];
    for (int r = 0; r < 3; ++r) {
        first[r] = static_cast<std::uint32_t>(mb.vertices.size());
        for (std::int64_t k = 0; k < 10; ++k) {
            const float a = twoPi * static_cast<float>(k) / 10;
            const float wob = hash01f(seed, k, 401) * 0.3f + 0.85f;
            const float rr = wob * rings[r].scale * 0.5f;
            const float u = ModelMath::cos(a) * len * rr, w = ModelMath::sin(a) * wid * rr;
            vert(mb, c + along * u + n * w, lift, rings[r].col, rings[r].code);
        }
    }
    for (std::uint32_t k = 0; k < 10; ++k) {
        const std::uint32_t k1 = (k + 1) % 10;
        mb.indices.insert(mb.indices.end(), {centre, first[0] + k, first[0] + k1});
        for (int r = 0; r < 2; ++r) {
            const std::uint32_t A = first[r], B = first[r + 1];
            mb.indices.insert(mb.indices.end(), {A + k, B + k, B + k1, A + k, B + k1, A + k1});
        }
    }
}

void RoadLayerPass::scatter() {
    const bool trail = seg_.level == RoadLevel::trail;
    const float lo = trail ? 0.05f : 0.92f * seg_.half;
    const float baseRadius = seg_.level <= RoadLevel::road ? 0.02f : 0.016f;
    static constexpr float pebbleChance[] = {0.75f, 0.5f, 0.3f, 0.2f};
    const float chance = pebbleChance[static_cast<std::size_t>(seg_.level)];
    const std::int64_t id = seg_.id;
    const std::size_t N = seg_.line.size();
    for (std::size_t i = 0; i < N; ++i) {
        if (!(seg_.along[i] > 0.3f && seg_.along[i] < seg_.total - 0.3f)) continue;
        const Float2 p = seg_.line[i], nrm = seg_.normals[i];
        const Float2 e{nrm.y, -nrm.x};
        for (const float s : {-1.0f, 1.0f}) {
            const std::int64_t key = 2 * static_cast<std::int64_t>(i) + (s > 0 ? 1 : 0);
            const float h1 = hash01f(key, id, 701), h2 = hash01f(id, key, 703),
                        h3 = hash01f(key + 9, id, 705);
            const Float2 ns = nrm * s;
            if (h1 < chance) {
                const float off = lo + h2 * (seg_.half + 0.1f - lo);
                const Float2 q = p + ns * off + e * (h3 - 0.5f) * 0.2f;
                const float radius = h3 * 0.024f + baseRadius;
                const float height = radius * (0.5f + 0.5f * h2);
                const float lift = off < seg_.half ? seg_.lift : 0.01f;
                const Float3 col = stoneCols[static_cast<std::size_t>(h2 * 3.99f)] * (h1 * 0.2f + 0.9f);
                pebble(q, radius, height, lift, col, key * 31 + id);
            }
            if (h2 < 0.6f) {
                const float off = seg_.half + 0.06f + h3 * 0.1f;
                const Float2 q = p + ns * off + e * (h1 - 0.5f) * 0.2f;
                tuft(q, ns, h1 * 0.06f + 0.05f, 0.006f, shade(q).color * 1.12f, id * 13 + key);
            }
            const bool puddleHere = (trail && h3 < 0.05f) || (seg_.level == RoadLevel::road && h3 < 0.1f);
            if (puddleHere && i + 1 < N) {
                const float off = trail ? 0.09f : 0.1075f;
                const Float2 c = p + ns * off;
                Float3 earth = RoadProfile::worn;
                for (const RoadProfile::Stop& st : seg_.stops)
                    if (st.d >= off) {
                        earth = st.col;
                        break;
                    }
                const Float2 next = seg_.line[i + 1];
                const float slope =
                    std::fabs(meshHeight(next) - meshHeight(p)) / std::max(OMath::length(next - p), 0.01f);
                const bool wet = h1 < 0.7f && slope < 0.08f;
                puddle(c, e, h1 * 0.08f + 0.07f, h2 * 0.012f + 0.03f, seg_.lift + 0.0025f, earth, wet,
                       key + id);
            }
        }
        if (trail && hash01(static_cast<std::int64_t>(i), id, 707) < 0.3) {
            const Float2 q = p + e * 0.05f;
            tuft(q, nrm, 0.04f, seg_.lift, shade(q).color * 1.15f, static_cast<std::int64_t>(i) + id * 17);
        }
    }
}

void RoadLayerPass::pebbleRing(const Tile& tile, Float2 c, RoadLevel level) {
    const auto it = exits_.find(tile);
    if (it == exits_.end() || it->second.size() < 3) return;
    const float R = RoadProfile::profile(level, true).back().d;
    for (std::int64_t k = 0; k < 14; ++k) {
        const float theta = twoPi * static_cast<float>(k) / 14 + hash01f(k, tile.x, 801) * 0.2f;
        const Float2 q = c + Float2(ModelMath::cos(theta), ModelMath::sin(theta)) * (R + 0.02f);
        if (leaving(tile, q) || hash01(tile.y, k, 803) >= 0.75) continue;
        const float rr = hash01f(k, tile.y, 805);
        pebble(q, rr * 0.016f + 0.024f, rr * 0.012f + 0.02f, 0.012f,
               stoneCols[static_cast<std::size_t>(k % 4)], tile.x * 7 + k);
    }
}

} // namespace om
