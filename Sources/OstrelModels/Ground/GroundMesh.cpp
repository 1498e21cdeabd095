// The ground mesh: biome colours, corner shading and the lattice with the coast strip laid into it, whole
// or by chunk with the change keys of the chunks.
#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelPlatform/Services/UsableProcessors.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <thread>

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

namespace {

// The lattice vertex at corner (cx, cy) with its shade.
RenderVertex latticeVertex(const Terrain& t, std::int64_t cx, std::int64_t cy, const CornerShade& s) {
    const auto hAt = [&](std::int64_t x, std::int64_t y) {
        return std::max(t.corner(x, y), TerrainNoise::cornerFloor) * TerrainNoise::heightScale;
    };
    const Float3 n =
        OMath::normalize(Float3((hAt(cx - 1, cy) - hAt(cx + 1, cy)) * 0.5f / TerrainNoise::colPitch, 1,
                                (hAt(cx, cy - 1) - hAt(cx, cy + 1)) * 0.5f));
    return {{static_cast<float>(cx) * TerrainNoise::colPitch, hAt(cx, cy), static_cast<float>(cy)},
            n,
            Float4(s.color, 1),
            groundParams(s.seen, s.owned)};
}

// The tile a coast vertex lies in, limited to the map.
Tile coastTile(const Terrain& t, const Shoreline::CoastVertex& v) {
    const float tx = v.position.x / TerrainNoise::colPitch;
    return {std::min(static_cast<std::int64_t>(tx), t.width - 1),
            std::min(static_cast<std::int64_t>(v.position.z), t.height - 1)};
}

// A vertex of the coast strip, shaded from the corners of its tile (shadeAt(cx, cy)) blended towards mud,
// sand and the bed by its bank.
template <class ShadeAt>
RenderVertex coastVertex(const Terrain& t, const Shoreline::CoastVertex& v, ShadeAt&& shadeAt) {
    const Tile at = coastTile(t, v);
    const float u = v.position.x / TerrainNoise::colPitch - static_cast<float>(at.x);
    const float w = v.position.z - static_cast<float>(at.y);
    const CornerShade& s00 = shadeAt(at.x, at.y);
    const CornerShade& s10 = shadeAt(at.x + 1, at.y);
    const CornerShade& s01 = shadeAt(at.x, at.y + 1);
    const CornerShade& s11 = shadeAt(at.x + 1, at.y + 1);
    const auto lerp2 = [&](auto f) {
        const auto top = OMath::mix(f(s00), f(s10), u);
        const auto bottom = OMath::mix(f(s01), f(s11), u);
        return OMath::mix(top, bottom, w);
    };
    const Float3 bed = rgb(154, 148, 104), mud = rgb(140, 138, 90), sand = rgb(227, 207, 155);
    const Float3 wetSand = rgb(179, 152, 102);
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
    return {v.position, v.normal, Float4(col, 1), groundParams(seenB, ownedB)};
}

// The two triangles of tile (x, y) between lattice vertices a (its top-left corner) and the next row.
void latticeQuad(MeshBuilder& mb, std::uint32_t a, std::uint32_t row) {
    mb.indices.insert(mb.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
}

} // namespace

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
    for (std::int64_t cy = 0; cy <= H; ++cy)
        for (std::int64_t cx = 0; cx <= W; ++cx) {
            const CornerShade s = cornerShade(sim, cx, cy, colorOf);
            mb.vertices.push_back(latticeVertex(t, cx, cy, s));
            shades[static_cast<std::size_t>(cy * (W + 1) + cx)] = s;
        }

    assert(mb.vertices.size() + coast.vertices.size() < 0x100000000ULL);
    const auto fineBase = static_cast<std::uint32_t>(mb.vertices.size());
    const auto shadeAt = [&](std::int64_t cx, std::int64_t cy) -> const CornerShade& {
        return shades[static_cast<std::size_t>(cy * (W + 1) + cx)];
    };
    for (const Shoreline::CoastVertex& v : coast.vertices)
        mb.vertices.push_back(coastVertex(t, v, shadeAt));

    for (std::int64_t y = 0; y < H; ++y)
        for (std::int64_t x = 0; x < W; ++x)
            if (!shore.isCoastal(x, y))
                latticeQuad(mb, static_cast<std::uint32_t>(y * (W + 1) + x),
                            static_cast<std::uint32_t>(W + 1));
    for (const std::uint32_t i : coast.indices)
        mb.indices.push_back(i + fineBase);
    return mb;
}

GroundChunkPlan groundChunkPlan(const Terrain& t, const Shoreline::CoastGeometry& coast) {
    GroundChunkPlan plan;
    plan.columns = roadChunkColumns(t);
    plan.rows = roadChunkRows(t);
    const std::int64_t c = roadDetailChunk;
    plan.chunks.resize(static_cast<std::size_t>(plan.columns * plan.rows));
    for (std::int64_t cy = 0; cy < plan.rows; ++cy)
        for (std::int64_t cx = 0; cx < plan.columns; ++cx) {
            GroundChunkPlan::Chunk& k = plan.chunks[static_cast<std::size_t>(cy * plan.columns + cx)];
            k.x0 = cx * c;
            k.y0 = cy * c;
            k.x1 = std::min((cx + 1) * c, t.width);
            k.y1 = std::min((cy + 1) * c, t.height);
        }
    // Each coast triangle goes to the chunk of the tile its middle lies in; its vertices are copied into
    // that chunk in ascending order.
    for (std::size_t i = 0; i + 2 < coast.indices.size(); i += 3) {
        Float3 mid{0, 0, 0};
        for (std::size_t j = 0; j < 3; ++j)
            mid += coast.vertices[coast.indices[i + j]].position;
        const std::int64_t tx = static_cast<std::int64_t>(mid.x / 3 / TerrainNoise::colPitch);
        const std::int64_t ty = static_cast<std::int64_t>(mid.z / 3);
        const std::int64_t cx = std::clamp<std::int64_t>(tx / c, 0, plan.columns - 1);
        const std::int64_t cy = std::clamp<std::int64_t>(ty / c, 0, plan.rows - 1);
        GroundChunkPlan::Chunk& k = plan.chunks[static_cast<std::size_t>(cy * plan.columns + cx)];
        k.coastIndices.insert(k.coastIndices.end(), coast.indices.begin() + static_cast<std::ptrdiff_t>(i),
                              coast.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    std::vector<std::uint32_t> local(coast.vertices.size(), ~std::uint32_t{0});
    for (GroundChunkPlan::Chunk& k : plan.chunks) {
        k.coastVertices = k.coastIndices;
        std::sort(k.coastVertices.begin(), k.coastVertices.end());
        k.coastVertices.erase(std::unique(k.coastVertices.begin(), k.coastVertices.end()),
                              k.coastVertices.end());
        k.reach = {k.x0, k.y0, k.x1, k.y1};
        for (std::size_t j = 0; j < k.coastVertices.size(); ++j) {
            const std::uint32_t v = k.coastVertices[j];
            local[v] = static_cast<std::uint32_t>(j);
            const Tile at = coastTile(t, coast.vertices[v]);
            k.reach = {std::min(k.reach[0], at.x), std::min(k.reach[1], at.y), std::max(k.reach[2], at.x + 1),
                       std::max(k.reach[3], at.y + 1)};
        }
        for (std::uint32_t& i : k.coastIndices)
            i = local[i];
    }
    return plan;
}

void groundChunkSignatures(const Simulation& sim, const GroundChunkPlan& plan,
                           std::vector<std::uint64_t>& out) {
    const WorldState& s = sim.state;
    const Terrain& t = s.terrain;
    const std::int64_t W = t.width, H = t.height;
    constexpr std::uint64_t prime = 0x100000001b3ull;
    const auto mixIn = [](std::uint64_t h, std::uint64_t v) { return (h ^ v) * prime + (v >> 29); };
    // Per lattice corner its height and, for the tile whose top-left corner it is, everything that tile
    // gives the corners around it: biome, fertility, owned, explored and a tree's canopy.
    thread_local std::vector<std::uint64_t> stamps;
    stamps.resize(static_cast<std::size_t>((W + 1) * (H + 1)));
    for (std::int64_t cy = 0; cy <= H; ++cy)
        for (std::int64_t cx = 0; cx <= W; ++cx) {
            std::uint64_t v = std::bit_cast<std::uint32_t>(t.corner(cx, cy));
            if (cx < W && cy < H) {
                const auto i = static_cast<std::size_t>(cy * W + cx);
                std::uint64_t flags = s.owned[i] ? 1 : 0;
                if (s.explored.empty() || s.explored[i]) flags |= 2;
                if (s.flora[i].kind == FloraKind::tree) flags |= 4;
                flags |= static_cast<std::uint64_t>(t.biome[i]) << 8;
                v = mixIn(mixIn(v, std::bit_cast<std::uint32_t>(t.fertility[i])), flags);
            }
            stamps[static_cast<std::size_t>(cy * (W + 1) + cx)] = v;
        }
    // A chunk's vertices read the corner heights one corner beyond its lattice (normals) and the tiles
    // around the corners of the tiles its coast vertices lie in, so two corners around its reach.
    out.resize(plan.chunks.size());
    for (std::size_t k = 0; k < plan.chunks.size(); ++k) {
        const std::array<std::int64_t, 4>& r = plan.chunks[k].reach;
        std::uint64_t h = mixIn(0xcbf29ce484222325ull, t.seed);
        for (std::int64_t y = std::max<std::int64_t>(0, r[1] - 2); y <= std::min(H, r[3] + 2); ++y)
            for (std::int64_t x = std::max<std::int64_t>(0, r[0] - 2); x <= std::min(W, r[2] + 2); ++x)
                h = mixIn(h, stamps[static_cast<std::size_t>(y * (W + 1) + x)]);
        out[k] = h | 1;
    }
}

namespace {

MeshBuilder groundChunk(const Simulation& sim, const Shoreline& shore, const Shoreline::CoastGeometry& coast,
                        const GroundChunkPlan::Chunk& k) {
    const Terrain& t = sim.state.terrain;
    const std::int64_t W = t.width;
    // Tile colours and corner shades of the chunk's reach and one more around it; anything further out
    // (never on a well-formed coast) is worked out where asked.
    const std::int64_t tx0 = std::max<std::int64_t>(0, k.reach[0] - 2),
                       ty0 = std::max<std::int64_t>(0, k.reach[1] - 2);
    const std::int64_t tx1 = std::min(t.width, k.reach[2] + 2), ty1 = std::min(t.height, k.reach[3] + 2);
    const std::int64_t tw = tx1 - tx0;
    std::vector<Float3> tileColor(static_cast<std::size_t>(tw * (ty1 - ty0)));
    for (std::int64_t y = ty0; y < ty1; ++y)
        for (std::int64_t x = tx0; x < tx1; ++x) {
            const auto i = static_cast<std::size_t>(y * W + x);
            tileColor[static_cast<std::size_t>((y - ty0) * tw + (x - tx0))] =
                biomeColor(t.biome[i], Tile(x, y), t.fertility[i], t.seed);
        }
    const auto colorOf = [&](std::int64_t i) {
        const std::int64_t x = i % W, y = i / W;
        if (x >= tx0 && x < tx1 && y >= ty0 && y < ty1)
            return tileColor[static_cast<std::size_t>((y - ty0) * tw + (x - tx0))];
        return biomeColor(t.biome[static_cast<std::size_t>(i)], Tile(x, y),
                          t.fertility[static_cast<std::size_t>(i)], t.seed);
    };
    const std::int64_t sx0 = k.reach[0], sy0 = k.reach[1], sw = k.reach[2] - sx0 + 1;
    std::vector<CornerShade> shades(static_cast<std::size_t>(sw * (k.reach[3] - sy0 + 1)));
    for (std::int64_t cy = sy0; cy <= k.reach[3]; ++cy)
        for (std::int64_t cx = sx0; cx <= k.reach[2]; ++cx)
            shades[static_cast<std::size_t>((cy - sy0) * sw + (cx - sx0))] =
                cornerShade(sim, cx, cy, colorOf);
    const auto shadeAt = [&](std::int64_t cx, std::int64_t cy) -> const CornerShade& {
        return shades[static_cast<std::size_t>((cy - sy0) * sw + (cx - sx0))];
    };

    MeshBuilder mb(1);
    mb.groundAO = false;
    mb.material = Material::ground;
    const std::int64_t row = k.x1 - k.x0 + 1;
    mb.vertices.reserve(static_cast<std::size_t>(row * (k.y1 - k.y0 + 1)) + k.coastVertices.size());
    for (std::int64_t cy = k.y0; cy <= k.y1; ++cy)
        for (std::int64_t cx = k.x0; cx <= k.x1; ++cx)
            mb.vertices.push_back(latticeVertex(t, cx, cy, shadeAt(cx, cy)));
    const auto fineBase = static_cast<std::uint32_t>(mb.vertices.size());
    for (const std::uint32_t v : k.coastVertices)
        mb.vertices.push_back(coastVertex(t, coast.vertices[v], shadeAt));
    for (std::int64_t y = k.y0; y < k.y1; ++y)
        for (std::int64_t x = k.x0; x < k.x1; ++x)
            if (!shore.isCoastal(x, y))
                latticeQuad(mb, static_cast<std::uint32_t>((y - k.y0) * row + (x - k.x0)),
                            static_cast<std::uint32_t>(row));
    for (const std::uint32_t i : k.coastIndices)
        mb.indices.push_back(i + fineBase);
    return mb;
}

} // namespace

std::vector<GroundChunk> groundChunks(const Simulation& sim, const Shoreline& shore,
                                      const Shoreline::CoastGeometry& coast, const GroundChunkPlan& plan,
                                      std::span<const std::uint8_t> want) {
    std::vector<GroundChunk> out;
    for (std::size_t k = 0; k < plan.chunks.size(); ++k)
        if (want.empty() || (k < want.size() && want[k] != 0))
            out.push_back({static_cast<std::int64_t>(k) % plan.columns,
                           static_cast<std::int64_t>(k) / plan.columns, MeshBuilder(1)});
    // Chunks are built independently of each other, so many of them are shared out over a few threads in
    // turn, each writing only its own.
    const std::size_t threads =
        std::min<std::size_t>({8, static_cast<std::size_t>(usableProcessors()), out.size() / 8});
    const auto build = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < out.size(); i += step) {
            const auto k = static_cast<std::size_t>(out[i].cy * plan.columns + out[i].cx);
            out[i].mesh = groundChunk(sim, shore, coast, plan.chunks[k]);
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(build, t, threads);
    build(0, std::max<std::size_t>(threads, 1));
    for (std::thread& worker : pool)
        worker.join();
    return out;
}

} // namespace om::RealmGround
