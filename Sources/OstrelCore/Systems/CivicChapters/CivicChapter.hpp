// CivicChapter: the three chapters of a settlement's growth, each opening more building types;
// saved as the integer 0 to 2.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class CivicChapter : std::uint8_t { homestead = 0, crafts = 1, community = 2 };

template <>
struct EnumTraits<CivicChapter> {
    static constexpr auto names = std::to_array<std::string_view>({"homestead", "crafts", "community"});
    static constexpr bool integerRaw = true;
};

} // namespace om
