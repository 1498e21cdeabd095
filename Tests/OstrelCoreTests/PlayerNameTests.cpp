// The name cleaner: hidden characters, whitespace, the character count, bad UTF-8, and the
// grapheme cluster boundaries it counts by.
#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelCore/Core/Text/GraphemeBreaker.hpp"
#include "OstrelCore/Core/Text/UnicodeProperties.hpp"
#include "OstrelCore/PlayerName.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace om {
namespace {

using PlayerName::clean;

std::string repeat(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

TEST(PlayerNameTest, CleansWhitespaceAndHiddenCharacters) {
    struct Case {
        std::string text;
        std::int64_t maxLength;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {"\aOak\tFern  Moss\n", 20, "Oak Fern Moss"},
        {" \t\n \r\n\t ", 20, std::nullopt},
        {"", 20, std::nullopt},
        {"Oakm Fern", 5, "Oakm"}, // the cut falls just after a word: the blank goes
        {"Oakm Fern", 6, "Oakm F"},
        {"Oak\u200Dmere", 20, "Oakmere"},     // zero-width joiner
        {"\u200E\u202EOak\uFEFF", 20, "Oak"}, // direction marks and a byte-order mark
        {"Oak\x7F"
         "mere\x01",
         20, "Oakmere"}, // delete and a C0 control
        {"Oak\u0085mere\u000Bx\u000Cy", 20,
         "Oak mere x y"}, // next line, vertical tab, form feed separate words
        {"Oak\u00A0\u3000mere\u2028end", 20, "Oak mere end"}, // no-break, ideographic space, line separator
        {"Oak\u200Bmere", 20, "Oakmere"},                     // zero-width space is a format character
        {"\u200D\u2060", 20, std::nullopt},
        {"Oakmere", 0, std::nullopt},
        {"Oakmere", -3, std::nullopt},
        {"Fjǫrð Ærø", 20, "Fjǫrð Ærø"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clean(c.text, c.maxLength), c.expected) << c.text;
}

TEST(PlayerNameTest, CountsUserPerceivedCharacters) {
    // 25 letters each followed by a combining acute accent keep 20 letters with their accents.
    EXPECT_EQ(clean(repeat("e\u0301", 25), 20), repeat("e\u0301", 20));
    EXPECT_EQ(clean(repeat("x", 21), 20), repeat("x", 20));
    EXPECT_EQ(clean(repeat("x", 20), 20), repeat("x", 20));
    // A flag pair and an emoji with a skin tone are one character each.
    const std::string flag = "\U0001F1F3\U0001F1F4";
    const std::string thumb = "\U0001F44D\U0001F3FD";
    EXPECT_EQ(clean(flag + thumb + flag + "ab", 3), flag + thumb + flag);
    // Regional indicators pair up from the left: NO NN O.
    EXPECT_EQ(clean(flag + "\U0001F1F3" + flag, 2), flag + "\U0001F1F3\U0001F1F3");
    // Hangul jamo forming one syllable count as one character.
    EXPECT_EQ(clean("\u1100\u1161\u11A8\u1100\u1161", 1), "\u1100\u1161\u11A8");
    // The joiners of a family emoji are format characters and go before counting.
    EXPECT_EQ(clean("\U0001F468\u200D\U0001F469\u200D\U0001F467", 2), "\U0001F468\U0001F469");
}

TEST(PlayerNameTest, ReplacesBytesThatAreNotUtf8) {
    EXPECT_EQ(clean("Oak\xFFmere", 20), "Oak\uFFFDmere");
    EXPECT_EQ(clean("\xE2\x82", 20), "\uFFFD");                     // a cut-off sequence is one replacement
    EXPECT_EQ(clean("a\xED\xA0\x80z", 20), "a\uFFFD\uFFFD\uFFFDz"); // an encoded surrogate
    EXPECT_EQ(clean("\xC0\xAF", 20), "\uFFFD\uFFFD");               // an overlong form
    EXPECT_EQ(clean("\xF4\x90\x80\x80", 20), "\uFFFD\uFFFD\uFFFD\uFFFD"); // above U+10FFFF
}

TEST(PlayerNameTest, CleaningACleanedTextKeepsIt) {
    const std::vector<std::string> texts{
        "  Oak \t mere  ",
        "x\n\u0301b c", // a combining mark that starts a word
        "\u0D4E Oak",   // a prepended letter before a blank
        "ab \u0301cd efg hij",
        repeat("\U0001F1F3", 7) + " q",
        repeat("word ", 12),
        "\xF0\x9F\x98 broken \xE2",
        "e\u0301 \u0308\u0308 \u200D\u2764",
    };
    for (const std::int64_t maxLength : {1, 2, 3, 4, 5, 20, 4000}) {
        for (const std::string& text : texts) {
            const std::optional<std::string> once = clean(text, maxLength);
            if (!once) continue;
            EXPECT_EQ(clean(*once, maxLength), once) << text << " / " << maxLength;
        }
    }
}

// Random texts from awkward fragments: a cleaned text has no outer or double blanks, no tab, at most
// maxLength characters, and cleans to itself.
TEST(PlayerNameTest, CleanedTextsAreStableAndBounded) {
    const std::vector<std::string> fragments{
        "a",          "Z",          " ",          "  ",     "\t",     "\n",      "\r\n",   "\u0085",
        "\u00A0",     "\u3000",     "\u0301",     "\u0308", "\u200D", "\u200B",  "\uFEFF", "\x7F",
        "\x01",       "\u0D4E",     "\u0600",     "\u0903", "\u1100", "\u1161",  "\u11A8", "\uAC00",
        "\U0001F1F3", "\U0001F600", "\U0001F3FD", "\u00E9", "\xFF",   "\xE2\x82"};
    SplitMix64 random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::int64_t length = random.nextInt(12);
        for (std::int64_t i = 0; i < length; ++i)
            text += fragments[static_cast<std::size_t>(
                random.nextInt(static_cast<std::int64_t>(fragments.size())))];
        const std::int64_t maxLength = 1 + random.nextInt(6);
        const std::optional<std::string> once = clean(text, maxLength);
        if (!once) continue;
        EXPECT_EQ(clean(*once, maxLength), once) << text;
        EXPECT_NE(once->front(), ' ') << text;
        EXPECT_NE(once->back(), ' ') << text;
        EXPECT_EQ(once->find("  "), std::string::npos) << text;
        EXPECT_EQ(once->find('\t'), std::string::npos) << text;
        std::u32string scalars;
        for (std::size_t i = 0; i < once->size();) { // the output is valid UTF-8
            const auto b = static_cast<unsigned char>((*once)[i]);
            const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t c = n == 1 ? b : b & (0x7F >> n);
            for (std::size_t k = 1; k < n; ++k)
                c = (c << 6) | ((*once)[i + k] & 0x3F);
            scalars.push_back(c);
            i += n;
        }
        EXPECT_EQ(graphemePrefixLength(scalars, static_cast<std::size_t>(maxLength)), scalars.size()) << text;
    }
}

TEST(PlayerNameTest, TablesCarryTheCharacterProperties) {
    using namespace UnicodeProperties;
    EXPECT_EQ(unicodeVersion, "15.0.0");
    EXPECT_EQ(of(U'\t'), whiteSpace | controlOrFormat | std::uint8_t(GraphemeBreak::control));
    EXPECT_EQ(of(U' '), whiteSpace | spaceSeparator);
    EXPECT_EQ(of(U'\u00AD'), controlOrFormat | std::uint8_t(GraphemeBreak::control)); // soft hyphen
    EXPECT_EQ(of(U'\u200D'), controlOrFormat | std::uint8_t(GraphemeBreak::zwj));
    EXPECT_EQ(of(U'\U0001F600'), extendedPictographic);
    EXPECT_EQ(of(U'\U000E0001'), controlOrFormat | std::uint8_t(GraphemeBreak::control)); // language tag
    EXPECT_EQ(of(U'\U000E0020'), controlOrFormat | std::uint8_t(GraphemeBreak::extend));  // tag space
    EXPECT_EQ(of(U'\uAC00'), std::uint8_t(GraphemeBreak::lv));
    EXPECT_EQ(of(U'\uAC01'), std::uint8_t(GraphemeBreak::lvt));
    EXPECT_EQ(of(U'A'), 0);
    EXPECT_EQ(of(U'\U0010FFFF'), 0);
    EXPECT_EQ(of(char32_t{0x110000}), 0);
}

const std::vector<std::vector<std::vector<char32_t>>> graphemeBreakCases{
#include "Core/GraphemeBreakCases.inc"
};

TEST(PlayerNameTest, GraphemeBoundariesFollowTheUnicodeTestFile) {
    ASSERT_GT(graphemeBreakCases.size(), 600u);
    for (std::size_t n = 0; n < graphemeBreakCases.size(); ++n) {
        const auto& clusters = graphemeBreakCases[n];
        std::u32string text;
        std::vector<bool> expected;
        for (const auto& cluster : clusters) {
            for (std::size_t i = 0; i < cluster.size(); ++i) {
                text.push_back(cluster[i]);
                expected.push_back(i == 0);
            }
        }
        GraphemeBreaker breaker;
        std::vector<bool> actual;
        for (const char32_t c : text)
            actual.push_back(breaker.startsCluster(c));
        EXPECT_EQ(actual, expected) << "case " << n;
        EXPECT_EQ(graphemePrefixLength(text, 1), clusters.front().size()) << "case " << n;
        EXPECT_EQ(graphemePrefixLength(text, clusters.size()), text.size()) << "case " << n;
    }
}

} // namespace
} // namespace om
