// The Unicode character properties the name cleaner reads: grapheme-break class, emoji,
// whitespace and control/format flags, looked up from a generated range table.
#pragma once

#include <cstdint>
#include <string_view>

namespace om::UnicodeProperties {

// Grapheme_Cluster_Break values, as stored in the low four bits of a property byte.
enum class GraphemeBreak : std::uint8_t {
    other,
    cr,
    lf,
    control,
    extend,
    zwj,
    regionalIndicator,
    prepend,
    spacingMark,
    l,
    v,
    t,
    lv,
    lvt,
};

inline constexpr std::uint8_t graphemeBreakMask = 0x0F;
inline constexpr std::uint8_t extendedPictographic = 1 << 4;
inline constexpr std::uint8_t whiteSpace = 1 << 5;
inline constexpr std::uint8_t spaceSeparator = 1 << 6;  // general category Zs
inline constexpr std::uint8_t controlOrFormat = 1 << 7; // general category Cc or Cf

// The Unicode version the table was generated from.
extern const std::string_view unicodeVersion;

// The property byte of a code point; 0 (no property, grapheme class other) above U+10FFFF.
std::uint8_t of(char32_t c);

inline GraphemeBreak graphemeBreak(std::uint8_t properties) {
    return static_cast<GraphemeBreak>(properties & graphemeBreakMask);
}

} // namespace om::UnicodeProperties
