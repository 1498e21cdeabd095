// The AI's road step: rebuild one jammed trail shorter, or else keep the pavers busy: the level they
// pave up to of their own accord, and one upgrade order for the road that most needs it.
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>

namespace om::RivalBrain {
namespace {

// How far from a working paver a road may lie for it to be upgraded.
constexpr std::int64_t paverReach = 25;
// Stone a quiet road's upgrade leaves in store beyond the chapter's.
constexpr std::int64_t quietStoneKept = 15;

// Road before paved before trail and high road.
int levelRank(RoadLevel level) {
    switch (level) {
    case RoadLevel::road:
        return 0;
    case RoadLevel::paved:
        return 1;
    default:
        return 2;
    }
}

// The road whose upgrade is most needed comes first.
bool needsFirst(const RivalHand::RoadInfo& a, const RivalHand::RoadInfo& b) {
    const bool busyA = a.waiting >= 2;
    const bool busyB = b.waiting >= 2;
    if (busyA != busyB) return busyA;
    if (busyA && a.waiting != b.waiting) return a.waiting > b.waiting;
    if (levelRank(a.level) != levelRank(b.level)) return levelRank(a.level) < levelRank(b.level);
    if (a.traffic != b.traffic) return a.traffic > b.traffic;
    return a.id < b.id;
}

} // namespace

RoadLevel autoPaveLevel(std::int64_t spare, bool highRoads) {
    if (highRoads && spare >= 40) return RoadLevel::highRoad;
    if (spare >= 15) return RoadLevel::paved;
    return RoadLevel::road;
}

void improveRoads(RivalHand& hand) {
    if (hand.rebuildJammedRoad()) return;
    std::vector<Tile> pavers;
    for (const RivalHand::Site& s : hand.sites())
        if (s.type == BuildingType::paver && s.constructed && !s.stopped && hand.isStaffed(s.id))
            pavers.push_back(s.tile);
    if (pavers.empty()) return;

    const std::map<Good, std::int64_t> reserve = chapterReserve(hand);
    const auto kept = reserve.find(Good::stone);
    const std::int64_t keep = kept == reserve.end() ? 0 : kept->second;
    const std::int64_t stone = hand.stored(Good::stone);
    const bool highRoads = EconomyScaling::handsForHighRoads(hand);
    const RoadLevel cap = autoPaveLevel(stone - keep, highRoads);
    if (hand.autoPaveUpTo() != cap) hand.perform(Orders::AutoPave{cap});

    const std::vector<RivalHand::RoadInfo> roads = hand.roads();
    if (std::any_of(roads.begin(), roads.end(), [](const RivalHand::RoadInfo& r) { return r.ordered; }))
        return;
    std::vector<RivalHand::RoadInfo> candidates;
    for (const RivalHand::RoadInfo& r : roads) {
        if (!r.canUpgrade || (r.traffic < 1.0 && r.waiting <= 0)) continue;
        if (r.level == RoadLevel::paved && !highRoads) continue;
        if (stone < r.stone + (r.waiting < 2 ? keep + quietStoneKept : 0)) continue;
        if (std::none_of(pavers.begin(), pavers.end(),
                         [&](const Tile& p) { return p.hexDistance(r.midpoint) <= paverReach; }))
            continue;
        candidates.push_back(r);
    }
    if (candidates.empty()) return;
    std::stable_sort(candidates.begin(), candidates.end(), needsFirst);
    hand.pave(candidates.front().id);
}

} // namespace om::RivalBrain
