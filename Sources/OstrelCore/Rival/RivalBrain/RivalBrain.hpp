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

} // namespace RivalBrain
} // namespace om
