// TradeSystem: trade posts, trade roads and their riders, run over all realms of a match at once.
// Not built yet: the records (TradeState, TradeRoute) are saved and loaded, but nothing moves them.
#pragma once

#include <span>

namespace om {

class Simulation;

namespace TradeSystem {

// Not built yet: will move every trade rider of the given realms one tick, the world realm first;
// does nothing today.
void update(std::span<Simulation* const> realms);

} // namespace TradeSystem
} // namespace om
