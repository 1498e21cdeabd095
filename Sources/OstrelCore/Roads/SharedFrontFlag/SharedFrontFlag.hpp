// Shared front flags: which building types let small neighbours share the flag in front of their
// doors, and the steps along a building's front.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"

#include <array>
#include <cstdint>

namespace om {

// Whether buildings of the type take part in sharing front flags, as joiner and as owner: all but
// the hall, the watchtower, the mines, the keep and the trade post.
constexpr bool sharesFrontFlag(BuildingType type) {
    return type != BuildingType::ostrelHall && type != BuildingType::watchtower && !isMine(type) &&
           type != BuildingType::ostrelwardKeep && type != BuildingType::tradePost;
}

// The two steps along the front of a building facing this way: two turns one way, then two the other.
inline std::array<Tile, 2> alongFront(Facing facing) {
    const std::int64_t raw = rawValue(facing);
    return {step(static_cast<Facing>((raw + 2) % 6)), step(static_cast<Facing>((raw + 4) % 6))};
}

} // namespace om
