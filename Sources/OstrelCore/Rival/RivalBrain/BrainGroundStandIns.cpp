// Stand-ins for the AI's ground steps, kept only until the steps themselves are written.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::RivalBrain {

// Not built yet: the AI's own site choice; the hall, when the planner finds room near it.
std::optional<Tile> site(BuildingType type, RivalHand& hand, Tile hall) {
    if (!AutoPlanner::findSite(hand.sim, type, hall, 3, 10)) return std::nullopt;
    return hall;
}

// Not built yet: the AI's farms and fisheries; nothing is placed.
bool buildFood(RivalHand&, RivalBrainState&, Tile) { return false; }

// Not built yet: the AI's towers; nothing is placed.
bool buildTower(RivalHand&, RivalBrainState&, std::optional<Tile>, bool) { return false; }

// Not built yet: the AI's own survey; the nearest rock ground to survey, past the skipped tiles.
void survey(RivalHand& hand, RivalBrainState& memory, Tile near, std::int64_t radius, bool ownedOnly) {
    const std::vector<Tile> skip = memory.surveySkip.value_or(std::vector<Tile>{});
    if (const auto rock = hand.unsurveyedRock(near, radius, ownedOnly, skip)) hand.sendGeologist(*rock);
}

// Not built yet: the AI's own mine placing; the site finder on each seam in turn.
bool buildMine(BuildingType type, const std::vector<Tile>& seams, RivalHand& hand) {
    for (const Tile seam : seams)
        if (hand.build(type, seam, 0, 0, nullptr, 3.0)) return true;
    return false;
}

// Not built yet: the AI's road improvement.
void improveRoads(RivalHand&) {}
// Not built yet: the AI's growth beyond the plan.
bool expand(RivalHand&, RivalBrainState&, Tile) { return false; }
// Not built yet: the AI's growth while saving for a chapter.
bool growWhileSaving(RivalHand&, RivalBrainState&, Tile) { return false; }
// Not built yet: the AI's core walls.
void planCoreWalls(RivalHand&, RivalBrainState&) {}
bool wallsWarranted(const RivalHand&) { return false; }

} // namespace om::RivalBrain
