// The vertex stage and triangle set-up of the software rasterizer, in the order of operations that fixes
// every pixel's bits: per-vertex lighting and fog, near-plane clipping, screen positions and pixel boxes.
#include "OstrelPlatform/Render/RasterSetup.hpp"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace om {

namespace {

float limit01(float x) { return std::isnan(x) ? 0.0f : x < 0 ? 0.0f : x > 1 ? 1.0f : x; }

using ClipVertex = RasterChunk::ClipVertex;

// The fog amount at a distance: none at density 0, whatever the distance.
float fogAt(const RasterTerms& t, float distance) {
    return t.density > 0 ? limit01(1 - expf32(-t.density * distance)) : 0.0f;
}

// max(N · L, 0) for a mesh normal under one instance.
float facing(const RasterTerms& t, const Mat4& model, Float3 normal) {
    Float3 n = (model * Float4(normal, 0)).xyz();
    n = OMath::lengthSquared(n) > 0 ? OMath::normalize(n) : Float3(0, 1, 0);
    return std::fmax(OMath::dot(n, t.toSun), 0.0f);
}

// Whether a vertex's material code (the w of its parameters) is `code`.
bool isMaterial(const RenderVertex& v, float code) {
    return v.params.w > code - 0.5f && v.params.w < code + 0.5f;
}

constexpr float clothCode = 2, groundCode = 3, waterCode = 7, figureClothCode = 9, metalCode = 11;

// Whether a vertex takes the instance's tint: a tint whose w is above 0.5, or cloth, figure cloth and
// metal (a realm's colours on its people and their gear).
bool tinted(const DrawInstance& instance, const RenderVertex& v) {
    return instance.tint.w > 0.5f || isMaterial(v, clothCode) || isMaterial(v, figureClothCode) ||
           isMaterial(v, metalCode);
}

// The ambient occlusion of a vertex: its first slot when above 0, else 1. On water the first slot
// carries the depth below the sheet, not occlusion.
float occlusion(const RenderVertex& v) {
    return isMaterial(v, waterCode) ? 1.0f : v.params.x > 0 ? v.params.x : 1.0f;
}

// The glow of a vertex's lit windows and lamps: its emissive slot at night, none on an instance whose
// windows stay dark. Ground keeps the owned amount in that slot and water the distance from the bank
// in the sway slot; neither glows.
float glow(const RasterTerms& t, const DrawInstance& instance, const RenderVertex& v) {
    if (isMaterial(v, groundCode) || isMaterial(v, waterCode)) return 0;
    return v.params.z * (1 - instance.params.w) * t.night;
}

// A glowing vertex's colour: its lit colour drawn towards warm lamplight by 0.85 × glow, and brightened by
// 0.15 × glow, as the GPU's scene pass lights windows, so that dark glass glows as a pale window does.
Float3 glowing(Float3 lit, float g) {
    const Float3 lamp(1.5f, 1.08f, 0.54f);
    return (lit + (lamp - lit) * (0.85f * g)) + Float3(0.15f * g, 0.15f * g, 0.15f * g);
}

// Ground after its light: land outside the realm (its owned slot below 1) cooler, and land the realm
// has not seen (its unseen slot above 0) fading into old parchment.
Float3 groundSurface(const RasterTerms& t, const RenderVertex& v, Float3 lit) {
    const float owned = limit01(v.params.z);
    if (owned < 1) {
        const Float3 cool = lit * Float3(0.84f, 0.88f, 0.98f) + Float3(0.02f, 0.02f, 0.02f);
        lit = lit + (cool - lit) * (0.5f * (1 - owned));
    }
    const float seen = limit01(1 - v.params.y);
    if (seen < 0.999f) lit = t.parchment + (lit - t.parchment) * (seen * seen * (3 - 2 * seen));
    return lit;
}

#if defined(__SSE2__)
// The per-vertex terms of one instance with x, y, z (and w) in SSE lanes, each lane making the
// operations of the plain vector arithmetic in the same order.
class InstanceTerms {
  public:
    InstanceTerms(const RasterTerms& t, const DrawInstance& instance, const Mat4& mvp)
        : t_(t), instance_(instance), model_(instance.model), mvp_(mvp), sun_(_mm_load_ps(&t.sunLight.x)),
          ambient_(_mm_set1_ps(t.ambient)), fog_(_mm_load_ps(&t.fog.x)), eye_(_mm_load_ps(&t.eye.x)),
          tint_(_mm_load_ps(&instance.tint.x)) {}

    // The clip position and fog amount of a mesh position.
    void position(Float3 p, Float4& clip, float& fog) const {
        const __m128 x = _mm_set1_ps(p.x), y = _mm_set1_ps(p.y), z = _mm_set1_ps(p.z), one = _mm_set1_ps(1);
        _mm_store_ps(&clip.x, mvp_.times(x, y, z, one));
        fog = 0;
        if (t_.density > 0) {
            alignas(16) float d[4];
            _mm_store_ps(d, _mm_sub_ps(model_.times(x, y, z, one), eye_));
            fog = fogAt(t_, std::sqrt((d[0] * d[0] + d[1] * d[1]) + d[2] * d[2]));
        }
    }

    // The lit and fogged colour of a vertex, given its normal's facing and its position's fog amount:
    // ao × albedo × (sunLight × ndl + ambient), glowing at night, on ground then its territory and
    // exploration, then towards the fog colour by f.
    void color(const RenderVertex& v, float ndl, float f, Float3& out) const {
        __m128 albedo = _mm_load_ps(&v.color.x);
        if (tinted(instance_, v)) albedo = _mm_mul_ps(albedo, tint_);
        const float ao = occlusion(v);
        const __m128 light = _mm_add_ps(_mm_mul_ps(sun_, _mm_set1_ps(ndl)), ambient_);
        __m128 lit = _mm_mul_ps(_mm_mul_ps(albedo, _mm_set1_ps(ao)), light);
        if (const float g = glow(t_, instance_, v); g > 0) {
            _mm_store_ps(&out.x, lit);
            const Float3 warm = glowing(out, g);
            lit = _mm_load_ps(&warm.x);
        }
        if (isMaterial(v, groundCode)) {
            _mm_store_ps(&out.x, lit);
            const Float3 ground = groundSurface(t_, v, out);
            lit = _mm_load_ps(&ground.x);
        }
        const __m128 c = _mm_add_ps(lit, _mm_mul_ps(_mm_sub_ps(fog_, lit), _mm_set1_ps(f)));
        const __m128 rgb = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)); // the padding stays zero
        _mm_store_ps(&out.x, _mm_and_ps(c, rgb));
    }

  private:
    // ((c0 × x + c1 × y) + c2 × z) + c3 × w, the product of a matrix and a vector.
    struct Columns {
        __m128 c0, c1, c2, c3;
        explicit Columns(const Mat4& m)
            : c0(_mm_load_ps(&m.c0.x)), c1(_mm_load_ps(&m.c1.x)), c2(_mm_load_ps(&m.c2.x)),
              c3(_mm_load_ps(&m.c3.x)) {}
        __m128 times(__m128 x, __m128 y, __m128 z, __m128 w) const {
            return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, x), _mm_mul_ps(c1, y)), _mm_mul_ps(c2, z)),
                              _mm_mul_ps(c3, w));
        }
    };

    const RasterTerms& t_;
    const DrawInstance& instance_;
    Columns model_, mvp_;
    __m128 sun_, ambient_, fog_, eye_, tint_;
};
#else
// The per-vertex terms of one instance.
class InstanceTerms {
  public:
    InstanceTerms(const RasterTerms& t, const DrawInstance& instance, const Mat4& mvp)
        : t_(t), instance_(instance), mvp_(mvp) {}

    // The clip position and fog amount of a mesh position.
    void position(Float3 position, Float4& clip, float& fog) const {
        const Float4 p(position, 1);
        clip = mvp_ * p;
        fog = t_.density > 0 ? fogAt(t_, OMath::distance((instance_.model * p).xyz(), t_.eye)) : 0.0f;
    }

    // The lit and fogged colour of a vertex, given its normal's facing and its position's fog amount.
    void color(const RenderVertex& v, float ndl, float f, Float3& out) const {
        const Float3 albedo = tinted(instance_, v) ? v.color.xyz() * instance_.tint.xyz() : v.color.xyz();
        const float ao = occlusion(v);
        const float g = glow(t_, instance_, v);
        const Float3 light = t_.sunLight * ndl + Float3(t_.ambient, t_.ambient, t_.ambient);
        Float3 lit = (ao * albedo) * light;
        if (g > 0) lit = glowing(lit, g);
        if (isMaterial(v, groundCode)) lit = groundSurface(t_, v, lit);
        out = lit + (t_.fog - lit) * f;
    }

  private:
    const RasterTerms& t_;
    const DrawInstance& instance_;
    const Mat4& mvp_;
};
#endif

#if !defined(__SSE2__)
// floor(v) and ceil(v) of a finite v that an int32 holds.
std::int32_t floorInt(float v) {
    const auto i = static_cast<std::int32_t>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}
std::int32_t ceilInt(float v) {
    const auto i = static_cast<std::int32_t>(v);
    return static_cast<float>(i) < v ? i + 1 : i;
}
#endif

// The inside measure of the near clip: min(w − 0.00001, z); NaN when either is NaN.
float nearMeasure(const Float4& c) {
    const float a = c.w - 0.00001f;
    if (std::isnan(a) || std::isnan(c.z)) return NAN;
    return std::min(a, c.z);
}

// Screen x, y and depth of a clip position, the division done as a multiplication by 1 / w.
Float3 toScreen(const Float4& c, const RasterTerms& t) {
    const float inv = 1 / c.w;
    return {((c.x * inv) * 0.5f + 0.5f) * t.widthF, (0.5f - (c.y * inv) * 0.5f) * t.heightF, c.z * inv};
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
    // Old parchment, lit half by the sun's and the sky's colours.
    const Float3 light = p.sunColor.xyz() * 0.4f + p.skyColor.xyz();
    t.parchment = Float3(0.86f, 0.79f, 0.64f) * 0.975f * (Float3(1, 1, 1) + (light - Float3(1, 1, 1)) * 0.5f);
    t.density = std::fmax(p.fogColor.w, 0.0f);
    t.fog = p.fogColor.xyz();
    t.eye = p.cameraPos.xyz();
    t.width = width;
    t.height = height;
    t.widthF = static_cast<float>(width);
    t.heightF = static_cast<float>(height);
    return t;
}

ScreenTriangle* RasterChunk::newTriangle() {
    // Written in place: a copy built on the stack and moved in wide loads would wait for its narrow
    // stores at every triangle.
    if (triangleCount_ == triangles_.size())
        triangles_.resize(std::max<std::size_t>(1024, 2 * triangleCount_));
    return &triangles_[triangleCount_++];
}

void RasterChunk::fileTriangle(std::int32_t ymin, std::int32_t ymax) {
    // Band b counts into binStarts_[b + 1], which fillBins turns into the starts.
    for (std::int32_t band = ymin / rasterBandRows; band <= ymax / rasterBandRows; ++band)
        ++binStarts_[static_cast<std::size_t>(band) + 1];
}

void RasterChunk::fillBins(std::size_t bandCount) {
    for (std::size_t band = 0; band < bandCount; ++band)
        binStarts_[band + 1] += binStarts_[band];
    const std::size_t filed = binStarts_[bandCount];
    if (filed > binned_.size()) binned_.resize(std::max<std::size_t>(1024, 2 * filed));
    // Each band's next free place, kept in the starts until every triangle is filed; then they stand
    // at the next band's start and move back by one band.
    for (std::size_t k = 0; k < triangleCount_; ++k) {
        const ScreenTriangle& s = triangles_[k];
        for (std::int32_t band = s.ymin / rasterBandRows; band <= s.ymax / rasterBandRows; ++band)
            binned_[binStarts_[static_cast<std::size_t>(band)]++] = static_cast<std::uint32_t>(k);
    }
    for (std::size_t band = bandCount; band > 0; --band)
        binStarts_[band] = binStarts_[band - 1];
    binStarts_[0] = 0;
}

#if defined(__SSE2__)
void RasterChunk::addTriangle(const RasterTerms& t, const Float3& s0, const Float3& s1, const Float3& s2,
                              const Float3& c0, const Float3& c1, const Float3& c2) {
    const float area = (s1.x - s0.x) * (s2.y - s0.y) - (s1.y - s0.y) * (s2.x - s0.x);
    if (!std::isfinite(area) || std::fabs(area) <= 0.000001f) return;
    // The box max(floor(min), 0) … min(ceil(max), size − 1), x in lane 0 and y in lane 1, each
    // coordinate (finite, as the area is) limited first to 0 … size or −1 … size − 1: flooring and
    // ceiling commute with limits that are whole numbers, and a box that was empty stays empty.
    const __m128 p0 = _mm_load_ps(&s0.x), p1 = _mm_load_ps(&s1.x), p2 = _mm_load_ps(&s2.x);
    const __m128 size = _mm_setr_ps(t.widthF, t.heightF, 0, 0);
    const __m128 low = _mm_min_ps(_mm_max_ps(_mm_min_ps(_mm_min_ps(p0, p1), p2), _mm_setzero_ps()), size);
    const __m128 high = _mm_max_ps(
        _mm_min_ps(_mm_max_ps(_mm_max_ps(p0, p1), p2), _mm_sub_ps(size, _mm_set1_ps(1))), _mm_set1_ps(-1));
    const __m128i lowTruncated = _mm_cvttps_epi32(low), highTruncated = _mm_cvttps_epi32(high);
    const __m128i floors =
        _mm_add_epi32(lowTruncated, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(lowTruncated), low)));
    const __m128i ceilings =
        _mm_sub_epi32(highTruncated, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(highTruncated), high)));
    if (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(floors, ceilings))) & 3) return;
    ScreenTriangle& s = *newTriangle();
    // Each store of four floats runs one into the next field, which the next store writes.
    const __m128 xy01 = _mm_unpacklo_ps(p0, p1), zw01 = _mm_unpackhi_ps(p0, p1);
    _mm_storeu_ps(s.sx, _mm_movelh_ps(xy01, p2));
    _mm_storeu_ps(s.sy, _mm_shuffle_ps(xy01, p2, _MM_SHUFFLE(3, 1, 3, 2)));
    _mm_storeu_ps(s.sz, _mm_shuffle_ps(zw01, p2, _MM_SHUFFLE(3, 2, 1, 0)));
    const __m128 scale = _mm_set1_ps(255);
    const __m128 k0 = _mm_mul_ps(scale, _mm_load_ps(&c0.x)), k1 = _mm_mul_ps(scale, _mm_load_ps(&c1.x)),
                 k2 = _mm_mul_ps(scale, _mm_load_ps(&c2.x));
    const __m128 rg01 = _mm_unpacklo_ps(k0, k1), ba01 = _mm_unpackhi_ps(k0, k1);
    _mm_storeu_ps(s.r, _mm_movelh_ps(rg01, k2));
    _mm_storeu_ps(s.g, _mm_shuffle_ps(rg01, k2, _MM_SHUFFLE(3, 1, 3, 2)));
    _mm_storeu_ps(s.b, _mm_shuffle_ps(ba01, k2, _MM_SHUFFLE(3, 2, 1, 0)));
    // xmin, xmax, ymin, ymax.
    const __m128i box = _mm_unpacklo_epi32(floors, ceilings);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&s.xmin), box);
    fileTriangle(s.ymin, s.ymax);
}
#else
void RasterChunk::addTriangle(const RasterTerms& t, const Float3& s0, const Float3& s1, const Float3& s2,
                              const Float3& c0, const Float3& c1, const Float3& c2) {
    const float x[3] = {s0.x, s1.x, s2.x}, y[3] = {s0.y, s1.y, s2.y};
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
    ScreenTriangle& s = *newTriangle();
    const Float3* v[3] = {&s0, &s1, &s2};
    const Float3* c[3] = {&c0, &c1, &c2};
    for (int i = 0; i < 3; ++i) {
        s.sx[i] = v[i]->x;
        s.sy[i] = v[i]->y;
        s.sz[i] = v[i]->z;
        s.r[i] = 255 * c[i]->x;
        s.g[i] = 255 * c[i]->y;
        s.b[i] = 255 * c[i]->z;
    }
    s.xmin = xmin;
    s.xmax = xmax;
    s.ymin = ymin;
    s.ymax = ymax;
    fileTriangle(ymin, ymax);
}
#endif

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
    for (std::size_t k = 1; k + 1 < polygon_.size(); ++k)
        addTriangle(t, toScreen(polygon_[0].clip, t), toScreen(polygon_[k].clip, t),
                    toScreen(polygon_[k + 1].clip, t), polygon_[0].color, polygon_[k].color,
                    polygon_[k + 1].color);
}

void RasterChunk::sizeFor(const MeshSharing& sharing) {
    // Grown only: the lists are read up to the part's own counts.
    const std::size_t positions = sharing.mostPositions();
    if (clip_.size() < positions) {
        clip_.resize(positions);
        fogAmount_.resize(positions);
        screen_.resize(positions);
        codes_.resize(positions);
    }
    if (facing_.size() < sharing.mostNormals()) facing_.resize(sharing.mostNormals());
    if (colors_.size() < sharing.mostVertices()) colors_.resize(sharing.mostVertices());
}

void RasterChunk::setUpPiece(const RasterTerms& t, const MeshData& mesh, const MeshSharing::Part& part,
                             const DrawInstance& instance, const Mat4& mvp) {
    const Mat4& model = instance.model;
    const RenderVertex* vertices = mesh.vertices.data();
    const std::size_t n = part.vertexCount;
    // The lists through plain pointers, which the stores of SSE values cannot be taken to change.
    const std::uint32_t* positionOf = part.positionOf;
    const std::uint32_t* normalOf = part.normalOf;
    Float4* clip = clip_.data();
    float* fogAmount = fogAmount_.data();
    Float3* screen = screen_.data();
    std::uint8_t* codes = codes_.data();
    float* facingOf = facing_.data();
    Float3* colors = colors_.data();
    const InstanceTerms terms(t, instance, mvp);
    for (std::size_t p = 0; p < part.positionCount; ++p) {
        terms.position(vertices[part.positionVertex[p]].position, clip[p], fogAmount[p]);
        if (nearMeasure(clip[p]) >= 0) {
            screen[p] = toScreen(clip[p], t);
            codes[p] = sideCode(screen[p].x, screen[p].y, t);
        } else {
            codes[p] = outNear;
        }
    }
    for (std::size_t k = 0; k < part.normalCount; ++k)
        facingOf[k] = facing(t, model, vertices[part.normalVertex[k]].normal);
    if (part.vertexOf)
        for (std::size_t i = 0; i < n; ++i)
            terms.color(vertices[part.vertexOf[i]], facingOf[normalOf[i]], fogAmount[positionOf[i]],
                        colors[i]);
    else
        for (std::size_t i = 0; i < n; ++i)
            terms.color(vertices[i], facingOf[normalOf[i]], fogAmount[positionOf[i]], colors[i]);

    const std::uint32_t* idx = part.corners;
    const std::size_t indexCount = 3 * part.triangleCount;
    for (std::size_t k = 0; k < indexCount; k += 3) {
        const std::uint32_t i0 = idx[k], i1 = idx[k + 1], i2 = idx[k + 2];
        if (i0 >= n || i1 >= n || i2 >= n) continue; // a bad index draws nothing
        const std::uint32_t p0 = positionOf[i0], p1 = positionOf[i1], p2 = positionOf[i2];
        if (codes[p0] & codes[p1] & codes[p2]) continue;
        if ((codes[p0] | codes[p1] | codes[p2]) & outNear) {
            addClipped(t, {clip[p0], colors[i0]}, {clip[p1], colors[i1]}, {clip[p2], colors[i2]});
            continue;
        }
        addTriangle(t, screen[p0], screen[p1], screen[p2], colors[i0], colors[i1], colors[i2]);
    }
}

std::int64_t listPieces(const RasterTerms& t, std::span<const RasterBatch> batches, std::uint32_t b,
                        bool reject, std::vector<RasterPiece>& pieces) {
    const RasterBatch& batch = batches[b];
    const MeshData& mesh = *batch.mesh;
    const MeshSharing& sharing = *batch.sharing;
    std::int64_t skipped = 0;
    for (std::size_t i = 0; i < batch.instances.size(); ++i) {
        const Mat4 mvp = t.viewProj * batch.instances[i].model;
        for (std::size_t k = 0; k < sharing.partCount(); ++k) {
            const MeshSharing::Part part = sharing.part(mesh, k);
            if (reject && outsideView(mvp, part.bounds, t)) {
                ++skipped;
                continue;
            }
            pieces.push_back({mvp, b, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k),
                              static_cast<std::uint32_t>(part.vertexCount + part.triangleCount + 1)});
        }
    }
    return skipped;
}

void RasterChunk::setUp(const RasterTerms& t, std::span<const RasterBatch> batches,
                        std::span<const RasterPiece> pieces, std::size_t bandCount) {
    triangleCount_ = 0;
    binStarts_.assign(bandCount + 1, 0);
    const RasterBatch* sized = nullptr;
    for (const RasterPiece& piece : pieces) {
        const RasterBatch& batch = batches[piece.batch];
        if (sized != &batch) {
            sizeFor(*batch.sharing);
            sized = &batch;
        }
        setUpPiece(t, *batch.mesh, batch.sharing->part(*batch.mesh, piece.part),
                   batch.instances[piece.instance], piece.mvp);
    }
    fillBins(bandCount);
}

} // namespace om
