// The fill of one band: barycentric weights at pixel centres, evaluated at the first pixel of each row of
// the triangle's box and then advanced by their x step pixel by pixel, a strict depth test and colours
// interpolated in screen space. Four rows go side by side through SSE registers; each lane makes exactly
// the additions, multiplications and divisions of its own row, so every pixel gets the same bits as one
// row at a time would give it.
#include "OstrelPlatform/Render/RasterFill.hpp"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace om {

namespace {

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

// Index of (row, col) in the strips of a band starting at row y0.
inline std::size_t stripIndex(std::int32_t row, std::int32_t col, std::int32_t y0, std::int32_t width) {
    const auto r = static_cast<std::size_t>(row - y0);
    return ((r / 4) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)) * 4 + r % 4;
}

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

// Lane k all ones when bit k of the index is set.
alignas(16) constexpr std::int32_t laneMasks[16][4] = {
    {0, 0, 0, 0},   {-1, 0, 0, 0},   {0, -1, 0, 0},   {-1, -1, 0, 0},  {0, 0, -1, 0},  {-1, 0, -1, 0},
    {0, -1, -1, 0}, {-1, -1, -1, 0}, {0, 0, 0, -1},   {-1, 0, 0, -1},  {0, -1, 0, -1}, {-1, -1, 0, -1},
    {0, 0, -1, -1}, {-1, 0, -1, -1}, {0, -1, -1, -1}, {-1, -1, -1, -1}};
constexpr std::int8_t bitCounts[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// (v1 × w1 + v0 × w0) + v2 × w2, the order in which every pixel value is summed.
struct Attribute {
    __m128 v0, v1, v2;
    explicit Attribute(const float (&v)[3])
        : v0(_mm_set1_ps(v[0])), v1(_mm_set1_ps(v[1])), v2(_mm_set1_ps(v[2])) {}
    __m128 at(__m128 w0, __m128 w1, __m128 w2) const {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(v1, w1), _mm_mul_ps(v0, w0)), _mm_mul_ps(v2, w2));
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
std::int64_t BandCanvas::fill(const ScreenTriangle& s) {
    const std::int32_t first = std::max(s.ymin, y0_), last = std::min(s.ymax, y1_ - 1);
    if (first > last) return 0;
    const Edges e(s);
    const float px0 = static_cast<float>(s.xmin) + 0.5f;
    const __m128 zero = _mm_setzero_ps(), area = _mm_set1_ps(e.area);
    __m128 ax[3], b[3], c[3], d[3], frozen[3];
    for (int i = 0; i < 3; ++i) {
        ax[i] = _mm_set1_ps(e.a[i] * px0);
        b[i] = _mm_set1_ps(e.b[i]);
        c[i] = _mm_set1_ps(e.c[i]);
        d[i] = _mm_set1_ps(e.d[i]);
        // A weight that is negative and not rising stays negative for the rest of its row.
        frozen[i] = _mm_castsi128_ps(_mm_set1_epi32(e.d[i] > 0 ? 0 : -1));
    }
    const Attribute z(s.sz), red(s.r), green(s.g), blue(s.b);
    const __m128 one = _mm_set1_ps(1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    std::int64_t written = 0;
    for (std::int32_t top = first - (first - y0_) % 4; top <= last; top += 4) {
        const int lo = std::max(first - top, 0), hi = std::min(last - top, 3);
        const int validBits = ((2 << hi) - 1) & ~((1 << lo) - 1);
        const __m128 valid = _mm_load_ps(reinterpret_cast<const float*>(laneMasks[validBits]));
        const __m128 py =
            _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(top), _mm_setr_epi32(0, 1, 2, 3))),
                       _mm_set1_ps(0.5f));
        __m128 w[3];
        for (int i = 0; i < 3; ++i)
            w[i] = _mm_div_ps(_mm_add_ps(_mm_add_ps(ax[i], _mm_mul_ps(b[i], py)), c[i]), area);
        const std::size_t at = stripIndex(top, s.xmin, y0_, width_);
        float* depth = depth_.data() + at;
        std::uint32_t* pixel = pixels_.data() + at;
        int seen = 0; // lanes covered so far: a row's covered pixels are one run, as each weight is monotonic
        for (std::int32_t col = s.xmin; col <= s.xmax; ++col, depth += 4, pixel += 4) {
            const __m128 in0 = _mm_cmpge_ps(w[0], zero), in1 = _mm_cmpge_ps(w[1], zero),
                         in2 = _mm_cmpge_ps(w[2], zero);
            const __m128 covered = _mm_and_ps(_mm_and_ps(in0, in1), _mm_and_ps(in2, valid));
            const int coveredBits = _mm_movemask_ps(covered);
            if (coveredBits) {
                seen |= coveredBits;
                const __m128 zs = z.at(w[0], w[1], w[2]);
                const __m128 stored = _mm_loadu_ps(depth);
                const __m128 pass = _mm_and_ps(_mm_and_ps(covered, _mm_cmplt_ps(zs, stored)),
                                               _mm_and_ps(_mm_cmpge_ps(zs, zero), _mm_cmple_ps(zs, one)));
                const int passBits = _mm_movemask_ps(pass);
                if (passBits) {
                    written += bitCounts[passBits];
                    _mm_storeu_ps(depth, _mm_or_ps(_mm_and_ps(pass, zs), _mm_andnot_ps(pass, stored)));
                    const __m128i rgb =
                        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(toBytes(red.at(w[0], w[1], w[2])), 16),
                                                  _mm_slli_epi32(toBytes(green.at(w[0], w[1], w[2])), 8)),
                                     _mm_or_si128(toBytes(blue.at(w[0], w[1], w[2])), opaque));
                    const __m128i keep = _mm_castps_si128(pass);
                    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel),
                                     _mm_or_si128(_mm_and_si128(keep, rgb), _mm_andnot_si128(keep, old)));
                }
            } else {
                const __m128 dead =
                    _mm_or_ps(_mm_or_ps(_mm_andnot_ps(in0, frozen[0]), _mm_andnot_ps(in1, frozen[1])),
                              _mm_andnot_ps(in2, frozen[2]));
                // Every valid row has left its run or can no longer reach it.
                if (((seen | _mm_movemask_ps(dead)) & validBits) == validBits) break;
            }
            for (int i = 0; i < 3; ++i)
                w[i] = _mm_add_ps(w[i], d[i]);
        }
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

} // namespace

std::int64_t BandCanvas::fill(const ScreenTriangle& s) {
    const Edges e(s);
    const float px0 = static_cast<float>(s.xmin) + 0.5f;
    std::int64_t written = 0;
    for (std::int32_t row = std::max(s.ymin, y0_); row <= std::min(s.ymax, y1_ - 1); ++row) {
        const float py = static_cast<float>(row) + 0.5f;
        float w[3];
        for (int i = 0; i < 3; ++i)
            w[i] = ((e.a[i] * px0 + e.b[i] * py) + e.c[i]) / e.area;
        const std::size_t at = stripIndex(row, s.xmin, y0_, width_);
        float* depth = depth_.data() + at;
        std::uint32_t* pixel = pixels_.data() + at;
        for (std::int32_t col = s.xmin; col <= s.xmax; ++col, depth += 4, pixel += 4) {
            if (w[0] >= 0 && w[1] >= 0 && w[2] >= 0) {
                const float z = (s.sz[1] * w[1] + s.sz[0] * w[0]) + s.sz[2] * w[2];
                if (z >= 0 && z <= 1 && z < *depth) {
                    *depth = z;
                    const std::uint32_t r = toByte((s.r[1] * w[1] + s.r[0] * w[0]) + s.r[2] * w[2]);
                    const std::uint32_t g = toByte((s.g[1] * w[1] + s.g[0] * w[0]) + s.g[2] * w[2]);
                    const std::uint32_t b = toByte((s.b[1] * w[1] + s.b[0] * w[0]) + s.b[2] * w[2]);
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
        }
    }
    return written;
}
#endif

} // namespace om
