// Stand-in for the AI's military step, kept only until the step itself is written.
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"

namespace om::RivalBrain {

// Not built yet: raids, scouting, defence posting, tower capture and diplomacy.
void military(RivalHand&, RivalBrainState&) {}

} // namespace om::RivalBrain
