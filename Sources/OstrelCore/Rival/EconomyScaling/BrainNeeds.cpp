// The brain operations the economy scaling calls: those fixed by their contract, and stand-ins for the
// ones the AI brain will bring.
#include "OstrelCore/Rival/EconomyScaling/BrainNeeds.hpp"

#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::BrainNeeds {

bool retrying(const RivalHand& hand, const RivalBrainState& memory, BuildingType type) {
    const auto found = memory.retryAfter.find(std::string(caseName(type)));
    return found != memory.retryAfter.end() && hand.tick() < found->second;
}

void retryLater(const RivalHand& hand, RivalBrainState& memory, BuildingType type) {
    memory.retryAfter[std::string(caseName(type))] = hand.tick() + retryTicks;
}

std::int64_t openSiteLimit(const RivalHand& hand) {
    const std::optional<double> food = hand.foodMinutesLeft();
    return hand.idleSettlers() >= 4 && (!food || *food > 5.0) ? 4 : 3;
}

// Stand-in until the AI brain's own rule: the type's chapter is open.
bool canBuild(const RivalHand& hand, BuildingType type) { return hand.isUnlocked(type); }

// Not built yet: the brain's bread watch; no shortage is reported until it exists.
bool breadShort(const RivalHand&) { return false; }

// Not built yet: the brain's farms and fisheries; nothing is placed until it exists.
bool buildFood(RivalHand&, RivalBrainState&, Tile) { return false; }

// Stand-in until the brain's own mine placing: the site finder on each seam in turn.
bool buildMine(RivalHand& hand, BuildingType type, const std::vector<Tile>& seams) {
    for (const Tile seam : seams)
        if (hand.build(type, seam, 0, 0, nullptr, 3.0)) return true;
    return false;
}

// Stand-in until the brain's own site choice: the hall, when the planner finds room near it.
std::optional<Tile> site(RivalHand& hand, BuildingType type, Tile hall) {
    if (!AutoPlanner::findSite(hand.sim, type, hall, 3, 10)) return std::nullopt;
    return hall;
}

// Stand-in until the brain's own survey: the nearest rock ground to survey, past the skipped tiles.
void survey(RivalHand& hand, RivalBrainState& memory, Tile near, std::int64_t radius, bool ownedOnly) {
    const std::vector<Tile> skip = memory.surveySkip.value_or(std::vector<Tile>{});
    if (const auto rock = hand.unsurveyedRock(near, radius, ownedOnly, skip)) hand.sendGeologist(*rock);
}

// Not built yet: the brain's saving for the next chapter; nothing is kept back until it exists.
std::map<Good, std::int64_t> chapterReserve(const RivalHand&) { return {}; }

} // namespace om::BrainNeeds
