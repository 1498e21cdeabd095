#include "OstrelGame/UI/UIFont.hpp"

#include "OstrelGame/UI/UIAtlas.hpp"
#include "OstrelGame/UI/UIFontData.hpp"
#include "OstrelGame/UI/UIText.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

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

} // namespace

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
            if (code < slots) (*table)[static_cast<std::size_t>(code)] = std::move(g);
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
    const float contrast = static_cast<float>(std::min(s, 2.5));
    for (int slot = 0; slot < slots; ++slot) {
        const auto& source = (*glyphs)[static_cast<std::size_t>(slot)];
        if (!source) continue;
        const Glyph& g = *source;
        Glyph r;
        r.adv16 = roundHalfAway(g.adv16 * s);
        if (g.w > 0 && g.h > 0) {
            r.x0 = static_cast<int>(std::floor(s * g.x0));
            r.y0 = static_cast<int>(std::floor(s * g.y0));
            r.w = static_cast<int>(std::ceil((g.x0 + g.w) * s)) - r.x0;
            r.h = static_cast<int>(std::ceil((g.y0 + g.h) * s)) - r.y0;
            const Taps wx = weights(r.w, g.w, r.x0 / s - g.x0, s);
            const Taps wy = weights(r.h, g.h, r.y0 / s - g.y0, s);
            r.alpha.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
            for (int oy = 0; oy < r.h; ++oy)
                for (int ox = 0; ox < r.w; ++ox) {
                    float acc = 0;
                    for (const auto& [sy, weightY] : wy[static_cast<std::size_t>(oy)]) {
                        float row = 0;
                        for (const auto& [sx, weightX] : wx[static_cast<std::size_t>(ox)])
                            row += weightX *
                                   static_cast<float>(g.alpha[static_cast<std::size_t>(sy * g.w + sx)]);
                        acc += weightY * row;
                    }
                    if (s > 1) acc = (acc - 127.5f) * contrast + 127.5f;
                    const float rounded = std::round(acc);
                    r.alpha[static_cast<std::size_t>(oy * r.w + ox)] =
                        static_cast<std::uint8_t>(std::clamp(rounded, 0.0f, 255.0f));
                }
        }
        (*table)[static_cast<std::size_t>(slot)] = std::move(r);
    }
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
    return cache.emplace(key, std::pair{*r, UIAtlas::epoch()}).first->second.first;
}

std::size_t UIFont::cachedSizes() { return sized().size(); }

const UIFont::Glyph* UIFont::glyph(char32_t c) const {
    if (c < static_cast<char32_t>(slots))
        if (const auto& g = (*glyphs)[c]) return &*g;
    if (const auto& q = (*glyphs)['?']) return &*q;
    return nullptr;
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
