// Walls: the two kinds of wall, the wall byte kept per tile in the world state, and the report of
// the hall-enclosure test.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

enum class WallKind : std::uint8_t { palisade = 1, stone = 2 };

template <>
struct EnumTraits<WallKind> {
    static constexpr auto names = std::to_array<std::string_view>({"palisade", "stone"});
    static constexpr auto values = std::to_array<std::int64_t>({1, 2});
    static constexpr bool integerRaw = true;
};

// "Palisade" or "Stone Wall".
std::string_view name(WallKind kind);
// Units of the kind's material one wall tile takes.
std::int64_t perTile(WallKind kind);
// The good a wall of the kind is raised from.
Good material(WallKind kind);

// The wall of one tile as its byte tells it: bits 0 to 3 the kind, bit 4 built, bit 5 a built
// palisade ordered up to stone.
struct WallTile {
    static constexpr std::uint8_t builtBit = 16;
    static constexpr std::uint8_t toStoneBit = 32;

    WallKind kind = WallKind::palisade;
    bool built = false;
    bool toStone = false;

    // The wall a byte holds; none unless bits 0 to 3 are 1 or 2. toStone counts only on a built wall.
    static std::optional<WallTile> fromRaw(std::uint8_t raw);
    // The byte of a tile: 0 for no wall, else kind + 16 when built + 32 when ordered up to stone.
    static std::uint8_t encode(const std::optional<WallTile>& tile);

    friend bool operator==(const WallTile&, const WallTile&) = default;
};

// What the hall-enclosure test found: the way a wolf would take from the map's edge to the hall.
struct HallGap {
    std::vector<Tile> path;         // border tile to hall tile, both included; empty when none
    std::int64_t plannedOnPath = 0; // tiles of the path whose wall is only planned
    std::string message;

    bool enclosed() const { return path.empty(); }

    friend bool operator==(const HallGap&, const HallGap&) = default;
};

} // namespace om
