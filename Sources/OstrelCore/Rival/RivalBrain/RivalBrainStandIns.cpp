// Stand-ins for the thinking pass, kept only until the economy and trade steps are written.
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"

#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

namespace om::RivalBrain {

void think(RivalHand& hand) {
    hand.changeMemory([&](RivalBrainState& memory) {
        economy(hand, memory);
        trade(hand, memory);
        military(hand, memory);
    });
}

// Not built yet: the economy step.
void economy(RivalHand&, RivalBrainState&) {}
// Not built yet: the trade decisions.
void trade(RivalHand&, RivalBrainState&) {}
// Not built yet: the upkeep, improvement, recruiting and hand-freeing steps.
void replaceExhaustedWorkplaces(RivalHand&, RivalBrainState&, Tile) {}
void clearWaste(RivalHand&) {}
void balanceStaples(RivalHand&, const std::vector<std::int64_t>&) {}
void improveSettlement(RivalHand&, RivalBrainState&, Tile) {}
void recruit(RivalHand&) {}
void freeAHand(RivalHand&, RivalBrainState&) {}

} // namespace om::RivalBrain
