#include "OstrelGame/UI/Kit/Canvas.hpp"

#include "OstrelCore/Core/Text/GraphemeBreaker.hpp"
#include "OstrelCore/Core/Text/UnicodeProperties.hpp"
#include "OstrelGame/UI/Kit/Text/UIText.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace om {

Canvas::Canvas(std::span<std::uint32_t> buffer, int w, int h) : width(w), height(h) {
    if (w < 0 || h < 0) throw std::invalid_argument("Canvas: negative size");
    if (buffer.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw std::invalid_argument("Canvas: the pixel buffer is shorter than width × height");
    pixels = buffer;
}

Canvas Canvas::recording(int w, int h) {
    Canvas c;
    c.width = w;
    c.height = h;
    return c;
}

Canvas Canvas::deferring(UIPaintList& list) {
    Canvas c = recording(list.width, list.height);
    c.deferred_ = &list;
    return c;
}

Canvas Canvas::measuring(int w, int h) {
    Canvas c = recording(w, h);
    c.measuring_ = true;
    return c;
}

std::uint32_t Canvas::a256(float alpha) {
    if (std::isnan(alpha)) return 256;
    return static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 256.0f);
}

namespace {

// A colour at an effective alpha e (1...255), premultiplied two channels to a word: red and blue, and
// green with an opaque alpha. Each 16-bit lane of a blend stays below 255 × 256, so no lane carries
// into the next.
struct CanvasSource {
    std::uint32_t rb, ga;
};

CanvasSource canvasSource(std::uint32_t rgb, std::uint32_t e) {
    return {(rgb & 0xFF00FFu) * e, ((rgb >> 8 & 0xFFu) | 0xFF0000u) * e};
}

// The pixel d under the source, d's channels weighted by k = 256 − e.
std::uint32_t canvasMix(std::uint32_t d, CanvasSource src, std::uint32_t k) {
    const std::uint32_t rb = ((d & 0xFF00FFu) * k + src.rb) >> 8 & 0xFF00FFu;
    const std::uint32_t ga = ((d >> 8 & 0xFF00FFu) * k + src.ga) & 0xFF00FF00u;
    return rb | ga;
}

} // namespace

std::uint32_t Canvas::blend(std::uint32_t d, std::uint32_t rgb, std::uint32_t e) {
    if (e == 0) return d;
    if (e >= 256) return 0xFF000000u | (rgb & 0xFFFFFFu);
    return canvasMix(d, canvasSource(rgb, e), 256 - e);
}

void Canvas::blendSpan(int row, int x0, int x1, std::uint32_t rgb, std::uint32_t e) {
    if (e == 0 || x1 <= x0) return;
    std::uint32_t* p = pixels->data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    if (e >= 256) {
        std::fill(p + x0, p + x1, 0xFF000000u | (rgb & 0xFFFFFFu));
        return;
    }
    const CanvasSource src = canvasSource(rgb, e);
    const std::uint32_t k = 256 - e;
    int i = x0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane: (d × k + c × e) >> 8 as below, with the
    // alpha channel's source at 255, so every pixel comes out exactly as the word-wide form makes it.
    {
        const auto channel = [&](int shift) { return static_cast<short>((rgb >> shift & 0xFFu) * e); };
        const __m128i source =
            _mm_setr_epi16(channel(0), channel(8), channel(16), static_cast<short>(255 * e), channel(0),
                           channel(8), channel(16), static_cast<short>(255 * e));
        const __m128i weight = _mm_set1_epi16(static_cast<short>(k)), zero = _mm_setzero_si128();
        for (; i + 3 < x1; i += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i lo =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), weight), source), 8);
            const __m128i hi =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), weight), source), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    // Two pixels at a time: the same 16-bit lanes, four to a 64-bit word.
    constexpr std::uint64_t lanes = 0x00FF00FF00FF00FFull;
    const std::uint64_t rb2 = src.rb | std::uint64_t{src.rb} << 32,
                        ga2 = src.ga | std::uint64_t{src.ga} << 32;
    for (; i + 1 < x1; i += 2) {
        std::uint64_t d;
        std::memcpy(&d, p + i, sizeof d);
        d = (((d & lanes) * k + rb2) >> 8 & lanes) | (((d >> 8 & lanes) * k + ga2) & lanes << 8);
        std::memcpy(p + i, &d, sizeof d);
    }
    if (i < x1) p[i] = canvasMix(p[i], src, k);
}

void Canvas::fill(int x, int y, int w, int h, std::uint32_t rgb, float alpha) {
    if (holdsBack()) {
        if (deferred_)
            deferred_->add({.kind = UIPaintList::Call::Kind::fill,
                            .x = x,
                            .y = y,
                            .w = w,
                            .h = h,
                            .rgb = rgb,
                            .alpha = alpha},
                           clipY);
        return;
    }
    int y0 = y, hh = h;
    if (clipY) {
        y0 = std::max(y, clipY->top);
        hh = std::max(std::min(y + h, clipY->bottom) - y0, 0);
    }
    const int x0 = std::max(x, 0), x1 = std::min(x + w, width);
    const int ys = std::max(y0, 0), ye = std::min(y0 + hh, height);
    if (x1 - x0 <= 0 || ye - ys <= 0) return;
    const std::uint32_t e = a256(alpha);
    if (!pixels) {
        list.rect(x0, ys, x1 - x0, ye - ys, rgb, static_cast<float>(e) / 256.0f, 0, 0);
        return;
    }
    for (int row = ys; row < ye; ++row)
        blendSpan(row, x0, x1, rgb, e);
}

namespace {

// Kept in this file so the shape walks below inline it.
inline float canvasCoverage(int i, int j, int x, int y, int w, int h, int r) {
    const float px = static_cast<float>(i) + 0.5f, py = static_cast<float>(j) + 0.5f;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    float term = std::min(std::min(px - fx, fx + fw - px), std::min(py - fy, fy + fh - py)) + 0.5f;
    if (r >= 1) {
        const float fr = static_cast<float>(r);
        const float cx = std::clamp(px, fx + fr, fx + fw - fr), cy = std::clamp(py, fy + fr, fy + fh - fr);
        const float dx = px - cx, dy = py - cy;
        term = std::min(term, fr - std::sqrt(dx * dx + dy * dy) + 0.5f);
    }
    return std::clamp(term, 0.0f, 1.0f);
}

} // namespace

float Canvas::coverage(int i, int j, int x, int y, int w, int h, int r) {
    return canvasCoverage(i, j, x, y, w, h, r);
}

namespace {

// The largest disc drawn from a table: the maps' markers are discs of a few pixels each, thousands a
// frame on a big realm.
constexpr int canvasStampRadius = 16;

// Each pixel's coverage by a disc of radius r drawn at (0, 0). A shape's coverage moves with it (its
// corners and pixel centres are whole and half numbers, exact in a float), so one table serves a disc
// of that radius anywhere.
const std::vector<float>& canvasDiscStamp(int r) {
    static const std::array<std::vector<float>, canvasStampRadius + 1> stamps = [] {
        std::array<std::vector<float>, canvasStampRadius + 1> all;
        for (int radius = 1; radius <= canvasStampRadius; ++radius) {
            const int size = 2 * radius;
            std::vector<float>& stamp = all[static_cast<std::size_t>(radius)];
            stamp.resize(static_cast<std::size_t>(size * size));
            for (int j = 0; j < size; ++j)
                for (int i = 0; i < size; ++i)
                    stamp[static_cast<std::size_t>(j * size + i)] =
                        Canvas::coverage(i, j, 0, 0, size, size, radius);
        }
        return all;
    }();
    return stamps[static_cast<std::size_t>(r)];
}

} // namespace

namespace {

// One row's work: spans of one alpha and single partly covered pixels.
struct CanvasSpan {
    int from, to;
    std::uint32_t e;
};
struct CanvasPixel {
    int i;
    std::uint32_t e;
};

// The row plans of a large rounded rectangle painted at one place, kept so that the same shape painted
// there again (a card's shadow rings, fill and border, frame after frame) is painted from them without
// working out its coverage again. The key holds everything the plans depend on: the shape, its place,
// its alpha, the canvas size and the hidden shape.
struct CanvasShapePlan {
    std::array<int, 15> key{};
    bool valid = false;
    struct Row {
        std::uint32_t spanFrom, spanCount, pixelFrom, pixelCount;
    };
    std::vector<Row> rows; // one per painted row, from the shape's first row on the canvas
    std::vector<CanvasSpan> spans;
    std::vector<CanvasPixel> pixels;
};

constexpr std::size_t canvasShapePlanSlots = 256;

CanvasShapePlan& canvasShapePlan(const std::array<int, 15>& key) {
    static std::array<CanvasShapePlan, canvasShapePlanSlots> plans;
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const int v : key)
        hash = (hash ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
    return plans[static_cast<std::size_t>(hash ^ hash >> 29) % canvasShapePlanSlots];
}

} // namespace

void Canvas::roundRect(int x, int y, int w, int h, int radius, std::uint32_t rgb, float alpha, int stroke) {
    if (holdsBack()) {
        if (deferred_)
            deferred_->add({.kind = UIPaintList::Call::Kind::roundRect,
                            .x = x,
                            .y = y,
                            .w = w,
                            .h = h,
                            .radius = radius,
                            .extra = stroke,
                            .rgb = rgb,
                            .alpha = alpha},
                           clipY);
        return;
    }
    roundRect(x, y, w, h, radius, rgb, alpha, stroke, nullptr);
}

void Canvas::roundRect(int x, int y, int w, int h, int radius, std::uint32_t rgb, float alpha, int stroke,
                       const Hidden* hidden) {
    if (w < 1 || h < 1) return;
    if (clipY) {
        const int vy0 = std::max(y, clipY->top);
        const int vh = std::min(y + h, clipY->bottom) - vy0;
        if (vh < 1) return;
        if (vh < h) {
            if (stroke > 0) return;
            const auto saved = clipY;
            clipY.reset();
            roundRect(x, vy0, w, vh, 0, rgb, alpha, 0);
            clipY = saved;
            return;
        }
    }
    const int half = std::min(w, h) / 2;
    const int r = radius < 0 ? 0 : std::min(radius, half);
    const int s = stroke < half ? stroke : 0;
    const int k = std::max(r, s) + 1;
    if (std::max(x, 0) >= std::min(x + w, width) || std::max(y, 0) >= std::min(y + h, height)) return;
    const std::uint32_t e = a256(alpha);
    if (!pixels) {
        list.rect(x, y, w, h, rgb, static_cast<float>(e) / 256.0f, r, s);
        return;
    }
    // A small filled disc wholly on the canvas: every pixel takes its share of the alpha from the
    // table, exactly as the general path below works it out (a fully covered pixel takes all of it).
    if (w == h && w == 2 * r && s == 0 && r >= 1 && r <= canvasStampRadius && !hidden && x >= 0 && y >= 0 &&
        x + w <= width && y + h <= height) {
        const float* cover = canvasDiscStamp(r).data();
        for (int j = 0; j < h; ++j) {
            std::uint32_t* row = pixels->data() +
                                 static_cast<std::size_t>(y + j) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x);
            for (int i = 0; i < w; ++i, ++cover) {
                const float c = *cover;
                if (!(c > 0)) continue;
                row[i] =
                    blend(row[i], rgb, c < 1 ? static_cast<std::uint32_t>(c * static_cast<float>(e)) : e);
            }
        }
        return;
    }
    const int ri = std::max(r - s, 0);
    const bool ring = s > 0;
    const auto outer = [&](int i, int j) { return canvasCoverage(i, j, x, y, w, h, r); };
    const auto inner = [&](int i, int j) {
        return ring ? canvasCoverage(i, j, x + s, y + s, w - 2 * s, h - 2 * s, r - s >= 1 ? ri : 0) : 0.0f;
    };
    // The first column of [lo, hi) where the shape covers its pixel (fully, with `full`) or, with
    // `rising` false, where it no longer does, in a band where its coverage only grows (or only shrinks).
    const auto edge = [&](const auto& shape, int lo, int hi, int j, bool rising, bool full) {
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const float c = shape(mid, j);
            if ((full ? c >= 1 : c > 0) == rising)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    const auto innerEdge = [&](int lo, int hi, int j, bool rising, bool full) {
        return edge(inner, lo, hi, j, rising, full);
    };
    const int x0 = std::max(x, 0), x1 = std::min(x + w, width);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, height);
    const int innerLeft = std::min(std::max(x + k, x0), x1),
              innerRight = std::max(std::min(x + w - k, x1), innerLeft);
    // One row's work: spans of one alpha and single partly covered pixels. Away from the top and bottom
    // bands every row's coverage depends on the column alone, so one plan serves all those rows.
    using Span = CanvasSpan;
    using Pixel = CanvasPixel;
    struct RowPlan {
        std::array<Span, 3> spans;
        std::array<Pixel, 48> pixels;
        int spanCount = 0, pixelCount = 0;
        bool complete = true; // false when the row has more partly covered pixels than the plan holds
    };
    RowPlan plan;
    const auto planRow = [&](int j) {
        plan.spanCount = plan.pixelCount = 0;
        plan.complete = true;
        const auto span = [&](int from, int to, std::uint32_t alpha) {
            if (from < to && alpha > 0)
                plan.spans[static_cast<std::size_t>(plan.spanCount++)] = {from, to, alpha};
        };
        const auto pixel = [&](int i, float c) {
            c -= inner(i, j);
            if (!(c > 0)) return;
            if (plan.pixelCount == static_cast<int>(plan.pixels.size())) {
                plan.complete = false;
                blendSpan(j, i, i + 1, rgb, static_cast<std::uint32_t>(c * static_cast<float>(e)));
                return;
            }
            plan.pixels[static_cast<std::size_t>(plan.pixelCount++)] = {
                i, static_cast<std::uint32_t>(c * static_cast<float>(e))};
        };
        // The side bands: the shape is symmetric and convex, so across the left band each coverage only
        // grows and across the right band it only shrinks. The outer shape's partly covered columns are
        // found by halving to the first one it touches (a big disc's top rows touch few of the many
        // columns in its band) and walking in from there, and a ring's hollow by halving; between them
        // the columns are covered exactly once.
        int i = edge(outer, x0, innerLeft, j, true, false);
        for (float c; i < innerLeft && (c = outer(i, j)) < 1; ++i)
            pixel(i, c);
        const int leftHollow = ring ? innerEdge(i, innerLeft, j, true, false) : innerLeft;
        span(i, leftHollow, e);
        const int leftInside = ring ? innerEdge(leftHollow, innerLeft, j, true, true) : innerLeft;
        for (int t = leftHollow; t < leftInside; ++t)
            pixel(t, 1);
        // Between the bands the coverage depends on the row alone: near the top and bottom it is worked
        // out once for the row; elsewhere the middle is covered exactly once (a filled shape) or not at all
        // (a ring's hollow).
        if (innerLeft < innerRight) {
            if (j < y + k || j >= y + h - k) {
                float cov = outer(innerLeft, j);
                if (ring) cov -= inner(innerLeft, j);
                if (cov > 0)
                    span(innerLeft, innerRight, static_cast<std::uint32_t>(cov * static_cast<float>(e)));
            } else if (!ring) {
                span(innerLeft, innerRight, e);
            }
        }
        int b = edge(outer, innerRight, x1, j, false, false) - 1;
        for (float c; b >= innerRight && (c = outer(b, j)) < 1; --b)
            pixel(b, c);
        const int rightHollow = ring ? innerEdge(innerRight, b + 1, j, false, false) : innerRight;
        span(rightHollow, b + 1, e);
        const int rightInside = ring ? innerEdge(innerRight, rightHollow, j, false, true) : innerRight;
        for (int t = rightInside; t < rightHollow; ++t)
            pixel(t, 1);
    };
    // The columns of a row that the hidden shape covers fully: all of its width between its corners'
    // rows, the width between its corners' columns beside them.
    const auto hiddenColumns = [&](int j) -> std::pair<int, int> {
        if (!hidden || j < hidden->y || j >= hidden->y + hidden->h) return {0, 0};
        if (j >= hidden->y + hidden->r && j < hidden->y + hidden->h - hidden->r)
            return {hidden->x, hidden->x + hidden->w};
        return {hidden->x + hidden->r, hidden->x + hidden->w - hidden->r};
    };
    const auto applyRow = [&](int j, const Span* spans, std::uint32_t spanCount, const Pixel* pixels,
                              std::uint32_t pixelCount) {
        const auto [hideFrom, hideTo] = hiddenColumns(j);
        for (std::uint32_t n = 0; n < spanCount; ++n) {
            const Span& run = spans[n];
            if (hideFrom >= hideTo) {
                blendSpan(j, run.from, run.to, rgb, run.e);
                continue;
            }
            blendSpan(j, run.from, std::min(run.to, hideFrom), rgb, run.e);
            blendSpan(j, std::max(run.from, hideTo), run.to, rgb, run.e);
        }
        std::uint32_t* row =
            this->pixels->data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(width);
        for (std::uint32_t n = 0; n < pixelCount; ++n) {
            const Pixel& p = pixels[n];
            if (p.i < hideFrom || p.i >= hideTo) row[p.i] = blend(row[p.i], rgb, p.e);
        }
    };
    // A large shape painted at the same place as before is painted from its kept plans.
    CanvasShapePlan* kept = nullptr;
    if (w >= 24 && h >= 24) {
        const std::array<int, 15> key{x,
                                      y,
                                      w,
                                      h,
                                      r,
                                      s,
                                      static_cast<int>(e),
                                      width,
                                      height,
                                      hidden ? 1 : 0,
                                      hidden ? hidden->x : 0,
                                      hidden ? hidden->y : 0,
                                      hidden ? hidden->w : 0,
                                      hidden ? hidden->h : 0,
                                      hidden ? hidden->r : 0};
        kept = &canvasShapePlan(key);
        if (kept->valid && kept->key == key) {
            for (int j = y0; j < y1; ++j) {
                const CanvasShapePlan::Row& at = kept->rows[static_cast<std::size_t>(j - y0)];
                applyRow(j, kept->spans.data() + at.spanFrom, at.spanCount,
                         kept->pixels.data() + at.pixelFrom, at.pixelCount);
            }
            return;
        }
        kept->valid = false;
        kept->key = key;
        kept->rows.clear();
        kept->spans.clear();
        kept->pixels.clear();
    }
    const int middleTop = y + k, middleBottom = y + h - k;
    bool middlePlanned = false;
    bool keepable = kept != nullptr;
    CanvasShapePlan::Row row{0, 0, 0, 0};
    for (int j = y0; j < y1; ++j) {
        const bool middle = j >= middleTop && j < middleBottom;
        if (!middle || !middlePlanned) {
            planRow(j);
            middlePlanned = middle && plan.complete;
            if (keepable) {
                if (!plan.complete) {
                    keepable = false;
                } else {
                    row = {static_cast<std::uint32_t>(kept->spans.size()),
                           static_cast<std::uint32_t>(plan.spanCount),
                           static_cast<std::uint32_t>(kept->pixels.size()),
                           static_cast<std::uint32_t>(plan.pixelCount)};
                    kept->spans.insert(kept->spans.end(), plan.spans.begin(),
                                       plan.spans.begin() + plan.spanCount);
                    kept->pixels.insert(kept->pixels.end(), plan.pixels.begin(),
                                        plan.pixels.begin() + plan.pixelCount);
                }
            }
        }
        if (keepable) kept->rows.push_back(row);
        applyRow(j, plan.spans.data(), static_cast<std::uint32_t>(plan.spanCount), plan.pixels.data(),
                 static_cast<std::uint32_t>(plan.pixelCount));
    }
    if (keepable) kept->valid = true;
}

int Canvas::draw(std::string_view s, int x, int y, const UIFont& font, std::uint32_t rgb, float alpha,
                 bool count) {
    if (holdsBack()) {
        if (deferred_) deferred_->addGlyphs(s, x, y, font, rgb, alpha, count, clipY);
        return (x * 16 + font.advance16(s) + 8) >> 4;
    }
    const std::uint32_t e = a256(alpha);
    int pen = x * 16;
    std::int64_t tally = 0;
    for (std::size_t at = 0; at < s.size();) {
        const UIFont::Glyph* g = font.glyph(UIText::next(s, at));
        if (!g) continue;
        if (g->w > 0) {
            const int gx = ((pen + 8) >> 4) + g->x0, gy = y + g->y0;
            if (!clipY || (clipY->top <= gy && gy + g->h <= clipY->bottom)) {
                if (!pixels) {
                    list.glyph(gx, gy, g->w, g->h, g->ax, g->ay, rgb, static_cast<float>(e) / 256.0f);
                    if (count) tally += g->ink;
                } else {
                    const int i0 = std::max(0, -gx), i1 = std::min(g->w, width - gx);
                    const int j0 = std::max(0, -gy), j1 = std::min(g->h, height - gy);
                    for (int j = j0; j < j1; ++j) {
                        const std::uint8_t* coverageRow =
                            g->alpha.data() + static_cast<std::size_t>(j * g->w);
                        std::uint32_t* row = pixels->data() + static_cast<std::size_t>(gy + j) * width + gx;
                        for (int i = i0; i < i1; ++i) {
                            const std::uint32_t a = coverageRow[i];
                            if (a == 0) continue;
                            const std::uint32_t v = a * e;
                            row[i] = blend(row[i], rgb, (v >> 8) + (v >> 15));
                            ++tally;
                        }
                    }
                }
            }
        }
        pen += g->adv16;
    }
    if (count) inked += tally;
    return (pen + 8) >> 4;
}

namespace {

bool horizontalSpace(char32_t c) {
    return c == '\t' || (UnicodeProperties::of(c) & UnicodeProperties::spaceSeparator) != 0;
}

// Cuts a folded text so that it and "…" fit into maxWidth pixels: whole user-perceived characters are
// taken off its end, horizontal whitespace is trimmed from both ends, then "…" is appended.
void cutToWidth(std::string& t, const UIFont& font, int maxWidth) {
    thread_local std::u32string scalars;
    thread_local std::vector<std::size_t> starts;       // byte offset of each cluster's first scalar
    thread_local std::vector<std::size_t> clusterStart; // scalar index of each cluster's start
    scalars.clear();
    starts.clear();
    clusterStart.clear();
    GraphemeBreaker breaker;
    int sum = 0;
    for (std::size_t at = 0; at < t.size();) {
        const std::size_t from = at;
        const char32_t c = UIText::next(t, at);
        if (breaker.startsCluster(c)) {
            starts.push_back(from);
            clusterStart.push_back(scalars.size());
        }
        scalars.push_back(c);
        if (const UIFont::Glyph* g = font.glyph(c)) sum += g->adv16;
    }
    const int ellipsis = font.advance16("\u2026");
    const int limit = maxWidth * 16;
    std::size_t clusters = starts.size(), end = scalars.size();
    while (clusters > 0 && sum + ellipsis > limit) {
        --clusters;
        for (std::size_t i = clusterStart[clusters]; i < end; ++i)
            if (const UIFont::Glyph* g = font.glyph(scalars[i])) sum -= g->adv16;
        end = clusterStart[clusters];
    }
    std::size_t first = 0;
    while (first < end && horizontalSpace(scalars[first]))
        ++first;
    while (end > first && horizontalSpace(scalars[end - 1]))
        --end;
    t.clear();
    for (std::size_t i = first; i < end; ++i)
        UIText::append(t, scalars[i]);
    t += "\u2026";
}

} // namespace

int Canvas::text(std::string_view s, int x, int y, const UIFont& font, std::uint32_t rgb, float alpha,
                 bool shadow, std::optional<int> maxWidth) {
    thread_local std::string t;
    UIFont::fold(s, t);
    const bool cut = maxWidth && *maxWidth < ((font.advance16(t) + 8) >> 4);
    if (cut) cutToWidth(t, font, *maxWidth);
    // A line that the clip band cuts is left out whole, never drawn with some of its letters missing.
    if (cuts(y, font.lineHeight)) return x + ((font.advance16(t) + 8) >> 4);
    if (cut && cutText && cutText->pointer) {
        const Float2 p = *cutText->pointer;
        if (p.x >= x && p.x < x + *maxWidth && p.y >= y && p.y < y + font.lineHeight) {
            cutText->found = true;
            cutText->text.assign(s);
            ++cutText->serial;
        }
    }
    const int by = y + (font.lineHeight - font.ascent - font.descent) / 2 + font.ascent;
    if (shadow) {
        const int off = font.px >= 14 ? font.px / 14 : 1;
        draw(t, x + off / 2, by + off, font, 0x000000, 0.45f * alpha, false);
    }
    return draw(t, x, by, font, rgb, alpha, true);
}

void Canvas::icon(const UIIcon& ic, int x, int y, float alpha) {
    if (holdsBack()) {
        if (deferred_)
            deferred_->add(
                {.kind = UIPaintList::Call::Kind::icon, .x = x, .y = y, .alpha = alpha, .icon = &ic}, clipY);
        return;
    }
    if (cuts(y, ic.size)) return;
    if (!pixels) {
        list.image(x, y, ic.size, ic.size, ic.ax, ic.ay, alpha);
        return;
    }
    const std::uint32_t e = a256(alpha);
    const int i0 = std::max(0, -x), i1 = std::min(ic.size, width - x);
    const int j0 = std::max(0, -y), j1 = std::min(ic.size, height - y);
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            const auto at = static_cast<std::size_t>(j * ic.size + i);
            const std::uint32_t v = ic.alpha[at] * e;
            if (v < 256) continue;
            const std::uint32_t t = (v >> 8) + (v >> 15);
            std::uint32_t& d =
                (*pixels)[static_cast<std::size_t>(y + j) * width + static_cast<std::size_t>(x + i)];
            d = t == 256 ? 0xFF000000u | (ic.rgb[at] & 0xFFFFFFu) : blend(d, ic.rgb[at], t);
        }
}

void Canvas::gradient(int x, int y, int w, int h, std::uint32_t rgb, float from, float to) {
    if (holdsBack()) {
        if (deferred_)
            deferred_->add({.kind = UIPaintList::Call::Kind::gradient,
                            .x = x,
                            .y = y,
                            .w = w,
                            .h = h,
                            .rgb = rgb,
                            .alpha = from,
                            .alpha2 = to},
                           clipY);
        return;
    }
    if (w <= 0) return;
    if (!pixels) {
        list.gradient(x, y, w, h, rgb, from, to);
        return;
    }
    for (int c = 0; c < w; ++c)
        fill(x + c, y, 1, h, rgb, from + (to - from) * static_cast<float>(c) / static_cast<float>(w));
}

void Canvas::shadow(int x, int y, int w, int h, int radius, int spread, float alpha) {
    if (holdsBack()) {
        if (deferred_)
            deferred_->add({.kind = UIPaintList::Call::Kind::shadow,
                            .x = x,
                            .y = y,
                            .w = w,
                            .h = h,
                            .radius = radius,
                            .extra = spread,
                            .alpha = alpha},
                           clipY);
        return;
    }
    shadow(x, y, w, h, radius, spread, alpha, nullptr);
}

void Canvas::shadow(int x, int y, int w, int h, int radius, int spread, float alpha, const Hidden* hidden) {
    for (int i = 3; i >= 1; --i) {
        const int o = i * spread / 3;
        roundRect(x - o, y - o + spread / 2, w + 2 * o, h + 2 * o, radius + o, 0x000000, alpha / 3,
                  radius + o, hidden);
    }
}

void Canvas::panel(int x, int y, int w, int h, int radius, double u, std::uint32_t fillRGB, float alpha) {
    // A card hides a cut label painted before it under the pointer.
    if (cutText && cutText->found && cutText->pointer) {
        const Float2 p = *cutText->pointer;
        if (p.x >= x && p.x < x + w && p.y >= y && p.y < y + h) cutText->found = false;
    }
    if (holdsBack()) {
        if (deferred_)
            deferred_->add({.kind = UIPaintList::Call::Kind::panel,
                            .x = x,
                            .y = y,
                            .w = w,
                            .h = h,
                            .radius = radius,
                            .rgb = fillRGB,
                            .alpha = alpha,
                            .u = u},
                           clipY);
        return;
    }
    // An opaque card hides the shadow under it: the shadow is not painted where the card covers every
    // pixel fully (inside a clip band the card is cut square, so there the shadow is painted whole).
    const Hidden card{x, y, w, h, std::max(std::min(radius, std::min(w, h) / 2), 0)};
    const bool hides = a256(alpha) >= 256 && !clipY;
    shadow(x, y, w, h, radius, std::max(static_cast<int>(8 * u), 2), 0.18f, hides ? &card : nullptr);
    roundRect(x, y, w, h, radius, fillRGB, alpha, 0);
    roundRect(x, y, w, h, radius, 0x3B2B21, 0.14f, std::max(static_cast<int>(std::floor(u)), 1));
}

} // namespace om
