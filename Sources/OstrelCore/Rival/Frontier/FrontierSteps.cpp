// The frontier's calls into systems built elsewhere: the meetings of realms and the AI brain.
#include "OstrelCore/Rival/Frontier/Frontier.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Frontier {

void aiThink(Simulation&, Simulation&) {
    // Not built yet: RivalBrain.think with a RivalHand on the realm against the enemy.
}

void aiEconomyAndTrade(Simulation&) {
    // Not built yet: RivalBrain.economy then RivalBrain.trade on the realm's memory, itself the enemy.
}

void aiEconomy(Simulation&, Simulation&) {
    // Not built yet: RivalBrain.economy on the realm's memory.
}

} // namespace om::Frontier
