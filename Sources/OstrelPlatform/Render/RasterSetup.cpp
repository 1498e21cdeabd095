// The vertex stage and triangle set-up of the software rasterizer, in the order of operations that fixes
// every pixel's bits: per-vertex lighting and fog, near-plane clipping, screen positions and pixel boxes.
#include "OstrelPlatform/Render/RasterSetup.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

float limit01(float x) { return std::isnan(x) ? 0.0f : x < 0 ? 0.0f : x > 1 ? 1.0f : x; }

using ClipVertex = RasterChunk::ClipVertex;

ClipVertex shade(const RasterTerms& t, const Mat4& model, const Mat4& mvp, const DrawInstance& instance,
                 const RenderVertex& v) {
    const Float4 p(v.position, 1);
    const Float4 world = model * p;
    ClipVertex out;
    out.clip = mvp * p;
    Float3 n = (model * Float4(v.normal, 0)).xyz();
    n = OMath::lengthSquared(n) > 0 ? OMath::normalize(n) : Float3(0, 1, 0);
    const float ndl = std::fmax(OMath::dot(n, t.toSun), 0.0f);
    const float material = v.params.w;
    const bool tinted = instance.tint.w > 0.5f || (material > 1.5f && material < 2.5f);
    const Float3 albedo = tinted ? v.color.xyz() * instance.tint.xyz() : v.color.xyz();
    const float ao = v.params.x > 0 ? v.params.x : 1.0f;
    const float glow = v.params.z * t.night;
    const Float3 light =
        (t.sunLight * ndl + Float3(t.ambient, t.ambient, t.ambient)) + Float3(glow, glow, glow);
    const Float3 lit = (ao * albedo) * light;
    float f = 0; // no fog at density 0, whatever the distance
    if (t.density > 0) f = limit01(1 - expf32(-t.density * OMath::distance(world.xyz(), t.eye)));
    out.color = lit + (t.fog - lit) * f;
    return out;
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
    const float fxmin = std::max(std::floor(std::min({x[0], x[1], x[2]})), 0.0f);
    const float fxmax = std::min(std::ceil(std::max({x[0], x[1], x[2]})), t.widthF - 1);
    const float fymin = std::max(std::floor(std::min({y[0], y[1], y[2]})), 0.0f);
    const float fymax = std::min(std::ceil(std::max({y[0], y[1], y[2]})), t.heightF - 1);
    if (!(fxmin <= fxmax) || !(fymin <= fymax)) return;
    ScreenTriangle s;
    for (int i = 0; i < 3; ++i) {
        s.sx[i] = x[i];
        s.sy[i] = y[i];
        s.sz[i] = z[i];
        s.r[i] = 255 * c[i].x;
        s.g[i] = 255 * c[i].y;
        s.b[i] = 255 * c[i].z;
    }
    s.xmin = static_cast<std::int32_t>(fxmin);
    s.xmax = static_cast<std::int32_t>(fxmax);
    s.ymin = static_cast<std::int32_t>(fymin);
    s.ymax = static_cast<std::int32_t>(fymax);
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

void RasterChunk::setUpInstance(const RasterTerms& t, const MeshData& mesh, const DrawInstance& instance,
                                const Mat4& mvp) {
    const Mat4& model = instance.model;
    const std::size_t n = mesh.vertices.size();
    clip_.clear();
    clip_.reserve(n);
    sx_.resize(n);
    sy_.resize(n);
    sz_.resize(n);
    codes_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        clip_.push_back(shade(t, model, mvp, instance, mesh.vertices[i]));
        const Float4& c = clip_.back().clip;
        if (nearMeasure(c) >= 0) {
            toScreen(c, t, sx_[i], sy_[i], sz_[i]);
            codes_[i] = sideCode(sx_[i], sy_[i], t);
        } else {
            codes_[i] = outNear;
        }
    }
    const std::vector<std::uint32_t>& idx = mesh.indices;
    for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
        const std::uint32_t i0 = idx[k], i1 = idx[k + 1], i2 = idx[k + 2];
        if (i0 >= n || i1 >= n || i2 >= n) continue; // a bad index draws nothing
        if (codes_[i0] & codes_[i1] & codes_[i2]) continue;
        if ((codes_[i0] | codes_[i1] | codes_[i2]) & outNear) {
            addClipped(t, clip_[i0], clip_[i1], clip_[i2]);
            continue;
        }
        const float x[3] = {sx_[i0], sx_[i1], sx_[i2]};
        const float y[3] = {sy_[i0], sy_[i1], sy_[i2]};
        const float z[3] = {sz_[i0], sz_[i1], sz_[i2]};
        const Float3 col[3] = {clip_[i0].color, clip_[i1].color, clip_[i2].color};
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
