// Recruiting: what each barracks trains and hires, and one promotion a pass while coin allows.
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Systems/Combat/Combat.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace om::RivalBrain {

namespace {

std::int64_t kindOrder(Profession kind) {
    return std::find(Barracks::kinds.begin(), Barracks::kinds.end(), kind) - Barracks::kinds.begin();
}

void promoteOne(RivalHand& hand) {
    std::vector<RivalHand::SoldierInfo> soldiers = hand.soldiers();
    std::int64_t keep = hand.hiredCoinReserve();
    const bool guard = std::any_of(soldiers.begin(), soldiers.end(), [](const RivalHand::SoldierInfo& s) {
        return s.kind == Profession::ostrelguard;
    });
    if (keep < 2 && !guard) keep = 2;
    std::sort(soldiers.begin(), soldiers.end(),
              [](const RivalHand::SoldierInfo& a, const RivalHand::SoldierInfo& b) {
                  return a.rank != b.rank ? a.rank < b.rank : a.id < b.id;
              });
    for (const RivalHand::SoldierInfo& s : soldiers) {
        if (s.moving || !s.home || s.rank >= 2) continue;
        if (Combat::upgradeCost(s.rank + 1) + keep > hand.barracksCoins()) continue;
        if (hand.promote(s.id)) return;
    }
}

} // namespace

void recruit(RivalHand& hand) {
    static constexpr std::array<Profession, 1> archers{Profession::archer};
    const std::span<const Profession> kinds =
        hand.count(BuildingType::weaponsmith) > 0 || !hand.soldiers().empty()
            ? std::span<const Profession>(Barracks::kinds)
            : std::span<const Profession>(archers);
    for (const RivalHand::Site& b : hand.sites()) {
        if (b.type != BuildingType::barracks || !b.constructed) continue;
        hand.train(b.id, kinds);
        std::map<Profession, std::int64_t> counts;
        for (const RivalHand::SoldierInfo& s : hand.soldiers())
            ++counts[s.kind];
        std::vector<Profession> ready;
        std::copy_if(kinds.begin(), kinds.end(), std::back_inserter(ready),
                     [&](Profession kind) { return hand.kitReady(b.id, kind); });
        std::stable_sort(ready.begin(), ready.end(), [&](Profession a, Profession c) {
            if (counts[a] != counts[c]) return counts[a] < counts[c];
            if (a == Profession::ostrelguard || c == Profession::ostrelguard)
                return a == Profession::ostrelguard && c != a;
            return kindOrder(a) < kindOrder(c);
        });
        if (!ready.empty()) hand.hire(b.id, ready.front());
    }
    promoteOne(hand);
}

} // namespace om::RivalBrain
