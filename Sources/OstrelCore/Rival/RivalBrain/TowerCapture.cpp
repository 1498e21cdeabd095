// Tower capture: while a raid party is out, up to two of its archers try to take a known enemy lookout
// tower; those that hold it leave the party.
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Workers/Profession.hpp"

#include <algorithm>

namespace om::RivalBrain {

void takeTower(RivalHand& hand, RivalBrainState& memory) {
    if (hand.atPeace()) return;
    for (const auto& [tower, tile] : hand.knownEnemyTowers()) {
        // A tower already held (by this realm's archers or another's) is not taken again.
        if (!hand.enemyTowerHoldsHall(tower) || hand.occupyBlocker(tower)) continue;
        std::vector<std::int64_t> sent;
        for (const RivalHand::SoldierInfo& s : hand.soldiers()) {
            if (sent.size() == towerHolders) break;
            const bool member = std::ranges::find(memory.party, s.id) != memory.party.end();
            if (member && isRanged(s.kind) && !s.thirsty && !s.held) sent.push_back(s.id);
        }
        if (sent.empty()) continue;
        hand.perform(Orders::OccupyTower{sent, hand.enemySeat, tower});
        std::erase_if(sent, [&](std::int64_t id) { return !hand.isHolding(id); });
        if (sent.empty()) continue;
        std::erase_if(memory.party,
                      [&](std::int64_t id) { return std::ranges::find(sent, id) != sent.end(); });
        memory.status = "Holding a captured tower";
        return;
    }
}

} // namespace om::RivalBrain
