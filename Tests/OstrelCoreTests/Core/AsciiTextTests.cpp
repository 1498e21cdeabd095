// The ASCII case helpers: only A–Z and a–z change, every other byte (UTF-8 included) passes through.
#include "OstrelCore/Core/Text/AsciiText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

TEST(AsciiText, LowerCaseChangesOnlyAsciiCapitals) {
    const struct {
        std::string text;
        std::string lower;
    } cases[] = {
        {"", ""},
        {"Iron Ore", "iron ore"},
        {"AZ az", "az az"},
        {"@[`{", "@[`{"}, // the bytes just outside A–Z and a–z
        {"Walkway & Fittings #12", "walkway & fittings #12"},
        {"\xC3\x89TAIN \xE2\x80\x94 Keep", "\xC3\x89tain \xE2\x80\x94 keep"}, // "ÉTAIN — Keep"
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsciiText::lowerCase(c.text), c.lower) << c.text;
}

TEST(AsciiText, CapitalFirstRaisesOnlyALeadingSmallLetter) {
    const struct {
        std::string text;
        std::string capital;
    } cases[] = {
        {"", ""},
        {"a", "A"},
        {"no road to the flag", "No road to the flag"},
        {"z", "Z"},
        {"Already", "Already"},
        {"`{", "`{"},
        {" lead", " lead"},
        {"\xC3\xA9tain", "\xC3\xA9tain"}, // "étain": not ASCII, unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsciiText::capitalFirst(c.text), c.capital) << c.text;
}

} // namespace
} // namespace om
