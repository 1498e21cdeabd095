// Waterways: the skiffs a shipwright's yard builds and the waterways they row goods along.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <span>

namespace om {

class Simulation;

namespace Waterways {

inline constexpr std::int64_t planksPerSkiff = 2;
// Skiffs one yard builds at most.
inline constexpr std::int64_t perYard = 6;

// The skiffs the realm has built.
std::int64_t skiffs(const Simulation& sim);
// The skiffs being rowed: the carriers of every waterway.
std::int64_t inUse(const Simulation& sim);
// Skiffs left for a new waterway; may be 0 or negative.
std::int64_t freeSkiffs(const Simulation& sim);
// The finished shipwright's yards.
std::int64_t yards(const Simulation& sim);
// Some tile of the list has open or deep water within its 5 × 5 block.
bool isByWater(const Simulation& sim, std::span<const Tile> tiles);

} // namespace Waterways
} // namespace om
