// The AI's diplomacy: war on a realm whose soldiers linger on its land, peace once a war has gone
// quiet, and a treaty after a quiet peace, or at once while it trades with the world's realm.
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>

namespace om::RivalBrain {
namespace {

constexpr std::int64_t worldSeat = 0;

bool intruded(const RivalHand& hand) {
    const std::vector<Vec2> seen = hand.visibleEnemySoldiers();
    return std::ranges::any_of(seen, [&](const Vec2& p) { return hand.isOwned(p.tile()); });
}

// A running trade road to the world's realm that is neither closing nor still an offer.
bool tradeTie(const RivalHand& hand) {
    const std::vector<TradeRoute> routes = hand.tradeRoutes();
    return std::ranges::any_of(
        routes, [](const TradeRoute& r) { return !r.stopping && !r.offer && r.partnerRealm == worldSeat; });
}

void atWar(RivalHand& hand, RivalBrainState& memory) {
    const std::int64_t now = hand.tick();
    memory.intrusionSince.reset();
    const std::vector<RivalHand::SoldierInfo> soldiers = hand.soldiers();
    if (intruded(hand) ||
        std::ranges::any_of(soldiers, [](const RivalHand::SoldierInfo& s) { return !s.home; })) {
        memory.quietSince.reset();
        return;
    }
    // Quiet time never counts from before the war began.
    memory.quietSince = std::max(memory.quietSince.value_or(now), hand.relationSinceTick());
    if (now - *memory.quietSince < diplomaticPatience) return;
    if (!hand.makePeace()) memory.quietSince = now;
}

void notAtWar(RivalHand& hand, RivalBrainState& memory, DiploStatus relation) {
    const std::int64_t now = hand.tick();
    if (intruded(hand)) {
        memory.quietSince.reset();
        if (!memory.intrusionSince) memory.intrusionSince = now;
        if (now - *memory.intrusionSince < diplomaticPatience) return;
        if (!hand.declareWar()) memory.intrusionSince.reset();
        return;
    }
    memory.intrusionSince.reset();
    if (!memory.quietSince) memory.quietSince = now;
    if (relation == DiploStatus::treaty) return;
    if (tradeTie(hand) || now - *memory.quietSince >= diplomaticPatience) (void)hand.signTreaty();
}

} // namespace

void diplomacy(RivalHand& hand, RivalBrainState& memory) {
    if (!hand.diplomacyEnabled() || hand.tick() < 2) return;
    const DiploStatus relation = hand.relation();
    if (relation == DiploStatus::war)
        atWar(hand, memory);
    else
        notAtWar(hand, memory, relation);
}

} // namespace om::RivalBrain
