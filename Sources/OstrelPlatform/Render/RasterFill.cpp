// The fill of one band: barycentric weights at pixel centres, evaluated at the first pixel of each row of
// the triangle's box and then advanced by their x step pixel by pixel, a strict depth test and depths and
// colours interpolated in screen space. Coverage takes the three edge functions in screen coordinates, so
// that two triangles sharing an edge see it alike and leave no gap; depth and colour take the weights of
// vertices 1 and 2 measured from vertex 0, as v0 + w1 (v1 − v0) + w2 (v2 − v0). Measured in screen
// coordinates the weights carry an error of the size of a pixel's coordinate times the float epsilon
// over the triangle's area (a hundredth or more on a small triangle far from the corner of the screen),
// which times a depth of nearly 1 would let a surface show through another lying close above it: a
// roof through its own underside, the bed through the water, the ground through a road. Four rows go
// side by side through SSE registers; each lane makes exactly the additions, multiplications and
// divisions of its own row, so every pixel gets the same bits as one row at a time would give it.
#include "OstrelPlatform/Render/RasterFill.hpp"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace om {

namespace {

// The edge functions of a triangle: w_i = ((a_i × px + b_i × py) + c_i) / area at a row's first pixel
// centre, then advanced by d_i = a_i / area from pixel to pixel. The weights of vertices 1 and 2 from
// vertex 0 (edges 1 and 2 pass through it): u_i = (a_i × (px − x0) + b_i × (py − y0)) / area.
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

// v0 + u1 × (v1 − v0) + u2 × (v2 − v0), the order in which every pixel value is interpolated.
inline float interpolate(const float (&v)[3], float u1, float u2) {
    return (v[0] + u1 * (v[1] - v[0])) + u2 * (v[2] - v[0]);
}

// Index of (row, col) in the strips of a band starting at row y0.
inline std::size_t stripIndex(std::int32_t row, std::int32_t col, std::int32_t y0, std::int32_t width) {
    const auto r = static_cast<std::size_t>(row - y0);
    return ((r / 4) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)) * 4 + r % 4;
}

// The strips of a band as the fill of one triangle writes them.
struct Strips {
    float* depth;
    std::uint32_t* pixels;
    std::int32_t y0, y1, width;
};

// Copies the band's rows y0 … y1 − 1 between a row-major image `width` wide and the band's strips: from
// the image into the strips when ToStrips, else back.
template <bool ToStrips, class T>
void copyBand(const T* from, T* to, std::int32_t y0, std::int32_t y1, std::int32_t width) {
    const auto w = static_cast<std::size_t>(width);
    for (std::int32_t top = y0; top < y1; top += 4) {
        const std::size_t strip = static_cast<std::size_t>(top - y0) * w;
        const std::size_t line = static_cast<std::size_t>(top) * w;
        auto rowAt = [&](std::size_t k, std::size_t col) { return line + k * w + col; };
        auto keptAt = [&](std::size_t k, std::size_t col) { return strip + col * 4 + k; };
        const auto rows = static_cast<std::size_t>(std::min(4, y1 - top));
        std::size_t col = 0;
#if defined(__SSE2__)
        static_assert(sizeof(T) == 4);
        if (rows == 4)
            for (; col + 4 <= w; col += 4) {
                // Four rows of four columns in, four columns of four rows out, or the other way round.
                __m128 v[4];
                for (std::size_t k = 0; k < 4; ++k)
                    v[k] = _mm_loadu_ps(reinterpret_cast<const float*>(
                        from + (ToStrips ? rowAt(k, col) : keptAt(0, col + k))));
                _MM_TRANSPOSE4_PS(v[0], v[1], v[2], v[3]);
                for (std::size_t k = 0; k < 4; ++k)
                    _mm_storeu_ps(
                        reinterpret_cast<float*>(to + (ToStrips ? keptAt(0, col + k) : rowAt(k, col))), v[k]);
            }
#endif
        for (; col < w; ++col)
            for (std::size_t k = 0; k < rows; ++k)
                to[ToStrips ? keptAt(k, col) : rowAt(k, col)] =
                    from[ToStrips ? rowAt(k, col) : keptAt(k, col)];
    }
}

#if defined(__SSE2__)
// The byte of four channel sums: 255 at or above 255, 0 at or below 0 (or NaN), else the integer part of
// v + 0.5. maxps gives its second operand when either is NaN, so a NaN lane becomes 0 + 0.5.
inline __m128i toBytes(__m128 v) {
    const __m128 limited = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255));
    return _mm_cvttps_epi32(_mm_add_ps(limited, _mm_set1_ps(0.5f)));
}

constexpr std::int8_t bitCounts[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// Lane I of v in every lane.
template <int I>
inline __m128 spread(__m128 v) {
    return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(I, I, I, I)));
}

// The three vertices' values in lanes 0 … 2; lane 3 holds the next field of the triangle, unused.
inline __m128 vertexLanes(const float (&v)[3]) { return _mm_loadu_ps(v); }
static_assert(offsetof(ScreenTriangle, b) + 4 * sizeof(float) <= sizeof(ScreenTriangle));

// The edge functions of Edges with edge i in lane i, each lane making the same operations.
struct EdgeLanes {
    __m128 a, b, c, d;
    float area;
    explicit EdgeLanes(const ScreenTriangle& s) {
        const __m128 x = vertexLanes(s.sx), y = vertexLanes(s.sy);
        // The next vertex and the one after it.
        const __m128 x1 = _mm_shuffle_ps(x, x, _MM_SHUFFLE(3, 0, 2, 1));
        const __m128 x2 = _mm_shuffle_ps(x, x, _MM_SHUFFLE(3, 1, 0, 2));
        const __m128 y1 = _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 0, 2, 1));
        const __m128 y2 = _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 1, 0, 2));
        a = _mm_sub_ps(y1, y2);
        b = _mm_sub_ps(x2, x1);
        c = _mm_sub_ps(_mm_mul_ps(x1, y2), _mm_mul_ps(x2, y1));
        // (x1 − x0)(y2 − y0) − (y1 − y0)(x2 − x0) = b2 a1 − a2 b1, a difference negated being the
        // difference taken the other way round, to the bit.
        const __m128 ba = _mm_mul_ps(b, _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 2, 0)));
        area = _mm_cvtss_f32(_mm_sub_ss(spread<2>(ba), spread<1>(ba)));
        d = _mm_div_ps(a, _mm_set1_ps(area));
    }
};

// (v0 + u1 × (v1 − v0)) + u2 × (v2 − v0), the order of interpolate.
struct Attribute {
    __m128 v0, d1, d2;
    explicit Attribute(__m128 v)
        : v0(spread<0>(v)), d1(_mm_sub_ps(spread<1>(v), v0)), d2(_mm_sub_ps(spread<2>(v), v0)) {}
    __m128 at(__m128 u1, __m128 u2) const {
        return _mm_add_ps(_mm_add_ps(v0, _mm_mul_ps(u1, d1)), _mm_mul_ps(u2, d2));
    }
};
#endif

} // namespace

void BandCanvas::reserve(std::int32_t width) {
    const std::size_t size = static_cast<std::size_t>(rasterBandRows) * static_cast<std::size_t>(width);
    if (pixels_.size() < size) {
        pixels_.resize(size);
        depth_.resize(size);
    }
}

void BandCanvas::begin(std::int32_t y0, std::int32_t y1, std::int32_t width, const std::uint32_t* surface,
                       std::optional<std::uint32_t> clearPixel) {
    y0_ = y0;
    y1_ = y1;
    width_ = width;
    reserve(width);
    const std::size_t size =
        static_cast<std::size_t>((y1 - y0 + 3) / 4) * static_cast<std::size_t>(width) * 4;
    std::fill(depth_.begin(), depth_.begin() + static_cast<std::ptrdiff_t>(size), 1.0f);
    if (clearPixel)
        std::fill(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(size), *clearPixel);
    else
        copyBand<true>(surface, pixels_.data(), y0, y1, width);
}

void BandCanvas::end(std::uint32_t* surface, float* depth) const {
    copyBand<false>(pixels_.data(), surface, y0_, y1_, width_);
    copyBand<false>(depth_.data(), depth, y0_, y1_, width_);
}

#if defined(__SSE2__)
namespace {

// The terms of a triangle that the first branches of its fill wait for, its edges and the weights at
// the first column of its first strip, each edge's value in all four lanes. They are worked out one
// triangle ahead, so that a mispredicted branch of one triangle does not also wait for the divisions
// of the next; the weights of a triangle's next strip are likewise worked out before its current one.
struct TriangleStart {
    __m128 ax[3], b[3], c[3], d[3], frozen[3], area;
    __m128 rx[3], y0;              // a_i × (xmin + 0.5 − x0) and y0, for the weights from vertex 0
    __m128 w[3], u[3];             // u[0] unused
    std::int32_t first, last, top; // the triangle's rows in the band, and the first strip's top row

    void setUp(const ScreenTriangle& s, const Strips& band) {
        first = std::max(s.ymin, band.y0);
        last = std::min(s.ymax, band.y1 - 1);
        top = first - (first - band.y0) % 4;
        const EdgeLanes e(s);
        area = _mm_set1_ps(e.area);
        const float px = static_cast<float>(s.xmin) + 0.5f;
        const __m128 axLanes = _mm_mul_ps(e.a, _mm_set1_ps(px));
        const __m128 rxLanes = _mm_mul_ps(e.a, _mm_set1_ps(px - s.sx[0]));
        // A weight that is negative and not rising stays negative for the rest of its row.
        const __m128 frozenLanes = _mm_cmpngt_ps(e.d, _mm_setzero_ps());
        spreadAll(axLanes, ax);
        spreadAll(rxLanes, rx);
        spreadAll(e.b, b);
        spreadAll(e.c, c);
        spreadAll(e.d, d);
        spreadAll(frozenLanes, frozen);
        y0 = _mm_set1_ps(s.sy[0]);
        weights(top, w, u);
    }
    // The weights at the first column of the strip whose top row is `row`.
    void weights(std::int32_t row, __m128 (&out)[3], __m128 (&from0)[3]) const {
        const __m128 py =
            _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(row), _mm_setr_epi32(0, 1, 2, 3))),
                       _mm_set1_ps(0.5f));
        for (int i = 0; i < 3; ++i)
            out[i] = _mm_div_ps(_mm_add_ps(_mm_add_ps(ax[i], _mm_mul_ps(b[i], py)), c[i]), area);
        const __m128 dy = _mm_sub_ps(py, y0);
        from0[0] = _mm_setzero_ps();
        for (int i = 1; i < 3; ++i)
            from0[i] = _mm_div_ps(_mm_add_ps(rx[i], _mm_mul_ps(b[i], dy)), area);
    }

  private:
    static void spreadAll(__m128 v, __m128 (&out)[3]) {
        out[0] = spread<0>(v);
        out[1] = spread<1>(v);
        out[2] = spread<2>(v);
    }
};

// Fills the triangle's rows that lie in the band; returns the pixels written.
std::int64_t fillTriangle(const ScreenTriangle& s, const TriangleStart& t, const Strips& band) {
    if (t.first > t.last) return 0;
    const __m128 zero = _mm_setzero_ps();
    const Attribute z(vertexLanes(s.sz)), red(vertexLanes(s.r)), green(vertexLanes(s.g)),
        blue(vertexLanes(s.b));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i beforeFirst = _mm_set1_epi32(t.first - 1), afterLast = _mm_set1_epi32(t.last + 1);
    const std::size_t stripSize = 4 * static_cast<std::size_t>(band.width);
    std::int64_t written = 0;
    std::size_t at = stripIndex(t.top, s.xmin, band.y0, band.width);
    __m128 nextW[3] = {t.w[0], t.w[1], t.w[2]}, nextU[3] = {t.u[0], t.u[1], t.u[2]};
    for (std::int32_t top = t.top; top <= t.last; top += 4, at += stripSize) {
        const __m128i rows = _mm_add_epi32(_mm_set1_epi32(top), _mm_setr_epi32(0, 1, 2, 3));
        const __m128 valid = _mm_castsi128_ps(
            _mm_and_si128(_mm_cmpgt_epi32(rows, beforeFirst), _mm_cmplt_epi32(rows, afterLast)));
        const int validBits = _mm_movemask_ps(valid);
        __m128 w[3] = {nextW[0], nextW[1], nextW[2]}, u[3] = {nextU[0], nextU[1], nextU[2]};
        if (top + 4 <= t.last) t.weights(top + 4, nextW, nextU);
        float* depth = band.depth + at;
        std::uint32_t* pixel = band.pixels + at;
        int seen = 0; // lanes covered so far: a row's covered pixels are one run, as each weight is monotonic
        std::int32_t col = s.xmin;
        auto coverage = [&] {
            const __m128 in0 = _mm_cmpge_ps(w[0], zero), in1 = _mm_cmpge_ps(w[1], zero),
                         in2 = _mm_cmpge_ps(w[2], zero);
            return _mm_and_ps(_mm_and_ps(in0, in1), _mm_and_ps(in2, valid));
        };
        // Every valid row has left its run or can no longer reach it.
        auto finished = [&] {
            const __m128 dead = _mm_or_ps(_mm_or_ps(_mm_andnot_ps(_mm_cmpge_ps(w[0], zero), t.frozen[0]),
                                                    _mm_andnot_ps(_mm_cmpge_ps(w[1], zero), t.frozen[1])),
                                          _mm_andnot_ps(_mm_cmpge_ps(w[2], zero), t.frozen[2]));
            return ((seen | _mm_movemask_ps(dead)) & validBits) == validBits;
        };
        // To the next column; false past the box.
        auto step = [&] {
            for (int i = 0; i < 3; ++i)
                w[i] = _mm_add_ps(w[i], t.d[i]);
            u[1] = _mm_add_ps(u[1], t.d[1]);
            u[2] = _mm_add_ps(u[2], t.d[2]);
            depth += 4;
            pixel += 4;
            return ++col <= s.xmax;
        };
        auto shade = [&](__m128 covered) {
            const __m128 zs = z.at(u[1], u[2]);
            const __m128 stored = _mm_loadu_ps(depth);
            // Stored depths never exceed 1 (they start at 1 and only smaller ones replace them), so a
            // depth below the stored one is also at most 1.
            const __m128 pass =
                _mm_and_ps(_mm_and_ps(covered, _mm_cmplt_ps(zs, stored)), _mm_cmpge_ps(zs, zero));
            // Shaded and stored whether or not a lane passes (a failing lane keeps its bytes): which
            // columns pass follows the depths of earlier triangles, and a branch on it is mispredicted
            // too often to pay for the work it skips.
            written += bitCounts[_mm_movemask_ps(pass)];
            _mm_storeu_ps(depth, _mm_or_ps(_mm_and_ps(pass, zs), _mm_andnot_ps(pass, stored)));
            const __m128i rgb = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(toBytes(red.at(u[1], u[2])), 16),
                                                          _mm_slli_epi32(toBytes(green.at(u[1], u[2])), 8)),
                                             _mm_or_si128(toBytes(blue.at(u[1], u[2])), opaque));
            const __m128i keep = _mm_castps_si128(pass);
            const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel),
                             _mm_or_si128(_mm_and_si128(keep, rgb), _mm_andnot_si128(keep, old)));
        };
        // The columns of the strip, the columns before a run and the run itself in loops of their own, so
        // that each end of a run costs one mispredicted branch.
        [&] {
            for (;;) {
                __m128 covered = coverage();
                if (!_mm_movemask_ps(covered)) {
                    if (finished() || !step()) return;
                    continue;
                }
                for (int coveredBits; (coveredBits = _mm_movemask_ps(covered)) != 0; covered = coverage()) {
                    seen |= coveredBits;
                    shade(covered);
                    if (!step()) return;
                }
                if (finished() || !step()) return;
            }
        }();
    }
    return written;
}

} // namespace

std::int64_t BandCanvas::fill(const ScreenTriangle* triangles, std::span<const std::uint32_t> bin) {
    const Strips band{depth_.data(), pixels_.data(), y0_, y1_, width_};
    std::int64_t written = 0;
    TriangleStart starts[2];
    if (!bin.empty()) starts[0].setUp(triangles[bin[0]], band);
    for (std::size_t k = 0; k < bin.size(); ++k) {
        if (k + 1 < bin.size()) starts[(k + 1) % 2].setUp(triangles[bin[k + 1]], band);
        written += fillTriangle(triangles[bin[k]], starts[k % 2], band);
    }
    return written;
}
#else
namespace {

inline std::uint32_t toByte(float v) {
    if (v >= 255) return 255;
    if (!(v > 0)) return 0;
    return static_cast<std::uint32_t>(v + 0.5f);
}

// Fills the triangle's rows that lie in the band; returns the pixels written.
std::int64_t fillTriangle(const ScreenTriangle& s, const Strips& band) {
    const Edges e(s);
    const float px0 = static_cast<float>(s.xmin) + 0.5f;
    std::int64_t written = 0;
    for (std::int32_t row = std::max(s.ymin, band.y0); row <= std::min(s.ymax, band.y1 - 1); ++row) {
        const float py = static_cast<float>(row) + 0.5f;
        float w[3], u[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            w[i] = ((e.a[i] * px0 + e.b[i] * py) + e.c[i]) / e.area;
        for (int i = 1; i < 3; ++i)
            u[i] = (e.a[i] * (px0 - s.sx[0]) + e.b[i] * (py - s.sy[0])) / e.area;
        const std::size_t at = stripIndex(row, s.xmin, band.y0, band.width);
        float* depth = band.depth + at;
        std::uint32_t* pixel = band.pixels + at;
        for (std::int32_t col = s.xmin; col <= s.xmax; ++col, depth += 4, pixel += 4) {
            if (w[0] >= 0 && w[1] >= 0 && w[2] >= 0) {
                const float z = interpolate(s.sz, u[1], u[2]);
                if (z >= 0 && z <= 1 && z < *depth) {
                    *depth = z;
                    const std::uint32_t r = toByte(interpolate(s.r, u[1], u[2]));
                    const std::uint32_t g = toByte(interpolate(s.g, u[1], u[2]));
                    const std::uint32_t b = toByte(interpolate(s.b, u[1], u[2]));
                    *pixel = 0xFF000000u | r << 16 | g << 8 | b;
                    ++written;
                }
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
            u[1] += e.d[1];
            u[2] += e.d[2];
        }
    }
    return written;
}

} // namespace

std::int64_t BandCanvas::fill(const ScreenTriangle* triangles, std::span<const std::uint32_t> bin) {
    const Strips band{depth_.data(), pixels_.data(), y0_, y1_, width_};
    std::int64_t written = 0;
    for (const std::uint32_t index : bin)
        written += fillTriangle(triangles[index], band);
    return written;
}
#endif

} // namespace om
