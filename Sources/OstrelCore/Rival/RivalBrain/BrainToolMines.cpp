// The coal mine an armed realm's tools wait on, dug before the build plan's growth reaches it: the burner's
// logs are the woodcutters', the woodcutters wait for the axes the coal would forge, and the iron ore piles
// up at a smelter with no coal. It asks for its cost in store but keeps no plank reserve back (the planks
// run short exactly while the axes and scythes wait on its coal), and the economy step orders it right
// after the timber, before homes and other sites take the pass's budget.
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>

namespace om::RivalBrain {

namespace {

// The coal mine is dug only while the store holds less coal than this,
constexpr std::int64_t coalMineBelowCoal = 2;
// and at least this much iron ore waits for it (where the ore's storage is throttled).
constexpr std::int64_t coalMineFromOre = 6;

} // namespace

bool digCoalForTools(RivalHand& hand, RivalBrainState& memory, Tile hall) {
    constexpr BuildingType type = BuildingType::coalMine;
    if (hand.soldiers().empty() || memory.toolsMothballed.value_or(false) || hand.count(type) > 0 ||
        hand.stored(Good::coal) >= coalMineBelowCoal || hand.stored(Good::ironOre) < coalMineFromOre ||
        !hand.isUnlocked(type) || retrying(type, hand, memory) ||
        !hasFinished(hand.sites(), BuildingType::smelter) || !canBuild(type, hand) ||
        toolsWanted(hand).empty())
        return false;
    std::vector<Tile> seams = hand.knownDeposits(DepositKind::coal, hall, 30);
    std::erase_if(seams, [&](Tile t) { return !hand.isOwned(t); });
    if (seams.empty()) return false;
    if (buildMine(type, seams, hand)) return true;
    retryLater(type, hand, memory);
    return false;
}

} // namespace om::RivalBrain
