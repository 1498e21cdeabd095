// MapSize: the three sizes of the square valley a match is played on, saved as their side in
// tiles, and the smallest size a number of realms needs.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class MapSize : std::int64_t { standard = 128, large = 192, huge = 256 };

template <>
struct EnumTraits<MapSize> {
    static constexpr auto names = std::to_array<std::string_view>({"standard", "large", "huge"});
    static constexpr auto values = std::to_array<std::int64_t>({128, 192, 256});
    static constexpr bool integerRaw = true;
};

// Tiles per side of the square map.
constexpr std::int64_t tiles(MapSize size) { return static_cast<std::int64_t>(size); }
// The display name, "Huge" for huge.
std::string_view name(MapSize size);

namespace MapSizes {
// The smallest map for a number of realm seats: standard up to 2, large for 3 or 4, huge from 5.
MapSize minimum(std::int64_t factions);
} // namespace MapSizes

} // namespace om
