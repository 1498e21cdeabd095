// The seat rules of a co-op match: rules that seat two humans, and saved worlds that can be played on.
#pragma once

#include "OstrelCore/GameRules.hpp"

#include <string>

namespace om {
class Simulation;
}

namespace om::HostJoin {

// Throws Failure::badSeats unless factions 0 and 1 exist and are human; then GameRules::validate.
void checkSeats(const GameRules& rules);
// Whether a loaded world can be played as a shared match again: it is marked as one, its two seats
// differ, have realms and neither realm is played by the AI.
bool canResume(Simulation& world);
// The display name of a saved shared match: "Shared match: North and A player".
std::string matchSaveName(const GameRules& rules);
// The text shown when a match ends with `error`, with the name it was saved under when it was.
std::string endNotice(const std::exception& error, const std::optional<std::string>& saved);

} // namespace om::HostJoin
