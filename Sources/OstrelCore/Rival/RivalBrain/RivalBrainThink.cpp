// The whole thinking pass of an AI realm: economy, trade and military on the memory read before it.
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

namespace om::RivalBrain {

void think(RivalHand& hand) {
    hand.changeMemory([&](RivalBrainState& memory) {
        economy(hand, memory);
        trade(hand, memory);
        military(hand, memory);
    });
}

} // namespace om::RivalBrain
