// Contact: two realms of a match meet every 10 ticks: their soldiers are gathered, the first sighting
// is noted, and while the two are at war and their match is open they fight, raid and besiege; held
// towers go back, raiders in the land are counted and the news is written into the front's record.
#pragma once

#include "OstrelCore/Systems/Conflict/Fighter.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace om {

struct FrontierState;

namespace Frontier {

// Appends the fighters of a realm (its soldiers in id order, none walking home) as the given side.
void gatherFighters(const Simulation& sim, std::int64_t side, std::vector<Fighter>& into);
// " to the east", " to the west", " to the south" or " to the north": where the hall of `to` lies from
// the hall of `from`; empty when either has no hall.
std::string direction(const Simulation& to, const Simulation& from);
// Notes the first sighting of B's land by A (and of A's by B, mirrored) on a world tick divisible by 100.
void noteFirstSighting(const Simulation& a, const Simulation& b, const std::vector<const Simulation*>& thirds,
                       FrontierState& fs, std::int64_t worldTick);
// One meeting of the front's two realms; the record comes back updated for its keeper to store.
FrontierState contact(const Front& front, FrontierState record);
// The world against its rival k, into the world's record against k.
void contact(Simulation& world, std::int64_t k);
// The world's meeting with rival k right after k stepped, on contact ticks: when k is AI-played or a
// person's opponent, not the world's teammate, and the world's match is open.
void meetAfterStep(Simulation& world, std::int64_t k);
// In a co-op match, on contact ticks: every human seat meets every AI seat that is not its teammate.
void meetSeatFronts(Simulation& world);
// On contact ticks: two AI seats that are not teammates meet when either acts against the other (its
// raids go there), the lower seat as side A; the front lives among the seat fronts under the lower
// seat's key.
void meetRivalFronts(Simulation& world);

} // namespace Frontier
} // namespace om
