// Stand-ins for the neighbouring rules the economy reads whose own systems are not written yet: the
// keep's and the trade posts' demands, the trade reserve and the barracks' input caps. Each moves to
// its own system once that exists.
#pragma once

#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <cstdint>
#include <vector>

namespace om {

struct Building;

namespace EconomyNeighbours {

// Appends the finished keep's meal and drink demands.
void keepRequests(const Simulation& sim, const Building& keep, std::vector<EconomySystem::Request>& into);
// Appends a finished trade post's demand for the good it sends, within what the stores may spare.
void tradeRequests(const Simulation& sim, const Building& post, std::vector<EconomySystem::Request>& into);
// Items of the good the trade post may still send, given the reserve held back for it; never below 0.
std::int64_t tradeExportable(const Simulation& sim, const Building& post, Good good);
// Items of the good a barracks takes into its inputs.
std::int64_t barracksInputCap(const Simulation& sim, const Building& barracks, Good good);

} // namespace EconomyNeighbours
} // namespace om
