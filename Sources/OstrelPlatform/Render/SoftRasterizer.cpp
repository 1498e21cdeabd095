// The software rasterizer: per-vertex lighting and fog, near-plane clipping, and a barycentric fill with
// a strict depth test, in the order of operations that fixes every pixel's bits. The work is split into
// chunks of instances (vertex stage and triangle set-up) and bands of rows (fill); neither split changes
// which triangles reach a pixel or their order.
#include "OstrelPlatform/Render/SoftRasterizer.hpp"

#include "OstrelPlatform/Render/WorkerPool.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    std::int64_t skipped = 0; // instances outside the view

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
    skipped = 0;
    for (auto& bin : bins)
        bin.clear();
    for (std::size_t it = begin; it < end; ++it) {
        const Item& item = items[it];
        const MeshData& mesh = *item.mesh;
        const Mat4& model = item.instance->model;
        const Mat4 mvp = t.viewProj * model;
        if (reject && outsideView(mvp, bounds[item.batch], t)) {
            ++skipped;
            continue;
        }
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

inline std::uint32_t toByte(float v) {
    if (v >= 255) return 255;
    if (!(v > 0)) return 0;
    return static_cast<std::uint32_t>(v + 0.5f);
}

// The pixel at (col, row) with the weights w0, w1, w2: the strict depth test, then the colour.
inline bool shadePixel(const ScreenTriangle& s, float w0, float w1, float w2, std::uint32_t* pixel,
                       float* stored) {
    const float z = (s.sz[1] * w1 + s.sz[0] * w0) + s.sz[2] * w2;
    if (!(z >= 0 && z <= 1 && z < *stored)) return false;
    *stored = z;
    const std::uint32_t r = toByte((s.r[1] * w1 + s.r[0] * w0) + s.r[2] * w2);
    const std::uint32_t g = toByte((s.g[1] * w1 + s.g[0] * w0) + s.g[2] * w2);
    const std::uint32_t b = toByte((s.b[1] * w1 + s.b[0] * w0) + s.b[2] * w2);
    *pixel = 0xFF000000u | r << 16 | g << 8 | b;
    return true;
}

// The edge functions of a triangle: w_i = ((a_i × px + b_i × py) + c_i) / area at a row's first pixel
// centre, then advanced by d_i = a_i / area from pixel to pixel.
struct Edges {
    float area, a[3], b[3], c[3], d[3];
    explicit Edges(const ScreenTriangle& s) {
        const float* x = s.sx;
        const float* y = s.sy;
        area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
        a[0] = y[1] - y[2], b[0] = x[2] - x[1], c[0] = x[1] * y[2] - x[2] * y[1];
        a[1] = y[2] - y[0], b[1] = x[0] - x[2], c[1] = x[2] * y[0] - x[0] * y[2];
        a[2] = y[0] - y[1], b[2] = x[1] - x[0], c[2] = x[0] * y[1] - x[1] * y[0];
        for (int i = 0; i < 3; ++i)
            d[i] = a[i] / area;
    }
};

#if defined(__SSE2__)
// The byte of four channel sums: 255 at or above 255, 0 at or below 0 (or NaN), else the integer part of
// v + 0.5, as toByte does lane by lane.
inline __m128i toBytes(__m128 v) {
    const __m128 top = _mm_set1_ps(255);
    const __m128 high = _mm_cmpge_ps(v, top);
    const __m128 positive = _mm_cmpgt_ps(v, _mm_setzero_ps());
    const __m128i rounded = _mm_cvttps_epi32(_mm_add_ps(v, _mm_set1_ps(0.5f)));
    const __m128i inner = _mm_and_si128(rounded, _mm_castps_si128(_mm_andnot_ps(high, positive)));
    return _mm_or_si128(inner, _mm_and_si128(_mm_castps_si128(high), _mm_set1_epi32(255)));
}

// Shades the covered lanes (bit k: row + k) of one column: the strict depth test and the colour, each
// lane computing exactly what shadePixel computes.
inline std::int64_t shadeLanes(const ScreenTriangle& s, int covered, int lanes, __m128 w0, __m128 w1,
                               __m128 w2, std::int32_t row, std::int32_t col, std::uint32_t* pixels,
                               float* depth, std::int64_t width) {
    auto sum = [&](const float* v) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(v[1]), w1), _mm_mul_ps(_mm_set1_ps(v[0]), w0)),
                          _mm_mul_ps(_mm_set1_ps(v[2]), w2));
    };
    std::int64_t at[4];
    for (int k = 0; k < 4; ++k)
        at[k] = (row + std::min(k, lanes - 1)) * width + col;
    const __m128 z = sum(s.sz);
    const __m128 stored = _mm_set_ps(depth[at[3]], depth[at[2]], depth[at[1]], depth[at[0]]);
    const __m128 inRange = _mm_and_ps(_mm_cmpge_ps(z, _mm_setzero_ps()), _mm_cmple_ps(z, _mm_set1_ps(1)));
    const int pass = covered & _mm_movemask_ps(_mm_and_ps(inRange, _mm_cmplt_ps(z, stored)));
    if (!pass) return 0;
    const __m128i rgb = _mm_or_si128(
        _mm_or_si128(_mm_slli_epi32(toBytes(sum(s.r)), 16), _mm_slli_epi32(toBytes(sum(s.g)), 8)),
        toBytes(sum(s.b)));
    alignas(16) std::uint32_t colour[4];
    alignas(16) float zs[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(colour),
                    _mm_or_si128(rgb, _mm_set1_epi32(static_cast<int>(0xFF000000u))));
    _mm_store_ps(zs, z);
    std::int64_t written = 0;
    for (int k = 0; k < lanes; ++k)
        if (pass >> k & 1) {
            pixels[at[k]] = colour[k];
            depth[at[k]] = zs[k];
            ++written;
        }
    return written;
}

// Fills the rows y0 … y1 − 1 of one triangle, four rows side by side in the lanes of SSE registers:
// each lane does exactly the scalar row's additions, so every weight has the same bits.
std::int64_t fillRows(const ScreenTriangle& s, std::int32_t y0, std::int32_t y1, std::uint32_t* pixels,
                      float* depth, std::int64_t width) {
    const Edges e(s);
    const float px0 = static_cast<float>(s.xmin) + 0.5f;
    // A weight that is negative and not rising stays negative for the rest of its row.
    const int frozen0 = e.d[0] > 0 ? 0 : 0xF, frozen1 = e.d[1] > 0 ? 0 : 0xF, frozen2 = e.d[2] > 0 ? 0 : 0xF;
    const __m128 zero = _mm_setzero_ps(), area = _mm_set1_ps(e.area);
    const __m128 d0 = _mm_set1_ps(e.d[0]), d1 = _mm_set1_ps(e.d[1]), d2 = _mm_set1_ps(e.d[2]);
    std::int64_t written = 0;
    const std::int32_t last = std::min(s.ymax, y1 - 1);
    for (std::int32_t row = std::max(s.ymin, y0); row <= last; row += 4) {
        const int lanes = std::min(4, last - row + 1);
        const int valid = (1 << lanes) - 1;
        const __m128 py = _mm_set_ps(static_cast<float>(row + 3) + 0.5f, static_cast<float>(row + 2) + 0.5f,
                                     static_cast<float>(row + 1) + 0.5f, static_cast<float>(row) + 0.5f);
        auto start = [&](int i) {
            const __m128 t = _mm_add_ps(_mm_set1_ps(e.a[i] * px0), _mm_mul_ps(_mm_set1_ps(e.b[i]), py));
            return _mm_div_ps(_mm_add_ps(t, _mm_set1_ps(e.c[i])), area);
        };
        __m128 w0 = start(0), w1 = start(1), w2 = start(2);
        for (std::int32_t col = s.xmin; col <= s.xmax; ++col) {
            const int m0 = _mm_movemask_ps(_mm_cmpge_ps(w0, zero));
            const int m1 = _mm_movemask_ps(_mm_cmpge_ps(w1, zero));
            const int m2 = _mm_movemask_ps(_mm_cmpge_ps(w2, zero));
            const int covered = m0 & m1 & m2 & valid;
            if (covered) written += shadeLanes(s, covered, lanes, w0, w1, w2, row, col, pixels, depth, width);
            const int dead = ((~m0 & frozen0) | (~m1 & frozen1) | (~m2 & frozen2)) & valid;
            if (dead == valid) break;
            w0 = _mm_add_ps(w0, d0);
            w1 = _mm_add_ps(w1, d1);
            w2 = _mm_add_ps(w2, d2);
        }
    }
    return written;
}
#else
// Fills the rows y0 … y1 − 1 of one triangle; returns the pixels written.
std::int64_t fillRows(const ScreenTriangle& s, std::int32_t y0, std::int32_t y1, std::uint32_t* pixels,
                      float* depth, std::int64_t width) {
    const Edges e(s);
    const float px0 = static_cast<float>(s.xmin) + 0.5f;
    std::int64_t written = 0;
    for (std::int32_t row = std::max(s.ymin, y0); row <= std::min(s.ymax, y1 - 1); ++row) {
        const float py = static_cast<float>(row) + 0.5f;
        float w[3];
        for (int i = 0; i < 3; ++i)
            w[i] = ((e.a[i] * px0 + e.b[i] * py) + e.c[i]) / e.area;
        const std::int64_t base = row * width;
        for (std::int32_t col = s.xmin; col <= s.xmax; ++col) {
            if (w[0] >= 0 && w[1] >= 0 && w[2] >= 0) {
                written += shadePixel(s, w[0], w[1], w[2], pixels + base + col, depth + base + col);
            } else {
                // A weight only moves one way along the row, so one that is negative and not rising
                // keeps every later pixel of the row uncovered.
                bool frozen = false;
                for (int i = 0; i < 3; ++i)
                    frozen = frozen || (!(w[i] >= 0) && !(e.d[i] > 0));
                if (frozen) break;
            }
            for (int i = 0; i < 3; ++i)
                w[i] += e.d[i];
        }
    }
    return written;
}
#endif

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

std::int64_t SoftRasterizer::draw(const RenderFrame& frame, HostSurface& surface, const MeshLookup& lookup,
                                  std::optional<std::uint32_t> clearPixel) {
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
        if (clearPixel) std::fill(pixels + y0 * width, pixels + y1 * width, *clearPixel);
        std::int64_t written = 0;
        for (std::size_t c = 0; c < chunkCount; ++c) {
            const Chunk& chunk = *chunks_[c];
            for (const std::uint32_t i : chunk.bins[band])
                written += fillRows(chunk.triangles[i], y0, y1, pixels, depth, width);
        }
        bandCounts_[band] = written;
    });
    lastSkipped_ = 0;
    for (std::size_t c = 0; c < chunkCount; ++c)
        lastSkipped_ += chunks_[c]->skipped;
    std::int64_t total = 0;
    for (const std::int64_t n : bandCounts_)
        total += n;
    return total;
}

} // namespace om
