// TradeSystem: the per-tick operations. Not built yet: they do nothing today.
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::TradeSystem {

void update(std::span<Simulation* const>) {
    // Not built yet: no rider moves and no trade is made; trade roads stay as they were loaded.
}

} // namespace om::TradeSystem
