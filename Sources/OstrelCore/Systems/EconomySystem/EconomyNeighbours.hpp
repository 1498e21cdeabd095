// Stand-in: the neighbouring rules the economy reads whose own systems are not built yet (the keep's
// demands). Each moves to its own system once that exists.
#pragma once

#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <cstdint>
#include <vector>

namespace om {

struct Building;

namespace EconomyNeighbours {

// Units of meals, and as many of beer or cider, a finished keep keeps in its inputs.
inline constexpr std::int64_t keepMealTarget = 8;
inline constexpr std::int64_t keepBeerTarget = 8;

// Appends the finished keep's meal and drink demands.
void keepRequests(const Simulation& sim, const Building& keep, std::vector<EconomySystem::Request>& into);

} // namespace EconomyNeighbours
} // namespace om
