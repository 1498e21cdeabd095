// The inspector's small text tools.
#include "OstrelCore/Introspection/InspectorText.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Economy/Goods/GoodCount.hpp"

#include <cmath>
#include <cstdio>

namespace om::Inspector {

void appendPart(std::string& into, std::int64_t number) { Text::appendPiece(into, number); }

std::int64_t rounded(double value) { return static_cast<std::int64_t>(std::round(value)); }

std::string fixed0(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string fixed1(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string goodsList(std::span<const GoodAmount> goods, bool singularForOne) {
    std::string text;
    appendGoodsList(text, goods, singularForOne);
    return text;
}

void appendGoodsList(std::string& into, std::span<const GoodAmount> goods, bool singularForOne) {
    bool first = true;
    for (const GoodAmount& entry : goods) {
        if (!first) into += ", ";
        first = false;
        appendPart(into, entry.count);
        into += ' ';
        AsciiText::appendLowerCase(into, singularForOne && entry.count == 1 ? singular(entry.good)
                                                                            : plural(entry.good));
    }
}

} // namespace om::Inspector
