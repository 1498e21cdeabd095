// The wall kinds' names and materials and the wall byte's encoding.
#include "OstrelCore/World/Walls/Wall.hpp"

namespace om {

std::string_view name(WallKind kind) { return kind == WallKind::stone ? "Stone Wall" : "Palisade"; }

std::int64_t perTile(WallKind kind) { return kind == WallKind::stone ? 2 : 1; }

Good material(WallKind kind) { return kind == WallKind::stone ? Good::stone : Good::log; }

std::optional<WallTile> WallTile::fromRaw(std::uint8_t raw) {
    const std::uint8_t kindBits = raw & 0x0F;
    if (kindBits != 1 && kindBits != 2) return std::nullopt;
    const bool built = (raw & builtBit) != 0;
    return WallTile{static_cast<WallKind>(kindBits), built, built && (raw & toStoneBit) != 0};
}

std::uint8_t WallTile::encode(const std::optional<WallTile>& tile) {
    if (!tile) return 0;
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(tile->kind) + (tile->built ? builtBit : 0) +
                                     (tile->toStone ? toStoneBit : 0));
}

} // namespace om
