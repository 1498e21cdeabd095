// The AI's core wall: once a settled realm is at rest and fed, a mason's lodge within reach of a ring
// round the hall, and then a stone wall on every free tile of that ring in one plan.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>
#include <array>

namespace om::RivalBrain {
namespace {

// The works that must stand and run before a realm walls its core.
constexpr std::array<BuildingType, 3> basicWorks{BuildingType::sawmill, BuildingType::quarry,
                                                 BuildingType::bakery};

std::int64_t stoneIn(const std::vector<GoodAmount>& lines) {
    std::int64_t stone = 0;
    for (const GoodAmount& line : lines)
        if (line.good == Good::stone) stone += line.count;
    return stone;
}

} // namespace

bool wallsWarranted(const RivalHand& hand) {
    const CivicChapter chapter = hand.chapter();
    if (chapter != CivicChapter::crafts && chapter != CivicChapter::community) return false;
    if (hand.day() < 3 || hand.openSites() != 0 || hand.idleSettlers() < 2) return false;
    const std::optional<double> food = hand.foodMinutesLeft();
    if (!food || *food < 5.0) return false;
    const auto sites = hand.sites();
    return std::all_of(basicWorks.begin(), basicWorks.end(), [&](BuildingType type) {
        return std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
            return s.type == type && s.constructed && !s.stopped;
        });
    });
}

void planCoreWalls(RivalHand& hand, RivalBrainState& memory) {
    if (!wallsWarranted(hand) || hand.plannedWallCount() != 0) return;
    const std::optional<std::vector<Tile>> ring = hand.coreWallRing();
    if (!ring) return;
    std::vector<Tile> path;
    std::int64_t cost = 0;
    for (const Tile t : *ring) {
        if (!hand.canPlanWall(t)) continue;
        path.push_back(t);
        cost += hand.wallCost(t, WallKind::stone);
    }
    if (path.empty()) return;
    const std::map<Good, std::int64_t> reserve = chapterReserve(hand);
    const auto kept = reserve.find(Good::stone);
    const std::int64_t keep = kept == reserve.end() ? 0 : kept->second;
    const std::int64_t stone = hand.freeInHall(Good::stone);
    if (stone < cost + keep) return;

    const BuildingSpec& masonry = BuildingCatalog::spec(BuildingType::masonry);
    const auto sites = hand.sites();
    const auto mason = std::find_if(sites.begin(), sites.end(), [](const RivalHand::Site& s) {
        return s.type == BuildingType::masonry && s.constructed && !s.stopped;
    });
    if (mason != sites.end() && std::all_of(path.begin(), path.end(), [&](const Tile& t) {
            return t.hexDistance(mason->tile) <= masonry.workRadius;
        })) {
        hand.planWall(path, WallKind::stone);
        return;
    }
    if (hand.count(BuildingType::masonry) > 0) return;
    if (retrying(BuildingType::masonry, hand, memory) || !canBuild(BuildingType::masonry, hand)) return;
    if (stone < cost + keep + stoneIn(masonry.cost)) return;
    if (!hand.buildCoreMasonry(path)) retryLater(BuildingType::masonry, hand, memory);
}

} // namespace om::RivalBrain
