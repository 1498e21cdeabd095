// Stand-in: the neighbouring rules the economy reads whose own systems are not built yet (the trade
// posts' demands, the trade reserve). Each moves to its own
// system once that exists.
#pragma once

#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <cstdint>
#include <vector>

namespace om {

struct Building;

namespace EconomyNeighbours {

// Units of the good it sends a finished trade post holds in its inputs.
inline constexpr std::int64_t tradeSupplyCap = 6;

// Appends a finished trade post's demand for the good it sends, within what the stores may spare.
void tradeRequests(const Simulation& sim, const Building& post, std::vector<EconomySystem::Request>& into);
// Items of the good the trade post may still send, given the reserve held back for it; never below 0.
std::int64_t tradeExportable(const Simulation& sim, const Building& post, Good good);

} // namespace EconomyNeighbours
} // namespace om
