// TradeSystem: trade posts, trade roads and their riders, run over all realms of a match at once.
#pragma once

#include <span>

namespace om {

class Simulation;

namespace TradeSystem {

// Moves every trade rider of the given realms one tick; the world realm comes first.
void update(std::span<Simulation* const> realms);

} // namespace TradeSystem
} // namespace om
