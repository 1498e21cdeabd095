// The road pass: its shared helpers, the centre lines, the ribbons of segments and flag pads, and the
// order in which the layers are laid.
#include "OstrelModels/Roads/RoadLayerPass.hpp"

#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"
#include "OstrelPlatform/Services/UsableProcessors.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <thread>

namespace om {

namespace RealmGround {

float roadGround(const Terrain& t, float x, float z) {
    float mesh = TerrainNoise::meshHeight(t, x, z);
    for (const auto& [dx, dz] : {std::pair{0.12f, 0.0f}, {-0.12f, 0.0f}, {0.0f, 0.12f}, {0.0f, -0.12f}})
        mesh = std::max(mesh, TerrainNoise::meshHeight(t, x + dx, z + dz));
    const float e = TerrainNoise::height(t, x, z);
    return std::max(mesh, e) + roadSlopeLift * TerrainNoise::relief(t, x, z);
}

std::int64_t roadChunkColumns(const Terrain& t) { return (t.width + roadDetailChunk - 1) / roadDetailChunk; }

std::int64_t roadChunkRows(const Terrain& t) { return (t.height + roadDetailChunk - 1) / roadDetailChunk; }

std::vector<RoadChunkLayers> roadChunks(const Simulation& sim, std::span<const RoadSegment> theirs,
                                        std::span<const std::uint8_t> want) {
    // Chunks are laid independently of each other, so many of them are shared out over a few threads, a
    // pass on each; the result does not depend on how they were shared.
    const auto chunks =
        static_cast<std::size_t>(roadChunkColumns(sim.state.terrain) * roadChunkRows(sim.state.terrain));
    std::vector<std::size_t> wanted;
    for (std::size_t k = 0; k < chunks; ++k)
        if (want.empty() || (k < want.size() && want[k] != 0)) wanted.push_back(k);
    const std::size_t threads =
        std::min<std::size_t>({8, static_cast<std::size_t>(usableProcessors()), wanted.size() / 8});
    if (threads <= 1) return RoadLayerPass(sim).run(theirs, want);
    // The chunks are shared so that the passes take about equal work: busiest first (by the tiles of the
    // segments and the pads in them), each to the pass with the least so far. Roads gather around the
    // realm's centre, so chunks taken in turn would leave one pass with most of them.
    const std::int64_t columns = roadChunkColumns(sim.state.terrain), rows = roadChunkRows(sim.state.terrain);
    std::vector<std::size_t> load(chunks, 1);
    const auto add = [&](const Tile& at, std::size_t work) {
        const std::int64_t cx = std::clamp<std::int64_t>(at.x / roadDetailChunk, 0, columns - 1);
        const std::int64_t cy = std::clamp<std::int64_t>(at.y / roadDetailChunk, 0, rows - 1);
        load[static_cast<std::size_t>(cy * columns + cx)] += work;
    };
    const auto count = [&](const RoadSegment& seg) {
        add(seg.tiles.front(), seg.tiles.size());
        add(seg.tiles.front(), 1);
        add(seg.tiles.back(), 1);
    };
    for (const std::int64_t id : sim.state.segments.liveIds())
        count(*sim.state.segments.find(id));
    for (const RoadSegment& seg : theirs)
        count(seg);
    std::stable_sort(wanted.begin(), wanted.end(),
                     [&](std::size_t a, std::size_t b) { return load[a] > load[b]; });
    std::vector<std::vector<std::uint8_t>> masks(threads, std::vector<std::uint8_t>(chunks, 0));
    std::vector<std::size_t> taken(threads, 0);
    for (const std::size_t k : wanted) {
        const auto least =
            static_cast<std::size_t>(std::min_element(taken.begin(), taken.end()) - taken.begin());
        masks[least][k] = 1;
        taken[least] += load[k];
    }
    std::vector<std::vector<RoadChunkLayers>> parts(threads);
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back([&, t] { parts[t] = RoadLayerPass(sim).run(theirs, masks[t]); });
    parts[0] = RoadLayerPass(sim).run(theirs, masks[0]);
    for (std::thread& worker : pool)
        worker.join();
    std::vector<RoadChunkLayers> out;
    out.reserve(wanted.size());
    for (std::vector<RoadChunkLayers>& part : parts)
        std::move(part.begin(), part.end(), std::back_inserter(out));
    std::sort(out.begin(), out.end(), [](const RoadChunkLayers& a, const RoadChunkLayers& b) {
        return a.cy != b.cy ? a.cy < b.cy : a.cx < b.cx;
    });
    return out;
}

RoadLayers roadLayers(const Simulation& sim, std::span<const RoadSegment> theirs) {
    std::vector<RoadChunkLayers> chunks = roadChunks(sim, theirs);
    RoadLayers out;
    std::size_t vertices = 0, indices = 0;
    for (const RoadChunkLayers& c : chunks) {
        vertices += c.base.vertices.size();
        indices += c.base.indices.size();
    }
    out.base.vertices.reserve(vertices);
    out.base.indices.reserve(indices);
    const auto append = [](MeshBuilder& to, const MeshBuilder& from) {
        const auto base = static_cast<std::uint32_t>(to.vertices.size());
        to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
        for (const std::uint32_t i : from.indices)
            to.indices.push_back(base + i);
    };
    std::vector<std::optional<RoadDetailChunk>> detail(
        static_cast<std::size_t>(roadChunkColumns(sim.state.terrain) * roadChunkRows(sim.state.terrain)));
    for (const RoadChunkLayers& c : chunks) {
        append(out.base, c.base);
        for (const RoadDetailChunk& d : c.detail) {
            std::optional<RoadDetailChunk>& into =
                detail[static_cast<std::size_t>(d.cy * roadChunkColumns(sim.state.terrain) + d.cx)];
            if (!into) {
                into.emplace();
                into->cx = d.cx;
                into->cy = d.cy;
            }
            append(into->builder, d.builder);
        }
    }
    for (std::optional<RoadDetailChunk>& d : detail)
        if (d) out.detail.push_back(std::move(*d));
    return out;
}

MeshBuilder roads(const Simulation& sim, std::span<const RoadSegment> theirs) {
    return std::move(roadLayers(sim, theirs).base);
}

} // namespace RealmGround

namespace {

using ModelMath::twoPi;

Float2 unit(float angle) { return {ModelMath::cos(angle), ModelMath::sin(angle)}; }

} // namespace

RoadLayerPass::RoadLayerPass(const Simulation& sim) : sim_(sim), t_(sim.state.terrain) {
    shadeColumns_ = (t_.width + 1 + shadeBlockSide - 1) / shadeBlockSide;
    shadeBlocks_.resize(
        static_cast<std::size_t>(shadeColumns_ * ((t_.height + shadeBlockSide) / shadeBlockSide)));
    cw_ = RealmGround::roadChunkColumns(t_);
    ch_ = RealmGround::roadChunkRows(t_);
    chunks_.resize(static_cast<std::size_t>(cw_ * ch_));
}

float RoadLayerPass::relief(Float2 q) const { return TerrainNoise::relief(t_, q.x, q.y); }

float RoadLayerPass::meshHeight(Float2 q) const { return TerrainNoise::meshHeight(t_, q.x, q.y); }

RealmGround::CornerShade RoadLayerPass::shade(Float2 q) {
    const auto W = static_cast<float>(t_.width), H = static_cast<float>(t_.height);
    const float u = std::clamp(q.x / TerrainNoise::colPitch, 0.0f, W);
    const float v = std::clamp(q.y, 0.0f, H);
    const std::int64_t x0 = std::min(static_cast<std::int64_t>(u), t_.width - 1);
    const std::int64_t z0 = std::min(static_cast<std::int64_t>(v), t_.height - 1);
    const float fu = u - static_cast<float>(x0), fv = v - static_cast<float>(z0);
    const auto corner = [&](std::int64_t cx, std::int64_t cy) -> const RealmGround::CornerShade& {
        std::unique_ptr<ShadeBlock>& block = shadeBlocks_[static_cast<std::size_t>(
            (cy / shadeBlockSide) * shadeColumns_ + cx / shadeBlockSide)];
        if (!block) block = std::make_unique<ShadeBlock>();
        const auto i = static_cast<std::size_t>((cy % shadeBlockSide) * shadeBlockSide + cx % shadeBlockSide);
        if (block->known[i] == 0) {
            block->shade[i] = RealmGround::cornerShade(sim_, cx, cy, [&](std::int64_t tile) {
                const auto k = static_cast<std::size_t>(tile);
                return RealmGround::biomeColor(t_.biome[k], t_.tile(tile), t_.fertility[k], t_.seed);
            });
            block->known[i] = 1;
        }
        return block->shade[i];
    };
    const RealmGround::CornerShade &c00 = corner(x0, z0), &c10 = corner(x0 + 1, z0);
    const RealmGround::CornerShade &c01 = corner(x0, z0 + 1), &c11 = corner(x0 + 1, z0 + 1);
    const float w00 = (1 - fu) * (1 - fv), w10 = fu * (1 - fv), w01 = (1 - fu) * fv, w11 = fu * fv;
    return {c00.color * w00 + c10.color * w10 + c01.color * w01 + c11.color * w11,
            c00.seen * w00 + c10.seen * w10 + c01.seen * w01 + c11.seen * w11,
            c00.owned * w00 + c10.owned * w10 + c01.owned * w01 + c11.owned * w11};
}

Float3 RoadLayerPass::groundNormal(Float2 q) const {
    const auto mh = [&](float x, float z) { return TerrainNoise::meshHeight(t_, x, z); };
    return OMath::normalize(
        Float3(mh(q.x - 0.2f, q.y) - mh(q.x + 0.2f, q.y), 0.4f, mh(q.x, q.y - 0.2f) - mh(q.x, q.y + 0.2f)));
}

std::uint32_t RoadLayerPass::vert(MeshBuilder& mb, Float2 q, float lift, Float3 col, float code) {
    return vert(mb, q, lift, col, code, shade(q));
}

std::uint32_t RoadLayerPass::vert(MeshBuilder& mb, Float2 q, float lift, Float3 col, float code,
                                  const RealmGround::CornerShade& s) {
    if (mb.vertices.size() >= 0xFFFFFFFFULL) std::abort(); // beyond what a 32-bit index list can name
    const auto index = static_cast<std::uint32_t>(mb.vertices.size());
    mb.vertices.push_back({{q.x, ground(q) + lift, q.y},
                           groundNormal(q),
                           Float4(col, code),
                           {1, 1 - s.seen, s.owned, materialCode(Material::ground)}});
    return index;
}

float RoadLayerPass::noise(Float2 p, float s, std::uint64_t seed) {
    return static_cast<float>(
        TerrainNoise::smooth(static_cast<double>(p.x * s), static_cast<double>(p.y * s), seed));
}

MeshBuilder& RoadLayerPass::detail(Float2 p) {
    // Points beyond the map's right or lower edge belong to the last column or row of chunks, never to a
    // chunk of the next row.
    const std::int64_t cx =
        std::min(std::max<std::int64_t>(0, ModelMath::truncate(p.x / TerrainNoise::colPitch)) /
                     RealmGround::roadDetailChunk,
                 cw_ - 1);
    const std::int64_t cy =
        std::min(std::max<std::int64_t>(0, ModelMath::truncate(p.y)) / RealmGround::roadDetailChunk, ch_ - 1);
    // Laid outside any record (as a test does), it belongs to the chunk it falls in.
    if (!inChunk_) enter(Tile(cx * RealmGround::roadDetailChunk, cy * RealmGround::roadDetailChunk));
    RealmGround::RoadChunkLayers& layers = *chunks_[current_];
    std::vector<RoadDetailChunk>& detail = layers.detail;
    for (RoadDetailChunk& c : detail)
        if (c.cx == cx && c.cy == cy) return c.builder;
    RoadDetailChunk& chunk = detail.emplace_back();
    chunk.cx = cx;
    chunk.cy = cy;
    chunk.builder.groundAO = false;
    // Most of a chunk's detail falls in the chunk itself.
    if (cx == layers.cx && cy == layers.cy && current_ < expected_.size()) {
        chunk.builder.vertices.reserve(200 * expected_[current_].tiles);
        chunk.builder.indices.reserve(550 * expected_[current_].tiles);
    }
    return chunk.builder;
}

std::vector<const RoadDetailChunk*> RoadLayerPass::chunks() const {
    std::vector<const RoadDetailChunk*> out;
    for (const std::optional<RealmGround::RoadChunkLayers>& chunk : chunks_)
        if (chunk)
            for (const RoadDetailChunk& d : chunk->detail)
                out.push_back(&d);
    return out;
}

std::size_t RoadLayerPass::chunkOf(const Tile& t) const {
    const std::int64_t cx = std::clamp<std::int64_t>(t.x / RealmGround::roadDetailChunk, 0, cw_ - 1);
    const std::int64_t cy = std::clamp<std::int64_t>(t.y / RealmGround::roadDetailChunk, 0, ch_ - 1);
    return static_cast<std::size_t>(cy * cw_ + cx);
}

bool RoadLayerPass::enter(const Tile& t) {
    const std::size_t k = chunkOf(t);
    if (!want_.empty() && (k >= want_.size() || want_[k] == 0)) return false;
    if (inChunk_ && k == current_) return true;
    const Material material = rb_.material;
    leave();
    std::optional<RealmGround::RoadChunkLayers>& chunk = chunks_[k];
    if (!chunk) {
        chunk.emplace();
        chunk->cx = static_cast<std::int64_t>(k) % cw_;
        chunk->cy = static_cast<std::int64_t>(k) / cw_;
        chunk->base.groundAO = false;
        chunk->base.variation = 0;
        // Grown once, not step by step over fresh memory; a chunk of aprons alone grows as it goes.
        if (k < expected_.size()) {
            chunk->base.vertices.reserve(expected_[k].vertices);
            chunk->base.indices.reserve(expected_[k].indices);
        }
    }
    std::swap(rb_, chunk->base);
    rb_.material = material;
    current_ = k;
    inChunk_ = true;
    return true;
}

void RoadLayerPass::leave() {
    if (!inChunk_) return;
    const Material material = rb_.material;
    std::swap(rb_, chunks_[current_]->base);
    rb_.material = material;
    inChunk_ = false;
}

bool RoadLayerPass::leaving(const Tile& pad, Float2 p) const {
    const auto it = exits_.find(pad);
    if (it == exits_.end()) return false;
    const Float2 v = p - TerrainNoise::center(pad);
    for (const Exit& e : it->second)
        if (OMath::dot(v, e.dir) > 0 && std::fabs(e.dir.x * v.y - e.dir.y * v.x) < e.half + 0.03f)
            return true;
    return false;
}

void RoadLayerPass::centreLine(const RoadSegment& s) {
    const std::vector<Tile>& tiles = s.tiles;
    const std::size_t n = tiles.size();
    pts_.clear();
    pts_.push_back(TerrainNoise::center(tiles[0]));
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const Float2 c = TerrainNoise::center(tiles[k]);
        const Float2 a = c + (TerrainNoise::center(tiles[k - 1]) - c) * 0.22f;
        const Float2 b = c + (TerrainNoise::center(tiles[k + 1]) - c) * 0.22f;
        for (const float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const float r = 1 - t;
            pts_.push_back(a * (r * r) + c * (2 * r * t) + b * (t * t));
        }
    }
    pts_.push_back(TerrainNoise::center(tiles[n - 1]));

    std::vector<Float2>& line = seg_.line;
    line.clear();
    line.push_back(pts_[0]);
    for (std::size_t i = 0; i + 1 < pts_.size(); ++i) {
        const Float2 p = pts_[i], q = pts_[i + 1];
        const auto m =
            std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(OMath::length(q - p) * 4)));
        for (std::int64_t j = 1; j <= m; ++j)
            line.push_back(p + (q - p) * (static_cast<float>(j) / static_cast<float>(m)));
    }
    const std::size_t N = line.size();
    seg_.normals.clear();
    seg_.along.clear();
    for (std::size_t i = 0; i < N; ++i) {
        const Float2 e = OMath::normalize(line[std::min(i + 1, N - 1)] - line[i == 0 ? 0 : i - 1]);
        seg_.normals.push_back({-e.y, e.x});
        seg_.along.push_back(i == 0 ? 0 : seg_.along[i - 1] + OMath::length(line[i] - line[i - 1]));
    }
    seg_.total = seg_.along.back();
}

void RoadLayerPass::lay(std::span<const Float2> line, std::span<const Float2> normals, const Stops& stops,
                        float lift, std::optional<float> shoulderLift, float vergeLift,
                        std::span<const float> sides, std::uint64_t seed, bool closed) {
    const std::size_t S = stops.size();
    const std::size_t rowSize = S + 2;
    const RoadProfile::Stop& last = stops.back();
    const bool firstIsEarth = stops[0].code == RealmGround::Surface::earth;
    for (const float side : sides) {
        const auto firstRow = static_cast<std::uint32_t>(rb_.vertices.size());
        for (std::size_t k = 0; k < line.size(); ++k) {
            const Float2 p = line[k];
            const Float2 nrm = normals[k] * side;
            const Float2 mid = p + nrm * 0.5f;
            const float ws = static_cast<float>(hash01(ModelMath::truncate(mid.x * 13),
                                                       ModelMath::truncate(mid.y * 17), 5)) *
                                 0.1f +
                             0.95f;
            const float drift = noise(p, 0.35f, 91);
            const float fadeN = noise(p, 1.1f, 93);
            const Float3 hue{0.97f + 0.08f * drift, 1, 1.04f - 0.11f * drift};
            const float tone = (noise(p, 0.6f, 92) * 0.12f + 0.94f) *
                               (static_cast<float>(hash01(ModelMath::truncate(mid.x * 7),
                                                          ModelMath::truncate(mid.y * 7), 9)) *
                                    0.06f +
                                0.97f);
            for (const RoadProfile::Stop& st : stops) {
                const Float2 q = p + nrm * st.d * ws;
                const bool shoulder = st.code == RealmGround::Surface::earth && !firstIsEarth;
                const float h = shoulder ? shoulderLift.value_or(lift) : lift;
                const Float3 m = st.col + (RoadProfile::worn - st.col) * (st.fade * fadeN);
                const RealmGround::CornerShade here = shade(q);
                const Float3 c = m + (here.color - m) * st.grass;
                vert(rb_, q, h, c * tone * hue, st.code, here);
            }
            const float vw =
                static_cast<float>(TerrainNoise::smooth(static_cast<double>(mid.x * 2.3f),
                                                        static_cast<double>(mid.y * 2.3f), seed)) *
                    0.13f +
                0.08f;
            const float dd = ws * last.d;
            const Float2 q1 = p + nrm * (dd + 0.45f * vw);
            const Float3 edge = last.col * 0.9f;
            const RealmGround::CornerShade atVerge = shade(q1);
            const Float3 vergeCol = (edge + (atVerge.color - edge) * 0.62f) * tone;
            vert(rb_, q1, 0.06f * relief(q1) + vergeLift + 0.003f, vergeCol, 0.84f, atVerge);
            const Float2 q2 = p + nrm * (dd + vw);
            const RealmGround::CornerShade atOuter = shade(q2);
            vert(rb_, q2, 0.06f * relief(q2) + vergeLift, atOuter.color, RealmGround::Surface::terrain,
                 atOuter);
        }
        const std::size_t rows = line.size();
        const std::size_t joins = closed ? rows : rows - 1;
        for (std::size_t r = 0; r < joins; ++r) {
            const std::uint32_t A = firstRow + static_cast<std::uint32_t>(r * rowSize);
            const std::uint32_t B = firstRow + static_cast<std::uint32_t>(((r + 1) % rows) * rowSize);
            for (std::uint32_t k = 0; k <= S; ++k) {
                if (k + 1 < S && stops[k].d == stops[k + 1].d) continue;
                rb_.indices.insert(rb_.indices.end(), {A + k, B + k, B + k + 1, A + k, B + k + 1, A + k + 1});
            }
        }
    }
}

void RoadLayerPass::segmentRibbon() {
    static constexpr float bothSides[] = {-1, 1};
    const float jitter = 0.0004f * static_cast<float>(seg_.id % 5);
    lay(seg_.line, seg_.normals, seg_.stops, seg_.lift, std::nullopt, 0.009f + jitter, bothSides,
        static_cast<std::uint64_t>(seg_.id + 41), false);
}

void RoadLayerPass::flagPad(const Tile& tile, RoadLevel level) {
    static constexpr float outward[] = {1};
    const Float2 c = TerrainNoise::center(tile);
    std::array<Float2, 20> line, ring;
    for (std::size_t k = 0; k < 20; ++k) {
        line[k] = c;
        ring[k] = unit(twoPi * static_cast<float>(k) / 20);
    }
    const Stops stops = RoadProfile::profile(level, true);
    const float lift = 0.0226f + 0.002f * static_cast<float>(level);
    lay(line, ring, stops, lift, 0.016f, 0.0115f, outward,
        static_cast<std::uint64_t>(tile.x * 31 + tile.y + 7), true);
    if (level == RoadLevel::paved || level == RoadLevel::highRoad)
        kerbRing(tile, c, level);
    else
        pebbleRing(tile, c, level);
}

std::vector<RealmGround::RoadChunkLayers> RoadLayerPass::run(std::span<const RoadSegment> theirs,
                                                             std::span<const std::uint8_t> want) {
    const WorldState& s = sim_.state;
    want_ = want;
    const auto allSegments = [&](auto&& visit) {
        for (const std::int64_t id : s.segments.liveIds())
            visit(*s.segments.find(id));
        for (const RoadSegment& seg : theirs)
            visit(seg);
    };

    // The pads and the roads leaving them, from every segment, whichever chunks are laid.
    for (const std::int64_t id : s.nodes.liveIds())
        pads_[s.nodes.find(id)->tile] = RoadLevel::trail;
    allSegments([&](const RoadSegment& seg) {
        if (seg.isWaterway()) return;
        for (const Tile& end : {seg.tiles.front(), seg.tiles.back()}) {
            const auto [it, made] = pads_.try_emplace(end, seg.level);
            if (!made && it->second < seg.level) it->second = seg.level;
        }
        const float half = RoadProfile::profile(seg.level, false).back().d;
        const std::size_t n = seg.tiles.size();
        exits_[seg.tiles[0]].push_back(
            {OMath::normalize(TerrainNoise::center(seg.tiles[1]) - TerrainNoise::center(seg.tiles[0])),
             half});
        exits_[seg.tiles[n - 1]].push_back({OMath::normalize(TerrainNoise::center(seg.tiles[n - 2]) -
                                                             TerrainNoise::center(seg.tiles[n - 1])),
                                            half});
    });

    // Room for each chunk's base: the most a tile of segment or a pad has been seen to take, kerbs and
    // steps of the upper levels included, a flag stone per pad and an apron per finished building.
    expected_.assign(chunks_.size(), {});
    const auto kerbed = [](RoadLevel level) {
        return level == RoadLevel::paved || level == RoadLevel::highRoad;
    };
    allSegments([&](const RoadSegment& seg) {
        if (seg.isWaterway()) return;
        Expected& e = expected_[chunkOf(seg.tiles.front())];
        e.tiles += seg.tiles.size();
        e.vertices += (kerbed(seg.level) ? 480 : 230) * seg.tiles.size();
        e.indices += (kerbed(seg.level) ? 880 : 590) * seg.tiles.size();
    });
    for (const auto& [tile, level] : pads_) {
        Expected& e = expected_[chunkOf(tile)];
        e.vertices += (kerbed(level) ? 360 : 100) + 40;
        e.indices += (kerbed(level) ? 840 : 480) + 80;
    }
    s.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.construction) return;
        Expected& e = expected_[chunkOf(b.tile)];
        e.vertices += 140; // an apron: twenty wedges and twenty rim quads
        e.indices += 180;
    });

    rb_.material = Material::ground;
    aprons();
    rb_.material = Material::standard;

    allSegments([&](const RoadSegment& seg) {
        if (!enter(seg.tiles.front())) return;
        if (seg.isWaterway()) {
            waterway(seg);
            return;
        }
        seg_.id = seg.id;
        seg_.level = seg.level;
        seg_.first = seg.tiles.front();
        seg_.last = seg.tiles.back();
        seg_.stops = RoadProfile::profile(seg.level, false);
        seg_.half = seg_.stops.back().d;
        seg_.lift =
            0.018f + 0.002f * static_cast<float>(seg.level) + 0.0004f * static_cast<float>(seg.id % 5);
        centreLine(seg);
        segmentRibbon();
        if (seg.level == RoadLevel::paved || seg.level == RoadLevel::highRoad) segmentKerbs();
        steps();
        scatter();
    });

    std::vector<std::pair<Tile, RoadLevel>> pads(pads_.begin(), pads_.end());
    std::sort(pads.begin(), pads.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tile, level] : pads)
        if (enter(tile)) flagPad(tile, level);

    flagStones();
    leave();

    std::vector<RealmGround::RoadChunkLayers> out;
    for (std::optional<RealmGround::RoadChunkLayers>& chunk : chunks_)
        if (chunk) {
            std::sort(chunk->detail.begin(), chunk->detail.end(),
                      [](const auto& a, const auto& b) { return a.cy != b.cy ? a.cy < b.cy : a.cx < b.cx; });
            out.push_back(std::move(*chunk));
        }
    return out;
}

} // namespace om
