#include "OstrelGame/UI/Kit/Text/UIFont.hpp"

#include "OstrelGame/UI/Kit/Text/UIFontData.hpp"
#include "OstrelGame/UI/Kit/Text/UIText.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace om {

namespace {

std::vector<std::uint8_t> fromBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) continue; // "=" fill and line breaks
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> count & 0xFF));
        }
    }
    return out;
}

int roundHalfAway(double v) { return static_cast<int>(std::round(v)); }

std::map<UIFont::Face, UIFont>& masters() {
    static std::map<UIFont::Face, UIFont> m;
    return m;
}

// Packed fonts by key, with the atlas epoch they were packed in.
std::map<int, std::pair<UIFont, std::int64_t>>& sized() {
    static std::map<int, std::pair<UIFont, std::int64_t>> m;
    return m;
}

const UIFont& master(UIFont::Face face) {
    auto& m = masters();
    auto found = m.find(face);
    if (found == m.end()) {
        const std::string_view text = face == UIFont::Face::body   ? UIFontData::body
                                      : face == UIFont::Face::bold ? UIFontData::bold
                                                                   : UIFontData::title;
        found = m.emplace(face, UIFont::decode(text)).first;
    }
    return found->second;
}

// The fallback blob decoded once: each glyph's scalar, whether it is wide and where its rows start.
struct FallbackIndex {
    std::vector<std::uint8_t> bytes;
    std::vector<char32_t> codes;
    std::vector<std::uint32_t> rows; // offset of the first row byte; wide when bit 0 is set
};

const FallbackIndex& fallbackIndex() {
    static const FallbackIndex index = [] {
        FallbackIndex x;
        x.bytes = fromBase64(UIFontData::fallback);
        char32_t code = 0;
        for (std::size_t at = 0; at < x.bytes.size();) {
            std::uint32_t value = 0;
            for (int shift = 0; at < x.bytes.size() && shift < 32; shift += 7) {
                const std::uint8_t b = x.bytes[at++];
                value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
                if ((b & 0x80) == 0) break;
            }
            const bool wide = (value & 1) != 0;
            const std::size_t size = wide ? 32 : 16;
            if (x.bytes.size() - at < size) break;
            code += value >> 1;
            x.codes.push_back(code);
            x.rows.push_back(static_cast<std::uint32_t>(at << 1) | (wide ? 1u : 0u));
            at += size;
        }
        return x;
    }();
    return index;
}

// A glyph resampled by the factor s: its box scaled outward, its coverage by the taps of `weights`, and
// sharpened when enlarged.
UIFont::Glyph scaledGlyph(const UIFont::Glyph& g, double s) {
    UIFont::Glyph r;
    r.adv16 = roundHalfAway(g.adv16 * s);
    if (g.w <= 0 || g.h <= 0) return r;
    const float contrast = static_cast<float>(std::min(s, 2.5));
    r.x0 = static_cast<int>(std::floor(s * g.x0));
    r.y0 = static_cast<int>(std::floor(s * g.y0));
    r.w = static_cast<int>(std::ceil((g.x0 + g.w) * s)) - r.x0;
    r.h = static_cast<int>(std::ceil((g.y0 + g.h) * s)) - r.y0;
    const UIFont::Taps wx = UIFont::weights(r.w, g.w, r.x0 / s - g.x0, s);
    const UIFont::Taps wy = UIFont::weights(r.h, g.h, r.y0 / s - g.y0, s);
    r.alpha.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    for (int oy = 0; oy < r.h; ++oy)
        for (int ox = 0; ox < r.w; ++ox) {
            float acc = 0;
            for (const auto& [sy, weightY] : wy[static_cast<std::size_t>(oy)]) {
                float row = 0;
                for (const auto& [sx, weightX] : wx[static_cast<std::size_t>(ox)])
                    row += weightX * static_cast<float>(g.alpha[static_cast<std::size_t>(sy * g.w + sx)]);
                acc += weightY * row;
            }
            if (s > 1) acc = (acc - 127.5f) * contrast + 127.5f;
            const float rounded = std::round(acc);
            r.alpha[static_cast<std::size_t>(oy * r.w + ox)] =
                static_cast<std::uint8_t>(std::clamp(rounded, 0.0f, 255.0f));
        }
    return r;
}

} // namespace

struct UIFont::Extra {
    bool heavy = false;
    std::int64_t epoch = 0;
    std::unordered_map<char32_t, std::optional<Glyph>> made;
};

std::optional<UIFont::Glyph> UIFont::fallback(char32_t c, bool heavy) {
    const FallbackIndex& index = fallbackIndex();
    const auto found = std::lower_bound(index.codes.begin(), index.codes.end(), c);
    if (found == index.codes.end() || *found != c) return std::nullopt;
    const std::uint32_t place = index.rows[static_cast<std::size_t>(found - index.codes.begin())];
    const int cell = (place & 1) != 0 ? 16 : 8;
    const std::uint8_t* rows = index.bytes.data() + (place >> 1);
    const auto bit = [&](int x, int y) {
        if (x < 0 || x >= cell) return false;
        const std::uint8_t byte = rows[y * (cell / 8) + x / 8];
        return (byte >> (7 - x % 8) & 1) != 0;
    };
    // A heavy face sets each pixel right of an inked one too.
    const auto inked = [&](int x, int y) { return bit(x, y) || (heavy && bit(x - 1, y)); };
    const int width = cell + (heavy ? 1 : 0);
    int left = width, right = -1, top = 16, bottom = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < width; ++x)
            if (inked(x, y))
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    Glyph g;
    g.adv16 = width * 16;
    if (right < 0) return g;
    // The cell's baseline lies under its fourteenth row.
    g.x0 = left;
    g.y0 = top - 14;
    g.w = right - left + 1;
    g.h = bottom - top + 1;
    g.alpha.resize(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h));
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            g.alpha[static_cast<std::size_t>(y * g.w + x)] = inked(left + x, top + y) ? 255 : 0;
    return g;
}

std::optional<UIFont::Face> UIFont::faceFromRaw(int raw) {
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<Face>(raw);
}

UIFont UIFont::decode(std::string_view base64) {
    const std::vector<std::uint8_t> blob = fromBase64(base64);
    if (blob.size() < 6)
        throw std::invalid_argument("UIFont::decode: the font blob is shorter than its header");
    auto u16 = [&](std::size_t at) { return static_cast<int>(blob[at] | blob[at + 1] << 8); };
    UIFont font;
    font.px = u16(0);
    font.ascent = u16(2);
    font.descent = u16(4);
    auto table = std::make_shared<GlyphTable>();
    if (blob.size() >= 14) {
        std::size_t at = 6;
        while (blob.size() - at >= 8) {
            const int code = u16(at);
            Glyph g;
            g.adv16 = u16(at + 2);
            g.x0 = static_cast<std::int8_t>(blob[at + 4]);
            g.y0 = static_cast<std::int8_t>(blob[at + 5]);
            g.w = blob[at + 6];
            g.h = blob[at + 7];
            at += 8;
            const std::size_t count = static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h);
            const std::size_t bytes = (count + 1) / 2;
            if (blob.size() - at < bytes)
                throw std::invalid_argument("UIFont::decode: a glyph record runs past the end of the blob");
            g.alpha.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t byte = blob[at + i / 2];
                g.alpha[i] = static_cast<std::uint8_t>((i % 2 == 0 ? byte >> 4 : byte & 0x0F) * 17);
            }
            at += bytes;
            if (const int slot = slotOf(static_cast<char32_t>(code)); slot >= 0)
                (*table)[static_cast<std::size_t>(slot)] = std::move(g);
        }
    }
    font.lineHeight = roundHalfAway((font.ascent + font.descent) * 1.08);
    font.glyphs = std::move(table);
    return font;
}

UIFont::Taps UIFont::weights(int n, int length, double start, double k) {
    Taps taps(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        auto& list = taps[static_cast<std::size_t>(i)];
        if (k <= 1) {
            const double lo = i / k + start, hi = (i + 1) / k + start;
            for (int j = std::max(static_cast<int>(std::floor(lo)), 0); j < length && j < hi; ++j) {
                const double overlap = std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j));
                if (overlap > 0) list.emplace_back(j, static_cast<float>(overlap * k));
            }
        } else {
            const double c = (i + 0.5) / k + start - 0.5;
            const double j0 = std::floor(c), f = c - j0;
            const int j = static_cast<int>(j0);
            if (j >= 0 && j < length) list.emplace_back(j, static_cast<float>(1 - f));
            if (j + 1 >= 0 && j + 1 < length) list.emplace_back(j + 1, static_cast<float>(f));
        }
    }
    return taps;
}

UIFont UIFont::resized(int to) const {
    const double s = static_cast<double>(to) / px;
    UIFont out;
    out.px = to;
    out.ascent = roundHalfAway(ascent * s);
    out.descent = roundHalfAway(descent * s);
    out.lineHeight = roundHalfAway(lineHeight * s);
    auto table = std::make_shared<GlyphTable>();
    for (int slot = 0; slot < slots; ++slot)
        if (const auto& source = (*glyphs)[static_cast<std::size_t>(slot)])
            (*table)[static_cast<std::size_t>(slot)] = scaledGlyph(*source, s);
    out.glyphs = std::move(table);
    return out;
}

std::optional<UIFont> UIFont::packed() const {
    auto table = std::make_shared<GlyphTable>(*glyphs);
    for (auto& slot : *table) {
        if (!slot) continue;
        Glyph& g = *slot;
        g.ink = static_cast<int>(
            std::count_if(g.alpha.begin(), g.alpha.end(), [](std::uint8_t a) { return a != 0; }));
        const auto place = UIAtlas::add(g.alpha, {}, g.w, g.h);
        if (!place) return std::nullopt;
        g.ax = place->x;
        g.ay = place->y;
    }
    UIFont out = *this;
    out.glyphs = std::move(table);
    return out;
}

UIFont UIFont::get(Face face, int requested) {
    const int p = std::max(requested, 6);
    const int key = static_cast<int>(face) * 65536 + p;
    auto& cache = sized();
    // Whoever emptied the atlas (a model icon may), every cached font's places are void: pack anew.
    if (!cache.empty() && cache.begin()->second.second != UIAtlas::epoch()) cache.clear();
    if (const auto hit = cache.find(key); hit != cache.end()) return hit->second.first;
    const UIFont& m = master(face);
    const UIFont f = m.px == p ? m : m.resized(p);
    std::optional<UIFont> r = f.packed();
    if (!r) {
        UIAtlas::reset();
        cache.clear();
        r = f.packed();
        if (!r) r = f;
    }
    r->extra = std::make_shared<Extra>();
    r->extra->heavy = face != Face::body;
    r->extra->epoch = UIAtlas::epoch();
    return cache.emplace(key, std::pair{*r, UIAtlas::epoch()}).first->second.first;
}

std::size_t UIFont::cachedSizes() { return sized().size(); }

const UIFont::Glyph* UIFont::glyph(char32_t c) const {
    if (const int slot = slotOf(c); slot >= 0) {
        if (const auto& g = (*glyphs)[static_cast<std::size_t>(slot)]) return &*g;
    } else if (extra) {
        // Whoever emptied the atlas voided the places of the glyphs made so far: make them anew.
        if (extra->epoch != UIAtlas::epoch()) {
            extra->made.clear();
            extra->epoch = UIAtlas::epoch();
        }
        auto found = extra->made.find(c);
        if (found == extra->made.end() && extra->made.size() < static_cast<std::size_t>(extraLimit)) {
            const auto source = fallback(c, extra->heavy);
            if (!source) {
                found = extra->made.emplace(c, std::nullopt).first;
            } else {
                Glyph made = scaledGlyph(*source, static_cast<double>(px) / fallbackEm);
                // The bitmaps' one-pixel strokes come out lighter than the faces' own: darken them to match.
                for (std::uint8_t& a : made.alpha)
                    a = static_cast<std::uint8_t>(std::min(a * 3 / 2, 255));
                made.ink = static_cast<int>(std::count_if(made.alpha.begin(), made.alpha.end(),
                                                          [](std::uint8_t a) { return a != 0; }));
                // A full atlas draws "?" for now, and the glyph is tried again when asked for next.
                if (const auto place = UIAtlas::add(made.alpha, {}, made.w, made.h)) {
                    made.ax = place->x, made.ay = place->y;
                    found = extra->made.emplace(c, std::move(made)).first;
                }
            }
        }
        if (found != extra->made.end() && found->second) return &*found->second;
    }
    if (const auto& q = (*glyphs)['?']) return &*q;
    return nullptr;
}

bool UIFont::draws(char32_t c) {
    std::string one;
    UIText::append(one, c);
    const std::string folded = fold(one);
    const GlyphTable& table = *master(Face::body).glyphs;
    for (std::size_t at = 0; at < folded.size();) {
        const char32_t s = UIText::next(folded, at);
        const int slot = slotOf(s);
        const bool drawn =
            slot >= 0 ? table[static_cast<std::size_t>(slot)].has_value() : fallback(s, false).has_value();
        if (!drawn) return false;
    }
    return true;
}

int UIFont::advance16(std::string_view s) const {
    int sum = 0;
    for (std::size_t at = 0; at < s.size();)
        if (const Glyph* g = glyph(UIText::next(s, at))) sum += g->adv16;
    return sum;
}

int UIFont::width(std::string_view s) const {
    thread_local std::string folded;
    fold(s, folded);
    return (advance16(folded) + 8) >> 4;
}

} // namespace om
