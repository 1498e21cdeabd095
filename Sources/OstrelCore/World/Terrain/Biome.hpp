// Biome: the kind of ground of a tile, saved as its raw integer, with its display name and the
// water, building and walking predicates.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class Biome : std::uint8_t { deepWater, water, shore, meadow, forest, rocky, mountain };

template <>
struct EnumTraits<Biome> {
    static constexpr auto names = std::to_array<std::string_view>(
        {"deepWater", "water", "shore", "meadow", "forest", "rocky", "mountain"});
    static constexpr bool integerRaw = true;
};

// The display name, "Forest floor" for forest.
std::string_view name(Biome b);

constexpr bool isWater(Biome b) { return static_cast<std::uint8_t>(b) < 2; }
// Shore, meadow, forest and rocky ground.
constexpr bool isBuildable(Biome b) {
    const auto raw = static_cast<std::uint8_t>(b);
    return raw >= 2 && raw <= 5;
}
// The same set as isBuildable.
constexpr bool isWalkable(Biome b) { return isBuildable(b); }

} // namespace om
