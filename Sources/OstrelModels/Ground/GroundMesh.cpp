// The ground mesh: biome colours, corner shading and the lattice with the coast strip laid into it.
#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModels/Ground/TerrainNoise.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace om::RealmGround {

namespace {

Float3 rgb(float r, float g, float b) { return Float3(r, g, b) / Float3(255, 255, 255); }

float smoothstep01(float t) { return t * t * (3 - 2 * t); }

// The parameters of a ground vertex: no occlusion, the unseen fraction, the owned fraction, material ground.
Float4 groundParams(float seen, float owned) { return {1, 1 - seen, owned, materialCode(Material::ground)}; }

} // namespace

Float3 biomeColor(Biome b, const Tile& t, float fert, std::uint64_t seed) {
    const float n = static_cast<float>(hash01(t.x, t.y, seed + 17)) - 0.5f;
    const float m = n + 0.5f;
    Float3 c;
    switch (b) {
    case Biome::deepWater:
        c = rgb(110, 127, 106);
        break;
    case Biome::water:
        c = rgb(156, 154, 120);
        break;
    case Biome::shore: {
        const Float2 at = TerrainNoise::center(t);
        const float s = Shoreline::beachiness(at.x, at.y, seed);
        c = rgb(159 + 57 * s, 168 + 29 * s, 99 + 45 * s);
        break;
    }
    case Biome::meadow: {
        const float w = 0.6f * (1 - fert) + 0.3f * n;
        c = rgb(100 + 47 * w, 143 + 23 * w, 64 + 19 * w);
        break;
    }
    case Biome::forest:
        c = rgb(85 - 13 * m, 118 - 13 * m, 54 - 7 * m);
        break;
    case Biome::rocky:
        c = rgb(175 - 19 * m, 163 + 4 * m, 131 - 14 * m);
        break;
    case Biome::mountain:
        c = rgb(154, 144, 128);
        break;
    }
    return c * (1 + 0.08f * n);
}

Float3 tintCorner(const Terrain& terrain, std::int64_t cx, std::int64_t cy, Float3 col, float canopy) {
    const std::uint64_t seed = terrain.seed;
    const auto f1 = static_cast<float>(
        TerrainNoise::smooth(static_cast<double>(cx) / 11, static_cast<double>(cy) / 11, seed + 1));
    const auto f2 = static_cast<float>(
        TerrainNoise::smooth(static_cast<double>(cx) / 5, static_cast<double>(cy) / 5, seed + 2));
    const float warm = std::max(f1 - 0.45f, 0.0f);
    const float cool = std::max(0.55f - f1, 0.0f);
    const float w = 1.2f * warm, c = 1.2f * cool;
    const float mid = 1 - 1.2f * std::fabs(f1 - 0.5f);
    const float red = mid + 1.1f * w + 0.9f * c;
    const float green = mid + 1.03f * w + c;
    const float blue = mid + 0.8f * w + 1.02f * c;
    const float bright = 0.94f + 0.12f * f2;
    const float shade = 1 - 0.18f * canopy;
    Float3 colour = Float3(col.x * red, col.y * green, col.z * blue) * bright * shade;
    const float e = terrain.corner(cx, cy);
    const float h = TerrainNoise::heightScale * e;
    if (e > TerrainNoise::cornerFloor && h > 0.6f) {
        const float k = 0.35f * std::min((h - 0.6f) / 1.2f, 1.0f);
        colour = colour * (1 - k) + Float3(0.72f, 0.69f, 0.64f) * k;
        if (h > 1.62f) colour = colour * 0.3f + Float3(0.665f, 0.658f, 0.63f);
    }
    return colour;
}

MeshBuilder terrain(const Simulation& sim, const Shoreline& shore, const Shoreline::CoastGeometry& coast) {
    const Terrain& t = sim.state.terrain;
    const std::int64_t W = t.width, H = t.height;

    std::vector<Float3> tileColor(static_cast<std::size_t>(W * H));
    for (std::int64_t y = 0; y < H; ++y)
        for (std::int64_t x = 0; x < W; ++x) {
            const auto i = static_cast<std::size_t>(y * W + x);
            tileColor[i] = biomeColor(t.biome[i], Tile(x, y), t.fertility[i], t.seed);
        }
    const auto colorOf = [&](std::int64_t i) { return tileColor[static_cast<std::size_t>(i)]; };

    MeshBuilder mb(1);
    mb.groundAO = false;
    mb.material = Material::ground;
    const auto corners = static_cast<std::size_t>((W + 1) * (H + 1));
    mb.vertices.reserve(corners + coast.vertices.size());
    mb.indices.reserve(static_cast<std::size_t>(W * H) * 6 + coast.indices.size());
    std::vector<CornerShade> shades(corners);

    const auto hAt = [&](std::int64_t x, std::int64_t y) {
        return std::max(t.corner(x, y), TerrainNoise::cornerFloor) * TerrainNoise::heightScale;
    };
    for (std::int64_t cy = 0; cy <= H; ++cy)
        for (std::int64_t cx = 0; cx <= W; ++cx) {
            const CornerShade s = cornerShade(sim, cx, cy, colorOf);
            const Float3 n =
                OMath::normalize(Float3((hAt(cx - 1, cy) - hAt(cx + 1, cy)) * 0.5f / TerrainNoise::colPitch,
                                        1, (hAt(cx, cy - 1) - hAt(cx, cy + 1)) * 0.5f));
            mb.vertices.push_back(
                {{static_cast<float>(cx) * TerrainNoise::colPitch, hAt(cx, cy), static_cast<float>(cy)},
                 n,
                 Float4(s.color, 1),
                 groundParams(s.seen, s.owned)});
            shades[static_cast<std::size_t>(cy * (W + 1) + cx)] = s;
        }

    assert(mb.vertices.size() + coast.vertices.size() < 0x100000000ULL);
    const auto fineBase = static_cast<std::uint32_t>(mb.vertices.size());
    const Float3 bed = rgb(154, 148, 104), mud = rgb(140, 138, 90), sand = rgb(227, 207, 155);
    const Float3 wetSand = rgb(179, 152, 102);
    for (const Shoreline::CoastVertex& v : coast.vertices) {
        const float tx = v.position.x / TerrainNoise::colPitch;
        const std::int64_t ix = std::min(static_cast<std::int64_t>(tx), W - 1);
        const std::int64_t iz = std::min(static_cast<std::int64_t>(v.position.z), H - 1);
        const float u = tx - static_cast<float>(ix);
        const float w = v.position.z - static_cast<float>(iz);
        const auto a = static_cast<std::size_t>(iz * (W + 1) + ix);
        const CornerShade& s00 = shades[a];
        const CornerShade& s10 = shades[a + 1];
        const CornerShade& s01 = shades[a + static_cast<std::size_t>(W) + 1];
        const CornerShade& s11 = shades[a + static_cast<std::size_t>(W) + 2];
        const auto lerp2 = [&](auto f) {
            const auto top = OMath::mix(f(s00), f(s10), u);
            const auto bottom = OMath::mix(f(s01), f(s11), u);
            return OMath::mix(top, bottom, w);
        };
        Float3 col = lerp2([](const CornerShade& s) { return s.color; });
        const float seenB = lerp2([](const CornerShade& s) { return s.seen; });
        const float ownedB = lerp2([](const CornerShade& s) { return s.owned; });
        if (v.signedBank <= 0) {
            col = OMath::mix(col, bed, 0.7f);
        } else {
            const float width = 0.07f + 0.22f * v.beach + 0.05f * v.grain;
            const float t1 = std::clamp((v.signedBank - 0.55f * width) / (0.45f * width), 0.0f, 1.0f);
            const float bank = (0.55f + 0.4f * v.beach) * (1 - smoothstep01(t1));
            const float dry = 0.95f + 0.1f * v.grain;
            const Float3 sandy = OMath::mix(mud, sand, v.beach) * dry;
            col = OMath::mix(col, sandy, bank);
            const float t0 = std::min(v.signedBank / 0.06f, 1.0f);
            const float damp = 0.75f * (1 - smoothstep01(t0));
            col = OMath::mix(col, wetSand, damp);
        }
        mb.vertices.push_back({v.position, v.normal, Float4(col, 1), groundParams(seenB, ownedB)});
    }

    for (std::int64_t y = 0; y < H; ++y)
        for (std::int64_t x = 0; x < W; ++x) {
            if (shore.isCoastal(x, y)) continue;
            const auto a = static_cast<std::uint32_t>(y * (W + 1) + x);
            const auto row = static_cast<std::uint32_t>(W + 1);
            mb.indices.insert(mb.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    for (const std::uint32_t i : coast.indices)
        mb.indices.push_back(i + fineBase);
    return mb;
}

} // namespace om::RealmGround
