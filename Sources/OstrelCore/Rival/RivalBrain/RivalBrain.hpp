// RivalBrain: one thinking pass of an AI realm, acting only through its hand: the economy step (upkeep,
// food, roads, tools, homes, staples, the build plan), trade decisions, then the military step.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace om {

class RivalHand;

namespace RivalBrain {

// Reads the memory, runs economy, trade and military, writes the memory back.
void think(RivalHand& hand);
void economy(RivalHand& hand, RivalBrainState& memory);
void trade(RivalHand& hand, RivalBrainState& memory);

// Upkeep of workplaces.
void replaceExhaustedWorkplaces(RivalHand& hand, RivalBrainState& memory, Tile hall);
void clearWaste(RivalHand& hand);
void balanceStaples(RivalHand& hand, std::span<const std::int64_t> skip);
// At most one upgrade or new building, then the core walls.
void improveSettlement(RivalHand& hand, RivalBrainState& memory, Tile hall);
void recruit(RivalHand& hand);
// At most one demolition to free a settler for the muster, except when the tool chain comes down.
void freeAHand(RivalHand& hand, RivalBrainState& memory);
// At the population cap with no settler idle, no hand is ever freed by the realm's own course: goods for
// a home that wait at a flag for a road without a carrier never move, and a home's site that no goods
// reach (they time out at jammed flags and go back and forth) keeps the realm at its cap for good. Each
// time such goods have waited another `homeRoadPatience`, or such a site has stood without any goods
// another `homeSitePatience`, `freeAHand` pulls a building down; true when it was called.
bool freeAHandForHomes(RivalHand& hand, RivalBrainState& memory);
inline constexpr std::int64_t homeRoadPatience = 3600;
inline constexpr std::int64_t homeSitePatience = 14400;

} // namespace RivalBrain
} // namespace om
