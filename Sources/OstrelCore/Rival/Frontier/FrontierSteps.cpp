// The frontier's calls into systems built elsewhere: the meetings of realms and the AI brain.
#include "OstrelCore/Rival/Frontier/Frontier.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::Frontier {

void resolveContacts(Simulation&, std::int64_t) {
    // Not built yet: Frontier.contact of the world against the spoke's realm, when that realm is
    // AI-played or a human opponent, the two seats are not teammates, the match is open and the world
    // keeps a record against it.
}

void resolveSeatFrontContacts(Simulation&) {
    // Not built yet: for each human-played spoke against each AI-played spoke that is not its teammate,
    // the contact of the two seats stored in the world's seat fronts.
}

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
