// TradeSystem: the per-tick operations.
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::TradeSystem {

void update(std::span<Simulation* const>) {}

} // namespace om::TradeSystem
