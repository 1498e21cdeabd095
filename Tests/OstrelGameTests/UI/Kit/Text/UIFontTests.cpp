#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/Text/UIFont.hpp"
#include "OstrelGame/UI/Kit/Text/UIText.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"

#include "OstrelGameTests/UI/UIRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

using Face = UIFont::Face;

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t v = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

TEST(UIFontFaces, EachFaceHoldsItsGlyphSetAndStatedMetrics) {
    struct Expect {
        Face face;
        int px, ascent, descent, lineHeight, spaceW, spaceAdv;
    };
    for (const Expect& e :
         {Expect{Face::body, 40, 41, 15, 60, 11, 176}, Expect{Face::bold, 40, 41, 15, 60, 11, 176},
          Expect{Face::title, 64, 67, 22, 96, 13, 208}}) {
        const UIFont f = UIFont::get(e.face, e.px);
        EXPECT_EQ((std::array{f.px, f.ascent, f.descent, f.lineHeight}),
                  (std::array{e.px, e.ascent, e.descent, e.lineHeight}));
        int glyphs = 0;
        for (const auto& g : *f.glyphs)
            glyphs += g.has_value();
        EXPECT_EQ(glyphs, 288);
        for (char32_t c : {U'\u2014', U'\u2026'})
            EXPECT_TRUE((*f.glyphs)[static_cast<std::size_t>(UIFont::slotOf(c))].has_value());
        for (char32_t c : {U'\u00D7', U'\u00F7', U'\u0080', U'\u00A9'})
            EXPECT_FALSE((*f.glyphs)[c].has_value());
        const auto& space = *(*f.glyphs)[' '];
        EXPECT_EQ((std::array{space.w, space.h, space.adv16}), (std::array{e.spaceW, 0, e.spaceAdv}));
        for (char d = '1'; d <= '9'; ++d)
            EXPECT_EQ((*f.glyphs)[d]->adv16, (*f.glyphs)['0']->adv16);
    }
}

TEST(UIFontSizes, ResampledMetricsAndTheSizeCache) {
    const UIFont f16 = UIFont::get(Face::body, 16);
    EXPECT_EQ((std::array{f16.ascent, f16.descent, f16.lineHeight}), (std::array{16, 6, 24}));
    const auto& space = *(*f16.glyphs)[' '];
    EXPECT_EQ((std::array{space.w, space.h, space.adv16}), (std::array{0, 0, 70}));
    EXPECT_EQ(UIFont::get(Face::body, 3).glyphs, UIFont::get(Face::body, 6).glyphs);
    EXPECT_EQ(UIFont::get(Face::body, 6).px, 6);
    const UIFont f13 = UIFont::get(Face::title, 13);
    EXPECT_EQ(f13.lineHeight, 20); // 96 × 13 / 64 = 19.5, halves away from zero
    EXPECT_FALSE(UIFont::faceFromRaw(3));
    EXPECT_EQ(UIFont::faceFromRaw(2), Face::title);
}

TEST(UIFontBlob, DecodesHeadersAndRecordsAndRefusesCutBlobs) {
    const std::vector<std::uint8_t> header = {20, 0, 15, 0, 5, 0};
    for (std::size_t extra = 0; extra <= 7; ++extra) {
        std::vector<std::uint8_t> blob = header;
        blob.resize(6 + extra, 0);
        const UIFont f = UIFont::decode(base64(blob));
        EXPECT_EQ((std::array{f.px, f.ascent, f.descent, f.lineHeight}), (std::array{20, 15, 5, 22}));
        for (const auto& g : *f.glyphs)
            EXPECT_FALSE(g.has_value());
    }
    EXPECT_THROW(UIFont::decode(base64({20, 0, 15})), std::invalid_argument);
    // One 3 × 1 glyph of 'A' and one of U+0159 (ř); a code past the table is skipped.
    std::vector<std::uint8_t> blob = header;
    for (std::uint16_t code : {0x41, 0x159, 0x2192}) {
        const std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(code & 0xFF),
                                                  static_cast<std::uint8_t>(code >> 8),
                                                  32,
                                                  0,
                                                  0xFF,
                                                  0xF6,
                                                  3,
                                                  1,
                                                  0xF8,
                                                  0x10};
        blob.insert(blob.end(), record.begin(), record.end());
    }
    const UIFont f = UIFont::decode(base64(blob));
    const auto& a = *(*f.glyphs)['A'];
    EXPECT_EQ((std::array{a.x0, a.y0, a.w, a.h, a.adv16}), (std::array{-1, -10, 3, 1, 32}));
    EXPECT_EQ(a.alpha, (std::vector<std::uint8_t>{255, 136, 17}));
    EXPECT_TRUE((*f.glyphs)[0x159].has_value());
    blob.pop_back();
    EXPECT_THROW(UIFont::decode(base64(blob)), std::invalid_argument);
}

TEST(UIFontResampling, WeightsOfReductionAndEnlargement) {
    using Taps = UIFont::Taps;
    EXPECT_EQ(UIFont::weights(3, 6, 0, 0.5),
              (Taps{{{0, 0.5f}, {1, 0.5f}}, {{2, 0.5f}, {3, 0.5f}}, {{4, 0.5f}, {5, 0.5f}}}));
    EXPECT_EQ(UIFont::weights(1, 4, 0, 2), (Taps{{{0, 0.75f}}}));
    EXPECT_EQ(UIFont::weights(2, 1, 0, 2), (Taps{{{0, 0.75f}}, {{0, 0.75f}}}));
}

TEST(UIFontResampling, ATinyBlobHalvedAndDoubled) {
    // A 2 × 2 glyph at x0 0, y0 -2 of full, empty / empty, full coverage.
    std::vector<std::uint8_t> blob = {10, 0, 8, 0, 2, 0, 'A', 0, 160, 0, 0, 0xFE, 2, 2, 0xF0, 0x0F};
    const UIFont master = UIFont::decode(base64(blob));
    const UIFont half = master.resized(5);
    const auto& g = *(*half.glyphs)['A'];
    EXPECT_EQ((std::array{g.x0, g.y0, g.w, g.h, g.adv16, half.ascent}), (std::array{0, -1, 1, 1, 80, 4}));
    EXPECT_EQ(g.alpha, (std::vector<std::uint8_t>{128})); // 255 × 0.25 × 2 = 127.5, halves up
    const UIFont twice = master.resized(20);
    const auto& d = *(*twice.glyphs)['A'];
    EXPECT_EQ((std::array{d.w, d.h}), (std::array{4, 4}));
    // Enlarged by linear taps, then sharpened by 2 around the middle: 143.44 → 159, 159.38 → 191, low ones 0.
    EXPECT_EQ((std::array{d.alpha[0], d.alpha[1], d.alpha[2], d.alpha[5]}),
              (std::array<std::uint8_t, 4>{159, 159, 0, 191}));
    EXPECT_EQ(d.alpha[3], 0);
}

TEST(UIFontFold, TypographyCzechAndDecomposedLetters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\u2014b\u2013c\u2212d", "a\u2014b-c-d"},
        {"x \u2022 y", "x \u00B7 y"},
        {"wait\u2026", "wait\u2026"},
        {"\u2018it\u2019s\u201C", "'it's\""},
        {"3\u00D74", "3x4"},
        {"a\u2192b\u2190c", "a->b<-c"},
        {"Ostrel \u21C4 Vale", "Ostrel <-> Vale"},
        {"\u21E7\u2318\u2325\u2300", "Shift+Ctrl+Alt+avg"},
        {"Caf\u00E9 cr\u00E8me f\u00EAte", "Caf\u00E9 cr\u00E8me f\u00EAte"},
        {"Cafe\u0301", "Caf\u00E9"},
        {"Te\u030Clo tvrze", "T\u011Blo tvrze"},
        {"Posa\u0301dka", "Pos\u00E1dka"},
        {"Stra\u00DFe", "Stra\u00DFe"},
        {"q\u0301", "q\u0301"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UIFont::fold(in), out) << in;
}

TEST(UIFontFold, TheCzechTextsDrawWithoutQuestionMarks) {
    const std::string texts[] = {"Tělo tvrze",
                                 "Posádka",
                                 "Nezabírá území",
                                 "Ochoz a zázemí",
                                 "Základy",
                                 "došlo jídlo",
                                 "ve výstavbě",
                                 "neobsazena",
                                 "zásobena",
                                 "zásobování zastaveno",
                                 "Jídlo drží rezerva obce"};
    for (Face face : {Face::body, Face::bold, Face::title}) {
        const UIFont f = UIFont::get(face, 20);
        const UIFont::Glyph* question = f.glyph('?');
        for (const std::string& t : texts) {
            const std::string folded = UIFont::fold(t);
            for (std::size_t at = 0; at < folded.size();) {
                const char32_t c = UIText::next(folded, at);
                EXPECT_TRUE(c == '?' || f.glyph(c) != question)
                    << t << " U+" << std::hex << static_cast<int>(c);
            }
        }
        // The em dash and the ellipsis are the faces' own: an em dash is wider than a hyphen.
        EXPECT_NE(f.glyph(0x2014), question);
        EXPECT_NE(f.glyph(0x2026), question);
        EXPECT_GT(f.width("\u2014"), f.width("-"));
        EXPECT_TRUE(UIFont::draws(0x2014) && UIFont::draws(0x2026));
        EXPECT_EQ(f.width(""), 0);
        EXPECT_EQ(f.glyph(0x180), question);
        EXPECT_NE(f.glyph(0xDF), question); // ß has its own glyph now
    }
}

TEST(UIFontFallback, NamesInOtherScriptsDrawTheirOwnLetters) {
    const std::u32string names = U"Ælfrīða Øst 城堡 Привет Ωμέγα さくら カタカナ 한국 ＡＢ";
    for (Face face : {Face::body, Face::bold, Face::title})
        for (int px : {9, 13, 22}) {
            const UIFont f = UIFont::get(face, px);
            const UIFont::Glyph* question = f.glyph('?');
            for (const char32_t c : names) {
                if (c == U' ') continue;
                const UIFont::Glyph* g = f.glyph(c);
                ASSERT_NE(g, nullptr);
                EXPECT_NE(g, question) << "U+" << std::hex << static_cast<int>(c) << " at " << std::dec << px;
                EXPECT_GT(g->ink, 0);
                // Made once: the font and its copies hand out the same glyph.
                const UIFont copy = f;
                EXPECT_EQ(copy.glyph(c), g);
            }
            // An ideograph takes a whole cell, a Cyrillic letter half of one (and a pixel more when heavy).
            const int heavy = face == Face::body ? 0 : 1;
            EXPECT_NEAR(f.glyph(U'城')->adv16, (16 + heavy) * 16 * px / UIFont::fallbackEm, 8);
            EXPECT_NEAR(f.glyph(U'П')->adv16, (8 + heavy) * 16 * px / UIFont::fallbackEm, 8);
            // What the fallback lacks still draws as "?".
            EXPECT_EQ(f.glyph(0x10348), question);
            EXPECT_EQ(f.glyph(0x0E01), question);
        }
    // Drawn, the name differs from as many question marks, on the GPU list and on pixels alike.
    const UIFont f = UIFont::get(Face::body, 13);
    const std::string name = "城堡 Привет", marks = "?? ??????";
    Canvas a = Canvas::recording(400, 40), b = Canvas::recording(400, 40);
    a.text(name, 0, 0, f, 0, 1);
    b.text(marks, 0, 0, f, 0, 1);
    EXPECT_EQ(a.list.count(), b.list.count());
    EXPECT_NE(a.list.floats, b.list.floats);
    std::vector<std::uint32_t> pa(400 * 40, 0), pb(400 * 40, 0);
    Canvas ca(pa, 400, 40), cb(pb, 400, 40);
    ca.text(name, 0, 0, f, 0xFFFFFF, 1);
    cb.text(marks, 0, 0, f, 0xFFFFFF, 1);
    EXPECT_GT(ca.inked, 0);
    EXPECT_NE(pa, pb);
    // A decoded font outside the size cache has no fallback.
    EXPECT_FALSE(UIFont::decode(base64({13, 0, 10, 0, 3, 0})).extra);
}

TEST(UIFontFallback, BitmapsSitOnTheBaselineAndTheHeavyFacesAreWider) {
    const auto light = UIFont::fallback(U'П', false), heavy = UIFont::fallback(U'П', true);
    ASSERT_TRUE(light && heavy);
    EXPECT_EQ(light->adv16, 8 * 16);
    EXPECT_EQ(heavy->adv16, 9 * 16);
    EXPECT_EQ(light->y0 + light->h, 0) << "the letter stands on the baseline";
    EXPECT_EQ(heavy->w, light->w + 1);
    EXPECT_EQ(UIFont::fallback(U'城', false)->adv16, 16 * 16);
    EXPECT_FALSE(UIFont::fallback(U'A', false)) << "the faces' own range is not in the fallback";
    EXPECT_FALSE(UIFont::fallback(0x10348, false));
}

TEST(GlyphRuns, PenRoundingFallbackClippingAndInk) {
    const UIFont f = UIFont::get(Face::body, 13);
    Canvas rec = Canvas::recording(400, 100);
    const int end = rec.text("Hello", 10, 5, f, 0x3B2B21, 1);
    EXPECT_EQ(end, 10 + ((f.advance16("Hello") + 8) >> 4));
    EXPECT_EQ(rec.text("", 7, 5, f, 0, 1), 7);
    int ink = 0;
    for (char ch : std::string("Hello"))
        ink += f.glyph(static_cast<unsigned char>(ch))->ink;
    EXPECT_EQ(rec.inked, ink);
    // The CPU back end counts the same pixels.
    std::vector<std::uint32_t> px(400 * 100, 0);
    Canvas cpu(px, 400, 100);
    cpu.text("Hello", 10, 5, f, 0x3B2B21, 1);
    EXPECT_EQ(cpu.inked, ink);
    // A scalar past the table draws as "?".
    Canvas q = Canvas::recording(400, 100), q2 = Canvas::recording(400, 100);
    q.text("\u0192", 0, 0, f, 0, 1);
    q2.text("?", 0, 0, f, 0, 1);
    EXPECT_EQ(q.list.floats, q2.list.floats);
    // A line the clip band cuts is skipped whole, even where some of its glyphs would fit: no word loses
    // its descenders or some of its letters at a scrolling card's edge.
    Canvas clip = Canvas::recording(400, 100);
    const int by = (f.lineHeight - f.ascent - f.descent) / 2 + f.ascent;
    const auto& H = *f.glyph('H');
    clip.clipY = Canvas::ClipBand{by + H.y0 + 1, 100};
    clip.text("H", 0, 0, f, 0, 1);
    EXPECT_EQ(clip.list.count(), 0u);
    clip.clipY = Canvas::ClipBand{by + H.y0, by + H.y0 + H.h};
    clip.text("Hg", 0, 0, f, 0, 1);
    EXPECT_EQ(clip.list.count(), 0u);
    clip.clipY = Canvas::ClipBand{0, f.lineHeight};
    clip.text("Hg", 0, 0, f, 0, 1);
    EXPECT_EQ(clip.list.count(), 2u);
}

TEST(GlyphRuns, ShadowOffsetsAndCutting) {
    for (const auto& [px, dx, dy] : {std::tuple{13, 0, 1}, std::tuple{28, 1, 2}}) {
        const UIFont f = UIFont::get(Face::body, px);
        Canvas rec = Canvas::recording(400, 100);
        rec.text("I", 20, 10, f, 0xFFFFFF, 1, true);
        const auto r = testing::records(rec.list);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].x() - r[1].x(), static_cast<float>(dx));
        EXPECT_EQ(r[0].y() - r[1].y(), static_cast<float>(dy));
        EXPECT_FLOAT_EQ(r[0].alpha(), static_cast<float>(Canvas::a256(0.45f)) / 256);
    }
    const UIFont f = UIFont::get(Face::body, 13);
    Canvas a = Canvas::recording(400, 100), b = Canvas::recording(400, 100);
    a.text("Stockpile of logs", 0, 0, f, 0, 1, false, 1);
    b.text("\u2026", 0, 0, f, 0, 1);
    EXPECT_EQ(a.list.floats, b.list.floats);
    // A text that fits is drawn whole, its trailing spaces included.
    Canvas c1 = Canvas::recording(400, 100);
    EXPECT_EQ(c1.text("ab  ", 0, 0, f, 0, 1, false, f.width("ab  ")), f.width("ab  "));
    // A cut text loses whole letters, then its spaces, and ends in "…".
    Canvas c2 = Canvas::recording(400, 100), c3 = Canvas::recording(400, 100);
    const int limit = f.width("Tělo\u2026") + 1;
    c2.text("Tělo tvrze", 0, 0, f, 0, 1, false, limit);
    c3.text("Tělo\u2026", 0, 0, f, 0, 1);
    EXPECT_EQ(c2.list.floats, c3.list.floats);
}

} // namespace
} // namespace om
