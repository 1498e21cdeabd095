// BrainMilitary: the AI's military step (raids, scouting, defence posting, tower capture) and the
// diplomacy decisions it ends with.
#pragma once

#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"

namespace om {

class RivalHand;

namespace RivalBrain {

// One military step of a thinking pass, ending with the diplomacy decisions.
void military(RivalHand& hand, RivalBrainState& memory);

} // namespace RivalBrain
} // namespace om
