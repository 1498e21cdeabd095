#include "OstrelGame/UI/Kit/Text/UIFont.hpp"
#include "OstrelGame/UI/Kit/Text/UIText.hpp"

#include <algorithm>
#include <array>

namespace om {

namespace {

struct Composition {
    char32_t base, mark, letter;
};

constexpr Composition compositions[] = {
#include "OstrelGame/UI/Kit/Text/UIFontCompositions.inc"
};

struct FoldRow {
    char32_t from;
    std::string_view to;
};

// Characters the faces lack, and what is drawn for them; the first matching row wins.
constexpr FoldRow rows[] = {
    {0x2013, "-"},      {0x2212, "-"},     {0x00B7, "\u00B7"}, {0x2022, "\u00B7"},
    {0x2019, "'"},      {0x2018, "'"},     {0x201C, "\""},     {0x201D, "\""},
    {0x00D7, "x"},      {0x2192, "->"},    {0x2190, "<-"},     {0x21C4, "<->"},
    {0x21E7, "Shift+"}, {0x2318, "Ctrl+"}, {0x2325, "Alt+"},   {0x2300, "avg"},
};

char32_t composed(char32_t base, char32_t mark) {
    const auto found =
        std::lower_bound(std::begin(compositions), std::end(compositions), Composition{base, mark, 0},
                         [](const Composition& a, const Composition& b) {
                             return a.base != b.base ? a.base < b.base : a.mark < b.mark;
                         });
    return found != std::end(compositions) && found->base == base && found->mark == mark ? found->letter : 0;
}

} // namespace

void UIFont::fold(std::string_view s, std::string& into) {
    into.clear();
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        into.assign(s);
        return;
    }
    for (std::size_t at = 0; at < s.size();) {
        char32_t c = UIText::next(s, at);
        // A letter followed by a combining mark becomes the face's own letter where one exists.
        if (at < s.size()) {
            std::size_t after = at;
            const char32_t mark = UIText::next(s, after);
            if (mark >= 0x300 && mark <= 0x36F)
                if (const char32_t letter = composed(c, mark)) {
                    UIText::append(into, letter);
                    at = after;
                    continue;
                }
        }
        const auto row =
            std::find_if(std::begin(rows), std::end(rows), [c](const FoldRow& r) { return r.from == c; });
        if (row != std::end(rows))
            into += row->to;
        else
            UIText::append(into, c);
    }
}

std::string UIFont::fold(std::string_view s) {
    std::string out;
    fold(s, out);
    return out;
}

} // namespace om
