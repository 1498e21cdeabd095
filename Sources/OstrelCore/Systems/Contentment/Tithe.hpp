// Tithe: the gold the hall takes from (or, as gifts, gives to) the settlers; saved as the
// integer −1 (gifts) to 3 (heavy).
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class Tithe : std::int8_t { gifts = -1, none = 0, light = 1, fair = 2, heavy = 3 };

template <>
struct EnumTraits<Tithe> {
    static constexpr auto names =
        std::to_array<std::string_view>({"gifts", "none", "light", "fair", "heavy"});
    static constexpr std::array<std::int64_t, 5> values{-1, 0, 1, 2, 3};
    static constexpr bool integerRaw = true;
};

constexpr std::int64_t rawValue(Tithe t) { return enumRawInteger(t); }
// The label of the level: "Gifts", "No tithe", "Light", "Fair", "Heavy".
std::string_view name(Tithe t);

} // namespace om
