// The frontier's calls into systems built elsewhere: the AI brain's passes on a realm's slot.
#include "OstrelCore/Rival/Frontier/Frontier.hpp"

#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Frontier {

void aiThink(Simulation& realm, Simulation& enemy) {
    RivalHand hand(realm, enemy);
    RivalBrain::think(hand);
}

void aiEconomyAndTrade(Simulation& realm) {
    RivalHand hand(realm, realm);
    hand.changeMemory([&](RivalBrainState& memory) {
        RivalBrain::economy(hand, memory);
        RivalBrain::trade(hand, memory);
    });
}

void aiEconomy(Simulation& realm, Simulation& enemy) {
    RivalHand hand(realm, enemy);
    hand.changeMemory([&](RivalBrainState& memory) { RivalBrain::economy(hand, memory); });
}

} // namespace om::Frontier
