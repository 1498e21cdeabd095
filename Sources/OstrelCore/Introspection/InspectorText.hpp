// The inspector's small text tools: texts joined from pieces (texts and whole numbers), numbers
// rounded or written with fixed decimals through constant formats, and lists of goods.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace om::Inspector {

inline void appendPart(std::string& into, std::string_view part) { into.append(part); }
inline void appendPart(std::string& into, char part) { into.push_back(part); }
void appendPart(std::string& into, std::int64_t number);
template <std::integral N>
requires(!std::same_as<N, char> && !std::same_as<N, std::int64_t>) void appendPart(std::string& into,
                                                                                   N number) {
    appendPart(into, static_cast<std::int64_t>(number));
}

// The parts one after another; whole numbers in decimal without grouping.
template <class... Parts>
void catInto(std::string& into, const Parts&... parts) {
    into.clear();
    (appendPart(into, parts), ...);
}
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string text;
    catInto(text, parts...);
    return text;
}

// Rounded to the nearest whole number, halves away from zero.
std::int64_t rounded(double value);
// The number with 0, 1 or 2 decimals ("%.0f", "%.1f", "%.2f").
std::string fixed0(double value);
std::string fixed1(double value);
std::string fixed2(double value);
// "s" unless the count is exactly 1.
inline std::string_view pluralS(std::int64_t count) { return count == 1 ? "" : "s"; }

} // namespace om::Inspector
