// The software rasterizer: per-vertex lighting and fog, near-plane clipping, and a barycentric fill with
// a strict depth test, in the order of operations that fixes every pixel's bits. The work is split into
// chunks of instances (vertex stage and triangle set-up) and bands of rows (fill); neither split changes
// which triangles reach a pixel or their order.
#include "OstrelPlatform/Render/SoftRasterizer.hpp"

#include "OstrelPlatform/Render/WorkerPool.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

namespace om {

namespace {

struct FrameTerms {
    Mat4 viewProj;
    Float3 toSun;
    Float3 sunLight;
    float night = 0;
    float ambient = 0;
    float density = 0;
    Float3 fog;
    Float3 eye;
    float widthF = 0, heightF = 0;
    std::int32_t width = 0, height = 0;
};

float limit01(float x) { return std::isnan(x) ? 0.0f : x < 0 ? 0.0f : x > 1 ? 1.0f : x; }

FrameTerms frameTerms(const RenderFrame& frame, std::int32_t width, std::int32_t height) {
    const FrameParams& p = frame.params;
    FrameTerms t;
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

using ClipVertex = SoftRasterizer::ClipVertex;
using ScreenTriangle = SoftRasterizer::ScreenTriangle;

ClipVertex shade(const FrameTerms& t, const Mat4& model, const Mat4& mvp, const DrawInstance& instance,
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
void toScreen(const Float4& c, const FrameTerms& t, float& sx, float& sy, float& sz) {
    const float inv = 1 / c.w;
    sx = ((c.x * inv) * 0.5f + 0.5f) * t.widthF;
    sy = (0.5f - (c.y * inv) * 0.5f) * t.heightF;
    sz = c.z * inv;
}

enum : std::uint8_t { outNear = 1, outRight = 2, outLeft = 4, outBelow = 8, outAbove = 16 };

// Where a vertex inside the near plane lands beyond the surface: a triangle whose three vertices share a
// bit has an empty pixel box and draws nothing.
std::uint8_t sideCode(float sx, float sy, const FrameTerms& t) {
    std::uint8_t code = 0;
    if (sx >= t.widthF) code |= outRight;
    if (sx <= -1) code |= outLeft;
    if (sy >= t.heightF) code |= outBelow;
    if (sy <= -1) code |= outAbove;
    return code;
}

// Whether a whole instance lies beyond one side plane or the near plane: every corner of its bounds
// is beyond it with a margin, so every vertex and every clipped point is too and no pixel is drawn.
bool outsideView(const Mat4& mvp, const MeshBounds& b, const FrameTerms& t) {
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

struct SoftRasterizer::Chunk {
    std::size_t begin = 0, end = 0; // items
    std::vector<ClipVertex> clip;
    std::vector<float> sx, sy, sz;
    std::vector<std::uint8_t> codes;
    std::vector<ClipVertex> polygon;
    std::vector<ScreenTriangle> triangles;
    std::vector<std::vector<std::uint32_t>> bins; // per band, indices into triangles
    std::int32_t bandHeight = 1;

    void addTriangle(const FrameTerms& t, const float (&x)[3], const float (&y)[3], const float (&z)[3],
                     const Float3 (&c)[3]);
    void addClipped(const FrameTerms& t, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c);
    void setUp(const FrameTerms& t, const Item* items, const std::vector<MeshBounds>& bounds, bool reject);
};

void SoftRasterizer::Chunk::addTriangle(const FrameTerms& t, const float (&x)[3], const float (&y)[3],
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
    const auto index = static_cast<std::uint32_t>(triangles.size());
    triangles.push_back(s);
    for (std::int32_t band = s.ymin / bandHeight; band <= s.ymax / bandHeight; ++band)
        bins[static_cast<std::size_t>(band)].push_back(index);
}

// Clips a triangle against the near plane and adds the fan of what is left.
void SoftRasterizer::Chunk::addClipped(const FrameTerms& t, const ClipVertex& a, const ClipVertex& b,
                                       const ClipVertex& c) {
    const ClipVertex* in[3] = {&a, &b, &c};
    polygon.clear();
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& p = *in[i];
        const ClipVertex& q = *in[(i + 1) % 3];
        const float dp = nearMeasure(p.clip), dq = nearMeasure(q.clip);
        const bool pInside = dp >= 0, qInside = dq >= 0;
        if (pInside) polygon.push_back(p);
        if (pInside != qInside) {
            const float s = dp / (dp - dq);
            polygon.push_back({p.clip + (q.clip - p.clip) * s, p.color + (q.color - p.color) * s});
        }
    }
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
        const ClipVertex* v[3] = {&polygon[0], &polygon[k], &polygon[k + 1]};
        float x[3], y[3], z[3];
        Float3 col[3];
        for (int i = 0; i < 3; ++i) {
            toScreen(v[i]->clip, t, x[i], y[i], z[i]);
            col[i] = v[i]->color;
        }
        addTriangle(t, x, y, z, col);
    }
}

void SoftRasterizer::Chunk::setUp(const FrameTerms& t, const Item* items,
                                  const std::vector<MeshBounds>& bounds, bool reject) {
    triangles.clear();
    for (auto& bin : bins)
        bin.clear();
    for (std::size_t it = begin; it < end; ++it) {
        const Item& item = items[it];
        const MeshData& mesh = *item.mesh;
        const Mat4& model = item.instance->model;
        const Mat4 mvp = t.viewProj * model;
        if (reject && outsideView(mvp, bounds[item.batch], t)) continue;
        const std::size_t n = mesh.vertices.size();
        clip.clear();
        clip.reserve(n);
        sx.resize(n);
        sy.resize(n);
        sz.resize(n);
        codes.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            clip.push_back(shade(t, model, mvp, *item.instance, mesh.vertices[i]));
            const Float4& c = clip.back().clip;
            if (nearMeasure(c) >= 0) {
                toScreen(c, t, sx[i], sy[i], sz[i]);
                codes[i] = sideCode(sx[i], sy[i], t);
            } else {
                codes[i] = outNear;
            }
        }
        const std::vector<std::uint32_t>& idx = mesh.indices;
        for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
            const std::uint32_t i0 = idx[k], i1 = idx[k + 1], i2 = idx[k + 2];
            if (i0 >= n || i1 >= n || i2 >= n) continue; // a bad index draws nothing
            if (codes[i0] & codes[i1] & codes[i2]) continue;
            if ((codes[i0] | codes[i1] | codes[i2]) & outNear) {
                addClipped(t, clip[i0], clip[i1], clip[i2]);
                continue;
            }
            const float x[3] = {sx[i0], sx[i1], sx[i2]};
            const float y[3] = {sy[i0], sy[i1], sy[i2]};
            const float z[3] = {sz[i0], sz[i1], sz[i2]};
            const Float3 col[3] = {clip[i0].color, clip[i1].color, clip[i2].color};
            addTriangle(t, x, y, z, col);
        }
    }
}

namespace {

std::uint32_t toByte(float v) {
    if (v >= 255) return 255;
    if (!(v > 0)) return 0;
    return static_cast<std::uint32_t>(v + 0.5f);
}

// Fills the rows y0 … y1 − 1 of one triangle; returns the pixels written.
std::int64_t fillRows(const ScreenTriangle& s, std::int32_t y0, std::int32_t y1, std::uint32_t* pixels,
                      float* depth, std::int64_t width) {
    const float* x = s.sx;
    const float* y = s.sy;
    const float area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    const float a0 = y[1] - y[2], b0 = x[2] - x[1], c0 = x[1] * y[2] - x[2] * y[1];
    const float a1 = y[2] - y[0], b1 = x[0] - x[2], c1 = x[2] * y[0] - x[0] * y[2];
    const float a2 = y[0] - y[1], b2 = x[1] - x[0], c2 = x[0] * y[1] - x[1] * y[0];
    const float d0 = a0 / area, d1 = a1 / area, d2 = a2 / area;
    const float px0 = static_cast<float>(s.xmin) + 0.5f;
    std::int64_t written = 0;
    for (std::int32_t row = std::max(s.ymin, y0); row <= std::min(s.ymax, y1 - 1); ++row) {
        const float py = static_cast<float>(row) + 0.5f;
        float w0 = ((a0 * px0 + b0 * py) + c0) / area;
        float w1 = ((a1 * px0 + b1 * py) + c1) / area;
        float w2 = ((a2 * px0 + b2 * py) + c2) / area;
        const std::int64_t base = row * width;
        for (std::int32_t col = s.xmin; col <= s.xmax; ++col) {
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) {
                const float z = (s.sz[1] * w1 + s.sz[0] * w0) + s.sz[2] * w2;
                float& stored = depth[base + col];
                if (z >= 0 && z <= 1 && z < stored) {
                    stored = z;
                    const std::uint32_t r = toByte((s.r[1] * w1 + s.r[0] * w0) + s.r[2] * w2);
                    const std::uint32_t g = toByte((s.g[1] * w1 + s.g[0] * w0) + s.g[2] * w2);
                    const std::uint32_t b = toByte((s.b[1] * w1 + s.b[0] * w0) + s.b[2] * w2);
                    pixels[base + col] = 0xFF000000u | r << 16 | g << 8 | b;
                    ++written;
                }
            } else if ((!(w0 >= 0) && !(d0 > 0)) || (!(w1 >= 0) && !(d1 > 0)) || (!(w2 >= 0) && !(d2 > 0))) {
                // A weight only moves one way along the row, so one that is negative and not rising
                // keeps every later pixel of the row uncovered.
                break;
            }
            w0 += d0;
            w1 += d1;
            w2 += d2;
        }
    }
    return written;
}

int hardwareThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n, 1u, 8u));
}

} // namespace

SoftRasterizer::SoftRasterizer(int threads) { setThreads(threads); }

SoftRasterizer::~SoftRasterizer() = default;

int SoftRasterizer::threads() const { return pool_->threads(); }

void SoftRasterizer::setThreads(int threads) {
    if (threads <= 0) threads = hardwareThreads();
    if (pool_ && pool_->threads() == threads) return;
    pool_ = std::make_unique<WorkerPool>(threads);
}

std::int64_t SoftRasterizer::draw(const RenderFrame& frame, HostSurface& surface, const MeshLookup& lookup) {
    const std::int64_t width = surface.width(), height = surface.height();
    if (width <= 0 || height <= 0) return 0;
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const bool resetInBands = depth_.size() == pixelCount;
    if (!resetInBands) depth_.assign(pixelCount, 1.0f);
    const FrameTerms terms =
        frameTerms(frame, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));

    // The instances to draw, in frame order, with the bounds of each batch's mesh.
    items_.clear();
    bounds_.clear();
    std::size_t vertexWork = 0;
    for (const DrawBatch& batch : frame.batches) {
        if (batch.pass == RenderPass::ghost || batch.instances.empty()) continue;
        const MeshData* mesh = lookup(batch.mesh);
        if (!mesh || mesh->indices.empty()) continue;
        const std::size_t b = bounds_.size();
        bounds_.push_back(mesh->bounds().value_or(MeshBounds{}));
        for (const DrawInstance& instance : batch.instances)
            items_.push_back({mesh, &instance, b});
        vertexWork += mesh->vertices.size() * batch.instances.size();
    }

    const int threadCount = pool_->threads();
    const std::int32_t bands =
        threadCount == 1 ? 1 : static_cast<std::int32_t>(std::min<std::int64_t>(height, 4 * threadCount));
    const auto bandHeight = static_cast<std::int32_t>((height + bands - 1) / bands);
    const std::int32_t bandCount = static_cast<std::int32_t>((height + bandHeight - 1) / bandHeight);

    // Chunks of instances of about equal vertex work.
    const std::size_t wantedChunks = threadCount == 1 ? 1 : static_cast<std::size_t>(8 * threadCount);
    const std::size_t perChunk = std::max<std::size_t>(1, vertexWork / wantedChunks + 1);
    std::size_t chunkCount = 0;
    for (std::size_t it = 0; it < items_.size();) {
        if (chunks_.size() <= chunkCount) chunks_.push_back(std::make_unique<Chunk>());
        Chunk& chunk = *chunks_[chunkCount++];
        chunk.begin = it;
        std::size_t work = 0;
        while (it < items_.size() && (work == 0 || work < perChunk))
            work += items_[it++].mesh->vertices.size();
        chunk.end = it;
        chunk.bandHeight = bandHeight;
        chunk.bins.resize(static_cast<std::size_t>(bandCount));
    }

    pool_->run(chunkCount,
               [&](std::size_t c) { chunks_[c]->setUp(terms, items_.data(), bounds_, rejectInstances_); });

    bandCounts_.assign(static_cast<std::size_t>(bandCount), 0);
    std::uint32_t* pixels = surface.mutablePixels().data();
    float* depth = depth_.data();
    pool_->run(static_cast<std::size_t>(bandCount), [&](std::size_t band) {
        const auto y0 = static_cast<std::int32_t>(band) * bandHeight;
        const auto y1 = static_cast<std::int32_t>(std::min<std::int64_t>(height, y0 + bandHeight));
        if (resetInBands) std::fill(depth + y0 * width, depth + y1 * width, 1.0f);
        std::int64_t written = 0;
        for (std::size_t c = 0; c < chunkCount; ++c) {
            const Chunk& chunk = *chunks_[c];
            for (const std::uint32_t i : chunk.bins[band])
                written += fillRows(chunk.triangles[i], y0, y1, pixels, depth, width);
        }
        bandCounts_[band] = written;
    });
    std::int64_t total = 0;
    for (const std::int64_t n : bandCounts_)
        total += n;
    return total;
}

} // namespace om
