// UIFont: the interface's bitmap fonts. Three faces are built in (UIFontData), decoded once into master
// fonts, resampled to any pixel size and packed into the shared atlas. The glyph table covers U+0000 to
// U+017F (ASCII, Latin-1 and Latin Extended-A), so the game's Czech texts draw with their own letters, and
// the em dash and the ellipsis, which the interface's texts use.
// A font of the size cache also draws the letters of other scripts (Greek, Cyrillic, kana, Hangul, the
// common CJK ideographs) from 16-pixel fallback bitmaps, each scaled and packed when first asked for.
// A UIFont is an immutable value whose glyphs are shared between copies, so copying one allocates
// nothing. Caches are process-wide, main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace om {

class UIFont {
  public:
    static constexpr int slots = 0x182;     // glyph slots: U+0000 to U+017F, then "—" and "…"
    static constexpr int extraLimit = 2048; // fallback glyphs made per font, at most
    // The fallback's 16-pixel cells are scaled as if 14 of their pixels made the em, so that their capitals
    // stand as high as the faces' own.
    static constexpr int fallbackEm = 14;

    struct Glyph {
        int x0 = 0;                      // left edge of the coverage box relative to the pen
        int y0 = 0;                      // top edge relative to the baseline (negative = above)
        int w = 0;                       // box width
        int h = 0;                       // box height
        int adv16 = 0;                   // pen advance in sixteenths of a pixel
        std::vector<std::uint8_t> alpha; // w × h coverage values, row-major
        int ax = 0, ay = 0;              // atlas place of the box's top-left texel (0 until packed)
        int ink = 0;                     // non-zero coverage values (0 until packed)
    };
    using GlyphTable = std::array<std::optional<Glyph>, slots>;

    enum class Face : int { body = 0, bold = 1, title = 2 };
    static std::optional<Face> faceFromRaw(int raw);
    // The table slot of a scalar: its own below U+0180, the em dash's and the ellipsis's after those, and
    // -1 for every other scalar.
    static constexpr int slotOf(char32_t c) {
        return c < 0x180 ? static_cast<int>(c) : c == 0x2014 ? 0x180 : c == 0x2026 ? 0x181 : -1;
    }

    // The glyphs beyond the table made so far, by scalar (none: the fallback lacks it).
    struct Extra;

    int px = 0;
    int ascent = 0;
    int descent = 0;
    int lineHeight = 0;
    std::shared_ptr<const GlyphTable> glyphs;
    std::shared_ptr<Extra> extra; // fonts of the size cache only

    // The packed font of a face at a size (sizes below 6 become 6), from the size cache.
    static UIFont get(Face face, int px);
    // Replaces the characters the faces lack by drawable ones and composes a letter and a combining
    // mark into the face's own letter.
    static std::string fold(std::string_view s);
    // The same into a kept string, whose storage serves again.
    static void fold(std::string_view s, std::string& into);

    // (advance16(fold(s)) + 8) >> 4: the folded text's width in whole pixels.
    int width(std::string_view s) const;
    // The glyph that measuring and drawing use for a scalar: its own slot when filled, else its fallback
    // glyph, else "?", else none. At most `extraLimit` fallback glyphs are made per font.
    const Glyph* glyph(char32_t c) const;
    // Whether the faces draw a character as itself or as the text it folds to, never as "?": a glyph of
    // the body face's table or of the fallback bitmaps for every scalar of its fold.
    static bool draws(char32_t c);
    // The sum of the glyph advances of s's scalars in sixteenths of a pixel; does not fold.
    int advance16(std::string_view s) const;

    // Decodes a font blob given as base64 text. A blob shorter than its 6-byte header, or a record running
    // past its end, throws std::invalid_argument.
    static UIFont decode(std::string_view base64);
    // The font at another pixel size, unpacked.
    UIFont resized(int to) const;
    // The font with every glyph placed in the atlas; none when the atlas is full.
    std::optional<UIFont> packed() const;

    // Resampling taps: for each output index i in 0..<n, the (source index, weight) pairs.
    using Taps = std::vector<std::vector<std::pair<int, float>>>;
    static Taps weights(int n, int length, double start, double k);

    // The fallback bitmap of a scalar as a glyph of the 16-pixel design size (coverage 0 or 255, widened
    // by a pixel when heavy); none when the fallback lacks it.
    static std::optional<Glyph> fallback(char32_t c, bool heavy);

    // The size cache's entry count (for tests and benchmarks).
    static std::size_t cachedSizes();
};

} // namespace om
