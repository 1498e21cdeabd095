// The vertex stage and triangle set-up of the software rasterizer, in the order of operations that fixes
// every pixel's bits: per-vertex lighting and fog, near-plane clipping, screen positions and pixel boxes.
#include "OstrelPlatform/Render/RasterSetup.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace om {

namespace {

float limit01(float x) { return std::isnan(x) ? 0.0f : x < 0 ? 0.0f : x > 1 ? 1.0f : x; }

using ClipVertex = RasterChunk::ClipVertex;

// The clip position and fog amount of a mesh position under one instance.
void positionTerms(const RasterTerms& t, const Mat4& model, const Mat4& mvp, Float3 position, Float4& clip,
                   float& fog) {
    const Float4 p(position, 1);
    const Float4 world = model * p;
    clip = mvp * p;
    fog = 0; // no fog at density 0, whatever the distance
    if (t.density > 0) fog = limit01(1 - expf32(-t.density * OMath::distance(world.xyz(), t.eye)));
}

// max(N · L, 0) for a mesh normal under one instance.
float facing(const RasterTerms& t, const Mat4& model, Float3 normal) {
    Float3 n = (model * Float4(normal, 0)).xyz();
    n = OMath::lengthSquared(n) > 0 ? OMath::normalize(n) : Float3(0, 1, 0);
    return std::fmax(OMath::dot(n, t.toSun), 0.0f);
}

// The lit and fogged colour of a vertex, given its normal's facing and its position's fog amount.
Float3 vertexColor(const RasterTerms& t, const DrawInstance& instance, const RenderVertex& v, float ndl,
                   float f) {
    const float material = v.params.w;
    const bool tinted = instance.tint.w > 0.5f || (material > 1.5f && material < 2.5f);
    const Float3 albedo = tinted ? v.color.xyz() * instance.tint.xyz() : v.color.xyz();
    const float ao = v.params.x > 0 ? v.params.x : 1.0f;
    const float glow = v.params.z * t.night;
    const Float3 light =
        (t.sunLight * ndl + Float3(t.ambient, t.ambient, t.ambient)) + Float3(glow, glow, glow);
    const Float3 lit = (ao * albedo) * light;
    return lit + (t.fog - lit) * f;
}

// Index of a Float3 in a list of distinct ones (by bits), adding it when new.
std::uint32_t distinctIndex(const std::vector<RenderVertex>& vertices, Float3 RenderVertex::*field,
                            std::uint32_t vertex, std::vector<std::uint32_t>& firsts,
                            std::vector<std::uint32_t>& table) {
    const Float3 v = vertices[vertex].*field;
    const std::uint32_t key[3] = {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                  std::bit_cast<std::uint32_t>(v.z)};
    const std::size_t mask = table.size() - 1;
    std::size_t at = ((key[0] * 0x9E3779B1u) ^ (key[1] * 0x85EBCA77u) ^ (key[2] * 0xC2B2AE3Du)) & mask;
    for (;; at = (at + 1) & mask) {
        const std::uint32_t entry = table[at];
        if (entry == UINT32_MAX) {
            table[at] = static_cast<std::uint32_t>(firsts.size());
            firsts.push_back(vertex);
            return table[at];
        }
        const Float3 seen = vertices[firsts[entry]].*field;
        if (std::bit_cast<std::uint32_t>(seen.x) == key[0] &&
            std::bit_cast<std::uint32_t>(seen.y) == key[1] && std::bit_cast<std::uint32_t>(seen.z) == key[2])
            return entry;
    }
}

// floor(v) and ceil(v) of a finite v that an int32 holds.
std::int32_t floorInt(float v) {
    const auto i = static_cast<std::int32_t>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}
std::int32_t ceilInt(float v) {
    const auto i = static_cast<std::int32_t>(v);
    return static_cast<float>(i) < v ? i + 1 : i;
}

// The inside measure of the near clip: min(w − 0.00001, z); NaN when either is NaN.
float nearMeasure(const Float4& c) {
    const float a = c.w - 0.00001f;
    if (std::isnan(a) || std::isnan(c.z)) return NAN;
    return std::min(a, c.z);
}

// Screen x, y and depth of a clip position, the division done as a multiplication by 1 / w.
void toScreen(const Float4& c, const RasterTerms& t, float& sx, float& sy, float& sz) {
    const float inv = 1 / c.w;
    sx = ((c.x * inv) * 0.5f + 0.5f) * t.widthF;
    sy = (0.5f - (c.y * inv) * 0.5f) * t.heightF;
    sz = c.z * inv;
}

enum : std::uint8_t { outNear = 1, outRight = 2, outLeft = 4, outBelow = 8, outAbove = 16 };

// Where a vertex inside the near plane lands beyond the surface: a triangle whose three vertices share a
// bit has an empty pixel box and draws nothing.
std::uint8_t sideCode(float sx, float sy, const RasterTerms& t) {
    std::uint8_t code = 0;
    if (sx >= t.widthF) code |= outRight;
    if (sx <= -1) code |= outLeft;
    if (sy >= t.heightF) code |= outBelow;
    if (sy <= -1) code |= outAbove;
    return code;
}

// Whether a whole instance lies beyond one side plane or the near plane: every corner of its bounds
// is beyond it with a margin, so every vertex and every clipped point is too and no pixel is drawn.
bool outsideView(const Mat4& mvp, const MeshBounds& b, const RasterTerms& t) {
    constexpr float eps = 1.0f / 256;
    const float kx = 4 / t.widthF, ky = 4 / t.heightF;
    bool right = true, left = true, below = true, above = true, nearSide = true;
    for (int i = 0; i < 8; ++i) {
        const Float4 c = mvp * Float4((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                      (i & 4) ? b.max.z : b.min.z, 1);
        const float ax = std::fabs(c.x), ay = std::fabs(c.y), az = std::fabs(c.z), aw = std::fabs(c.w);
        const float mx = eps * (ax + aw) + kx * aw, my = eps * (ay + aw) + ky * aw;
        right = right && c.x - c.w > mx;
        left = left && -c.x - c.w > mx;
        above = above && c.y - c.w > my;
        below = below && -c.y - c.w > my;
        nearSide = nearSide && -c.z > eps * (az + aw);
    }
    return right || left || below || above || nearSide;
}

} // namespace

RasterTerms rasterTerms(const RenderFrame& frame, std::int32_t width, std::int32_t height) {
    const FrameParams& p = frame.params;
    RasterTerms t;
    t.viewProj = p.viewProj;
    const Float3 sun = p.sunDir.xyz();
    t.toSun = OMath::lengthSquared(sun) > 0 ? OMath::normalize(sun) : Float3(0, 1, 0);
    t.sunLight = p.sunColor.xyz() * std::fmax(p.sunDir.w, 0.0f);
    t.night = limit01(p.params.y);
    t.ambient = 0.42f - 0.22f * t.night;
    t.density = std::fmax(p.fogColor.w, 0.0f);
    t.fog = p.fogColor.xyz();
    t.eye = p.cameraPos.xyz();
    t.width = width;
    t.height = height;
    t.widthF = static_cast<float>(width);
    t.heightF = static_cast<float>(height);
    return t;
}

void RasterChunk::addTriangle(const RasterTerms& t, const float (&x)[3], const float (&y)[3],
                              const float (&z)[3], const Float3 (&c)[3]) {
    const float area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (!std::isfinite(area) || std::fabs(area) <= 0.000001f) return;
    // The box max(floor(min), 0) … min(ceil(max), size − 1), each coordinate (finite, as the area is)
    // limited first to 0 … size or −1 … size − 1: flooring and ceiling commute with limits that are whole
    // numbers, and a box that was empty stays empty.
    const std::int32_t xmin = floorInt(std::min(std::max(std::min({x[0], x[1], x[2]}), 0.0f), t.widthF));
    const std::int32_t xmax = ceilInt(std::max(std::min(std::max({x[0], x[1], x[2]}), t.widthF - 1), -1.0f));
    const std::int32_t ymin = floorInt(std::min(std::max(std::min({y[0], y[1], y[2]}), 0.0f), t.heightF));
    const std::int32_t ymax = ceilInt(std::max(std::min(std::max({y[0], y[1], y[2]}), t.heightF - 1), -1.0f));
    if (xmin > xmax || ymin > ymax) return;
    ScreenTriangle s;
    for (int i = 0; i < 3; ++i) {
        s.sx[i] = x[i];
        s.sy[i] = y[i];
        s.sz[i] = z[i];
        s.r[i] = 255 * c[i].x;
        s.g[i] = 255 * c[i].y;
        s.b[i] = 255 * c[i].z;
    }
    s.xmin = xmin;
    s.xmax = xmax;
    s.ymin = ymin;
    s.ymax = ymax;
    const auto index = static_cast<std::uint32_t>(triangles_.size());
    triangles_.push_back(s);
    for (std::int32_t band = s.ymin / rasterBandRows; band <= s.ymax / rasterBandRows; ++band)
        bins_[static_cast<std::size_t>(band)].push_back(index);
}

// Clips a triangle against the near plane and adds the fan of what is left.
void RasterChunk::addClipped(const RasterTerms& t, const ClipVertex& a, const ClipVertex& b,
                             const ClipVertex& c) {
    const ClipVertex* in[3] = {&a, &b, &c};
    polygon_.clear();
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& p = *in[i];
        const ClipVertex& q = *in[(i + 1) % 3];
        const float dp = nearMeasure(p.clip), dq = nearMeasure(q.clip);
        const bool pInside = dp >= 0, qInside = dq >= 0;
        if (pInside) polygon_.push_back(p);
        if (pInside != qInside) {
            const float s = dp / (dp - dq);
            polygon_.push_back({p.clip + (q.clip - p.clip) * s, p.color + (q.color - p.color) * s});
        }
    }
    for (std::size_t k = 1; k + 1 < polygon_.size(); ++k) {
        const ClipVertex* v[3] = {&polygon_[0], &polygon_[k], &polygon_[k + 1]};
        float x[3], y[3], z[3];
        Float3 col[3];
        for (int i = 0; i < 3; ++i) {
            toScreen(v[i]->clip, t, x[i], y[i], z[i]);
            col[i] = v[i]->color;
        }
        addTriangle(t, x, y, z, col);
    }
}

void RasterChunk::Sharing::build(const MeshData& mesh) {
    const std::vector<RenderVertex>& vertices = mesh.vertices;
    const auto n = static_cast<std::uint32_t>(vertices.size());
    positionOf.resize(n);
    normalOf.resize(n);
    positions.clear();
    normals.clear();
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(n))
        size *= 2;
    table.assign(size, UINT32_MAX);
    for (std::uint32_t i = 0; i < n; ++i)
        positionOf[i] = distinctIndex(vertices, &RenderVertex::position, i, positions, table);
    std::fill(table.begin(), table.end(), UINT32_MAX);
    for (std::uint32_t i = 0; i < n; ++i)
        normalOf[i] = distinctIndex(vertices, &RenderVertex::normal, i, normals, table);
}

void RasterChunk::sizeFor(const MeshData& mesh) {
    sharing_.build(mesh);
    const std::size_t positions = sharing_.positions.size();
    clip_.resize(positions);
    fogAmount_.resize(positions);
    sx_.resize(positions);
    sy_.resize(positions);
    sz_.resize(positions);
    codes_.resize(positions);
    facing_.resize(sharing_.normals.size());
    colors_.resize(mesh.vertices.size());
}

void RasterChunk::setUpInstance(const RasterTerms& t, const MeshData& mesh, const DrawInstance& instance,
                                const Mat4& mvp) {
    const Mat4& model = instance.model;
    const std::vector<RenderVertex>& vertices = mesh.vertices;
    const std::size_t n = vertices.size(), positions = sharing_.positions.size();
    for (std::size_t p = 0; p < positions; ++p) {
        positionTerms(t, model, mvp, vertices[sharing_.positions[p]].position, clip_[p], fogAmount_[p]);
        if (nearMeasure(clip_[p]) >= 0) {
            toScreen(clip_[p], t, sx_[p], sy_[p], sz_[p]);
            codes_[p] = sideCode(sx_[p], sy_[p], t);
        } else {
            codes_[p] = outNear;
        }
    }
    for (std::size_t k = 0; k < sharing_.normals.size(); ++k)
        facing_[k] = facing(t, model, vertices[sharing_.normals[k]].normal);
    for (std::size_t i = 0; i < n; ++i)
        colors_[i] = vertexColor(t, instance, vertices[i], facing_[sharing_.normalOf[i]],
                                 fogAmount_[sharing_.positionOf[i]]);

    const std::vector<std::uint32_t>& idx = mesh.indices;
    const std::uint32_t* at = sharing_.positionOf.data();
    for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
        const std::uint32_t i0 = idx[k], i1 = idx[k + 1], i2 = idx[k + 2];
        if (i0 >= n || i1 >= n || i2 >= n) continue; // a bad index draws nothing
        const std::uint32_t p0 = at[i0], p1 = at[i1], p2 = at[i2];
        if (codes_[p0] & codes_[p1] & codes_[p2]) continue;
        if ((codes_[p0] | codes_[p1] | codes_[p2]) & outNear) {
            addClipped(t, {clip_[p0], colors_[i0]}, {clip_[p1], colors_[i1]}, {clip_[p2], colors_[i2]});
            continue;
        }
        const float x[3] = {sx_[p0], sx_[p1], sx_[p2]};
        const float y[3] = {sy_[p0], sy_[p1], sy_[p2]};
        const float z[3] = {sz_[p0], sz_[p1], sz_[p2]};
        const Float3 col[3] = {colors_[i0], colors_[i1], colors_[i2]};
        addTriangle(t, x, y, z, col);
    }
}

void RasterChunk::setUp(const RasterTerms& t, std::span<const RasterBatch> batches, std::size_t first,
                        std::size_t last, std::size_t bandCount, bool reject) {
    triangles_.clear();
    skipped_ = 0;
    if (bins_.size() < bandCount) bins_.resize(bandCount);
    for (std::size_t band = 0; band < bandCount; ++band)
        bins_[band].clear();
    // The batch holding instance `first`: the last one starting at or before it.
    auto batch = std::upper_bound(batches.begin(), batches.end(), first,
                                  [](std::size_t at, const RasterBatch& b) { return at < b.firstInstance; }) -
                 1;
    for (; batch != batches.end() && batch->firstInstance < last; ++batch) {
        const MeshData& mesh = *batch->mesh;
        sizeFor(mesh);
        const MeshBounds bounds = reject ? mesh.bounds().value_or(MeshBounds{}) : MeshBounds{};
        const std::size_t from = std::max(first, batch->firstInstance) - batch->firstInstance;
        const std::size_t to = std::min(last - batch->firstInstance, batch->instances.size());
        for (std::size_t i = from; i < to; ++i) {
            const DrawInstance& instance = batch->instances[i];
            const Mat4 mvp = t.viewProj * instance.model;
            if (reject && outsideView(mvp, bounds, t)) {
                ++skipped_;
                continue;
            }
            setUpInstance(t, mesh, instance, mvp);
        }
    }
}

} // namespace om
