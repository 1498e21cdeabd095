// PromiseCard: the words of tomorrow's promise of rations: the state of the promise (given, being kept,
// or how the last one ended) and the forecast whether the stores can feed a promised level. Read only.
#pragma once

#include "OstrelCore/MatchView/SettlementView.hpp"

#include <optional>
#include <string>

namespace om {

class Simulation;

namespace PromiseCard {

// The promise's state, or none without a promise or a recent outcome.
std::optional<std::string> statusText(const Simulation& sim);
// The same state written into `into` (whose storage serves again); false, `into` left alone, for none.
bool statusText(const Simulation& sim, std::string& into);
// Whether the stores can feed a promise of the level until the promised day ends.
std::string forecastText(const Simulation& sim, Rations level);
void forecastText(const Simulation& sim, Rations level, std::string& into);

} // namespace PromiseCard

} // namespace om
