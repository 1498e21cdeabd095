// Rations: how much food the settlers are issued, from none to extra; saved as the integer 0 to 3.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

// Ordered none < half < normal < extra.
enum class Rations : std::uint8_t { none = 0, half = 1, normal = 2, extra = 3 };

template <>
struct EnumTraits<Rations> {
    static constexpr auto names = std::to_array<std::string_view>({"none", "half", "normal", "extra"});
    static constexpr bool integerRaw = true;
};

constexpr std::int64_t rawValue(Rations r) { return enumRawInteger(r); }
// "None", "Half", "Normal", "Extra".
std::string_view name(Rations r);
// Meals one settler eats a minute: 0, 1/30, 1/15 or 1/10.
double mealsPerMinute(Rations r);
// The settler-minutes one meal lasts: 30, 15 or 10; 0 when no food is issued.
std::int64_t minutesPerMeal(Rations r);

} // namespace om
