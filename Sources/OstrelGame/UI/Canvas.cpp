#include "OstrelGame/UI/Canvas.hpp"

#include "OstrelCore/Core/Text/GraphemeBreaker.hpp"
#include "OstrelCore/Core/Text/UnicodeProperties.hpp"
#include "OstrelGame/UI/UIText.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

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

std::uint32_t Canvas::a256(float alpha) {
    if (std::isnan(alpha)) return 256;
    return static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 256.0f);
}

std::uint32_t Canvas::blend(std::uint32_t d, std::uint32_t rgb, std::uint32_t e) {
    if (e == 0) return d;
    if (e >= 256) return 0xFF000000u | (rgb & 0xFFFFFFu);
    const std::uint32_t k = 256 - e;
    const std::uint32_t b = ((d & 0xFF) * k + (rgb & 0xFF) * e) >> 8;
    const std::uint32_t g = ((d >> 8 & 0xFF) * k + (rgb >> 8 & 0xFF) * e) >> 8;
    const std::uint32_t r = ((d >> 16 & 0xFF) * k + (rgb >> 16 & 0xFF) * e) >> 8;
    const std::uint32_t a = std::min<std::uint32_t>(((d >> 24) * k + 255 * e) >> 8, 255);
    return a << 24 | r << 16 | g << 8 | b;
}

void Canvas::blendSpan(int row, int x0, int x1, std::uint32_t rgb, std::uint32_t e) {
    if (e == 0 || x1 <= x0) return;
    std::uint32_t* p = pixels->data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    if (e >= 256) {
        std::fill(p + x0, p + x1, 0xFF000000u | (rgb & 0xFFFFFFu));
        return;
    }
    for (int i = x0; i < x1; ++i)
        p[i] = blend(p[i], rgb, e);
}

void Canvas::fill(int x, int y, int w, int h, std::uint32_t rgb, float alpha) {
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

float Canvas::coverage(int i, int j, int x, int y, int w, int h, int r) {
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

void Canvas::roundRect(int x, int y, int w, int h, int radius, std::uint32_t rgb, float alpha, int stroke) {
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
    const int ri = std::max(r - s, 0);
    const bool ring = s > 0;
    auto plot = [&](int i, int j) {
        float c = coverage(i, j, x, y, w, h, r);
        if (ring) c -= coverage(i, j, x + s, y + s, w - 2 * s, h - 2 * s, r - s >= 1 ? ri : 0);
        if (c > 0) {
            const auto ee = static_cast<std::uint32_t>(c * static_cast<float>(e));
            std::uint32_t& d = (*pixels)[static_cast<std::size_t>(j) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(i)];
            d = blend(d, rgb, ee);
        }
    };
    const int x0 = std::max(x, 0), x1 = std::min(x + w, width);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, height);
    const int innerLeft = std::min(std::max(x + k, x0), x1),
              innerRight = std::max(std::min(x + w - k, x1), innerLeft);
    for (int j = y0; j < y1; ++j) {
        // Only the side bands need the coverage terms column by column. Between them the coverage depends
        // on the row alone: near the top and bottom it is worked out once for the row; elsewhere the middle
        // is covered exactly once (a filled shape) or not at all (a ring's hollow).
        for (int i = x0; i < innerLeft; ++i)
            plot(i, j);
        if (innerLeft < innerRight) {
            if (j < y + k || j >= y + h - k) {
                float cov = coverage(innerLeft, j, x, y, w, h, r);
                if (ring) cov -= coverage(innerLeft, j, x + s, y + s, w - 2 * s, h - 2 * s, ri);
                if (cov > 0)
                    blendSpan(j, innerLeft, innerRight, rgb,
                              static_cast<std::uint32_t>(cov * static_cast<float>(e)));
            } else if (!ring) {
                blendSpan(j, innerLeft, innerRight, rgb, e);
            }
        }
        for (int i = innerRight; i < x1; ++i)
            plot(i, j);
    }
}

int Canvas::draw(std::string_view s, int x, int y, const UIFont& font, std::uint32_t rgb, float alpha,
                 bool count) {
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

// Cuts a folded text so that it and "..." fit into maxWidth pixels: whole user-perceived characters are
// taken off its end, horizontal whitespace is trimmed from both ends, then "..." is appended.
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
    const int ellipsis = font.advance16("...");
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
    t += "...";
}

} // namespace

int Canvas::text(std::string_view s, int x, int y, const UIFont& font, std::uint32_t rgb, float alpha,
                 bool shadow, std::optional<int> maxWidth) {
    thread_local std::string t;
    UIFont::fold(s, t);
    if (maxWidth && *maxWidth < ((font.advance16(t) + 8) >> 4)) cutToWidth(t, font, *maxWidth);
    const int by = y + (font.lineHeight - font.ascent - font.descent) / 2 + font.ascent;
    if (shadow) {
        const int off = font.px >= 14 ? font.px / 14 : 1;
        draw(t, x + off / 2, by + off, font, 0x000000, 0.45f * alpha, false);
    }
    return draw(t, x, by, font, rgb, alpha, true);
}

void Canvas::icon(const UIIcon& ic, int x, int y, float alpha) {
    if (clipY && !(clipY->top <= y && y + ic.size <= clipY->bottom)) return;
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
    if (w <= 0) return;
    if (!pixels) {
        list.gradient(x, y, w, h, rgb, from, to);
        return;
    }
    for (int c = 0; c < w; ++c)
        fill(x + c, y, 1, h, rgb, from + (to - from) * static_cast<float>(c) / static_cast<float>(w));
}

void Canvas::shadow(int x, int y, int w, int h, int radius, int spread, float alpha) {
    for (int i = 3; i >= 1; --i) {
        const int o = i * spread / 3;
        roundRect(x - o, y - o + spread / 2, w + 2 * o, h + 2 * o, radius + o, 0x000000, alpha / 3,
                  radius + o);
    }
}

void Canvas::panel(int x, int y, int w, int h, int radius, double u, std::uint32_t fillRGB, float alpha) {
    shadow(x, y, w, h, radius, std::max(static_cast<int>(8 * u), 2), 0.18f);
    roundRect(x, y, w, h, radius, fillRGB, alpha, 0);
    roundRect(x, y, w, h, radius, 0x3B2B21, 0.14f, std::max(static_cast<int>(std::floor(u)), 1));
}

} // namespace om
