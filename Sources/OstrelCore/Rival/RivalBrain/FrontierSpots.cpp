// Frontier spots: the middle of the known enemy land, the own border tile nearest the fighting, and
// where the next lookout tower should stand, and how many the frontier push may hold. Pure reads of the
// realm through its hand.
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace om::RivalBrain {
namespace {

// A border tile straight toward a teammate's hall (within about 70 degrees) is not a frontier.
constexpr double teammateCosine = 0.34;
constexpr double stepInside = 2.0;
constexpr std::int64_t towerSpacing = 4;

bool walkable(const RivalHand& hand, Tile t) {
    const std::optional<Biome> b = hand.biome(t);
    return b && (*b == Biome::shore || *b == Biome::meadow || *b == Biome::forest || *b == Biome::rocky);
}

// The first of the tiles nearest to `to` (hex distance, then the smaller y, then the smaller x).
template <class Keep>
std::optional<Tile> nearestBorderTile(const RivalHand& hand, Tile to, Keep&& keep) {
    std::optional<Tile> best;
    std::int64_t bestDistance = 0;
    for (const Tile t : hand.borderTiles()) {
        if (!walkable(hand, t) || !keep(t)) continue;
        const std::int64_t d = t.hexDistance(to);
        if (!best || d < bestDistance || (d == bestDistance && t < *best)) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

std::optional<Tile> enemyCentre(const RivalHand& hand) {
    const std::vector<Tile> land = hand.knownEnemyLand();
    if (land.empty()) return std::nullopt;
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const Tile t : land) {
        x += t.x;
        y += t.y;
    }
    const auto n = static_cast<std::int64_t>(land.size());
    return Tile{x / n, y / n};
}

std::optional<Tile> fightingSpot(const RivalHand& hand, const RivalBrainState& memory) {
    const std::vector<Vec2> seen = hand.visibleEnemySoldiers();
    std::optional<Tile> focus = seen.empty() ? memory.partyTarget : std::optional(seen.front().tile());
    if (!focus) focus = enemyCentre(hand);
    if (!focus) return std::nullopt;
    return nearestBorderTile(hand, *focus, [](Tile) { return true; });
}

std::optional<Tile> frontierSpot(const RivalHand& hand, std::optional<Tile> toward, bool towardMates,
                                 bool sweep, const std::vector<Tile>& passed) {
    const std::optional<Tile> hall = hand.hallTile();
    if (!hall) return std::nullopt;
    if (!toward) toward = enemyCentre(hand);
    const Tile target = toward.value_or(Tile{hand.mapWidth() / 2, hand.mapHeight() / 2});
    const Vec2 home = hall->center();
    std::vector<Vec2> mates;
    for (const Tile mate : hand.teammateHalls())
        mates.push_back(mate.center() - home);
    // Two units inside the border tile, toward the hall.
    const auto inside = [&](Tile edge) {
        const Vec2 w = home - edge.center();
        const double length = std::max(w.length(), 1.0);
        return (edge.center() + w * (stepInside / length)).tile();
    };
    std::vector<Tile> towers;
    for (const RivalHand::Site& s : hand.sites())
        if (s.type == BuildingType::watchtower) towers.push_back(s.tile);
    const auto near = [](const std::vector<Tile>& tiles, Tile spot) {
        return std::ranges::any_of(tiles, [&](Tile t) { return t.hexDistance(spot) <= towerSpacing; });
    };
    const auto crowded = [&](Tile spot) { return near(towers, spot); };
    const std::optional<Tile> edge = nearestBorderTile(hand, target, [&](Tile t) {
        const Vec2 v = t.center() - home;
        const bool aside = towardMates || std::ranges::all_of(mates, [&](const Vec2& m) {
                               return v.x * m.x + v.y * m.y <= m.length() * v.length() * teammateCosine;
                           });
        return aside && (!sweep || (!crowded(inside(t)) && !near(passed, inside(t))));
    });
    if (!edge) return std::nullopt;
    const Tile spot = inside(*edge);
    if (crowded(spot)) return std::nullopt;
    return spot;
}

bool hallInSiegeReach(const RivalHand& hand) {
    const std::optional<Tile> hall = hand.enemyHallTile();
    if (!hall) return true;
    if (const std::optional<Tile> spot = siegeSpot(hand)) return hand.beyondBorder(*spot) <= siegeReach;
    // Unseen ground is no reason to stop short: a realm that has never looked at the hall would otherwise
    // hold its push for good wherever its raids found the enemy's nearest workshop.
    return hand.beyondBorder(*hall) - siegeStand <= siegeReach;
}

std::int64_t pushTowerBound(const RivalHand& hand, const RivalBrainState& memory) {
    const std::int64_t cap = towers(memory.difficulty) + 1;
    const std::optional<Tile> hall = hand.hallTile();
    const std::optional<Tile> enemy = hand.enemyHallTile();
    if (!hall || !enemy) return cap;
    std::int64_t distance = hall->hexDistance(*enemy);
    if (memory.pushWayGoal == enemy && memory.pushWayLength)
        distance = std::max(distance, *memory.pushWayLength);
    return cap + distance / pushStride;
}

} // namespace om::RivalBrain
