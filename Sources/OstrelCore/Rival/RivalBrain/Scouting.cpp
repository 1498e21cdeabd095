// The scout's goal: along a ray from the own ground nearest the enemy's hall toward it, turned further each
// trip, the farthest explored tile a soldier can stand on within reach beyond the last own-land point, or,
// when water or unseen land lies all along the ray, the seen ground nearest the ray's far end.
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Math/DetMath.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace om::RivalBrain {
namespace {

// Straight on, then alternately about 20 and 40 degrees to either side.
constexpr std::array<double, 5> scoutingAngles{0.0, 0.35, -0.35, 0.7, -0.7};
// The walk along the ray ends this far from where it starts, at most after this many steps.
constexpr double walkLimit = 60.0;
constexpr std::int64_t walkSteps = 60;
constexpr double reachFloor = 3.0;
constexpr double reachStep = 2.0;
// A scout on his way looks over the seen ground he can walk to within this many rings of him for his next
// tile, one that brings him nearer his goal by at least this much; when none does, he makes for the edge
// of the seen ground, though never farther from the goal than the border he set out from. Every step of
// the way to a tile counts this much against its nearness, so that of two ways round a lake he keeps
// to the one he is on and does not turn back to the shore nearest the goal.
constexpr std::int64_t detourRings = 10;
constexpr double stepGain = 1.0;
constexpr double stepCost = 0.5;
// Within this distance of his goal he has seen it and comes home.
constexpr double seenFrom = 3.0;
// When nothing within those rings leads on, he looks this far round: about a full supply's reach.
constexpr std::int64_t shoreRings = 24;
constexpr std::int64_t widestBox = (2 * shoreRings + 1) * (2 * shoreRings + 1);

// The own ground nearest the enemy's hall that a soldier can stand on: the nearest within the soldiers'
// home search, else, when all the realm's land lies farther off than that (a push still on its way across
// a large map), its border tile nearest the hall. A trip from the hall instead would end in the middle of
// the realm's own land, far short of the front the push has carried toward the enemy.
std::optional<Tile> spurToward(const RivalHand& hand, Tile enemyHall) {
    if (const std::optional<Tile> near = hand.nearestOwnStand(enemyHall)) return near;
    std::optional<Tile> best;
    std::int64_t least = 0;
    for (const Tile t : hand.borderTiles()) {
        if (!hand.canStand(t)) continue;
        const std::int64_t d = t.hexDistance(enemyHall);
        if (!best || d < least || (d == least && t < *best)) {
            best = t;
            least = d;
        }
    }
    return best;
}

// The scout's ray on the trip: the last own-land point along it and its direction.
struct ScoutRay {
    Vec2 border;
    Vec2 d;
};

std::optional<ScoutRay> scoutRay(const RivalHand& hand, std::int64_t trip) {
    const std::optional<Tile> hall = hand.hallTile();
    if (!hall) return std::nullopt;
    // Scouts look toward where the enemy's realm was founded, as every seat knows where the others began:
    // on a map of many seats the enemy may lie well off the way to the middle, past the widest turn.
    // Without an enemy they look toward the middle of the map, the centre of its middle tile (columns lie
    // closer together than rows, so half the map's width in tiles would aim east of the middle).
    const std::optional<Tile> enemyHall = hand.enemyHallTile();
    const Vec2 aim = enemyHall.value_or(Tile{hand.mapWidth() / 2, hand.mapHeight() / 2}).center();
    // They set out from the own ground nearest the enemy's hall, where the frontier has been pushed toward
    // it: a ray from the hall may leave the land far from that spur and end short of the enemy's border.
    const std::optional<Tile> spur = enemyHall ? spurToward(hand, *enemyHall) : std::nullopt;
    const Vec2 c = spur.value_or(*hall).center();
    const double ax = aim.x - c.x;
    const double ay = aim.y - c.y;
    const double angle = scoutingAngles[static_cast<std::size_t>((trip % 5 + 5) % 5)];
    const double cosA = DetMath::cos(angle);
    const double sinA = DetMath::sin(angle);
    const Vec2 v{ax * cosA - ay * sinA, ax * sinA + ay * cosA};
    const double length = std::max(v.length(), 1.0);
    const Vec2 d{v.x / length, v.y / length};
    // The step count also bounds the walk when the hall sits at the map's middle and the ray is still.
    Vec2 border = c;
    for (std::int64_t k = 1; k <= walkSteps; ++k) {
        const Vec2 next = c + d * static_cast<double>(k);
        if (!hand.isOwned(next.tile()) || (c + d * static_cast<double>(k - 1)).distance(c) >= walkLimit)
            break;
        border = next;
    }
    return ScoutRay{border, d};
}

// When nothing on the ray can be walked to (a lake across the way, or land not yet seen), the seen
// ground beyond the border nearest the ray's far end, within reach of the own stand nearest the border
// point: the scout walks round the water on known ground, and what he sees on the way opens the next
// trip further round. Ties go to the first tile found, nearest the stand first.
std::optional<Tile> roundTheWay(const RivalHand& hand, const ScoutRay& ray, double reach) {
    const std::optional<Tile> stand = hand.nearestOwnStand(ray.border.tile());
    if (!stand) return std::nullopt;
    const Vec2 from = stand->center();
    const Vec2 goal = ray.border + ray.d * reach;
    // Tiles a world distance apart lie at most that distance over the column pitch apart in steps.
    const auto rings = static_cast<std::int64_t>(std::ceil(reach / HexGrid::colPitch));
    std::optional<Tile> best;
    double nearest = std::numeric_limits<double>::infinity();
    for (const Tile t : stand->within(rings)) {
        if (t.center().distance(from) > reach || hand.isOwned(t) || !hand.isExplored(t) || !hand.canStand(t))
            continue;
        if (const double d = t.center().distance(goal); d < nearest) {
            best = t;
            nearest = d;
        }
    }
    return best;
}

} // namespace

std::optional<Tile> scoutTarget(const RivalHand& hand, std::int64_t trip, double reach) {
    const std::optional<ScoutRay> ray = scoutRay(hand, trip);
    if (!ray || reach <= reachFloor) return std::nullopt;
    // A border point on the realm's own water may lie well short of any ground its soldiers stand on,
    // from where the reach is counted: a tile beyond it would be refused to the scout trip after trip.
    for (double r = reach; r > reachFloor; r -= reachStep) {
        const Tile t = (ray->border + ray->d * r).tile();
        if (hand.isExplored(t) && hand.canStand(t) && hand.beyondBorder(t) <= reach) return t;
    }
    return roundTheWay(hand, *ray, reach);
}

std::optional<Vec2> scoutGoal(const RivalHand& hand, std::int64_t trip, double reach) {
    const std::optional<ScoutRay> ray = scoutRay(hand, trip);
    if (!ray) return std::nullopt;
    return ray->border + ray->d * reach;
}

std::optional<Tile> scoutStep(const RivalHand& hand, std::int64_t trip, double reach, Tile at) {
    const std::optional<Vec2> aim = scoutGoal(hand, trip, reach);
    if (!aim) return std::nullopt;
    const Vec2 goal = *aim;
    const double here = at.center().distance(goal);
    const auto onMap = [&](Tile t) {
        return t.x >= 0 && t.y >= 0 && t.x < hand.mapWidth() && t.y < hand.mapHeight();
    };
    // The edge of what the realm has seen: a tile beside one it has not.
    const auto edgeOfSeen = [&](Tile t) {
        return std::ranges::any_of(t.neighbors(), [&](Tile n) { return onMap(n) && !hand.isExplored(n); });
    };
    // A walk outward over the seen ground a soldier can stand on, in a box about him (a tile within the
    // rings lies within as many rows and columns of him), counting the steps to each tile: the tile that
    // brings him nearest his goal, else the edge of the seen ground where the way on looks best.
    // The walk's records, on the stack (a scout steps on every pass of the brain), room for the widest box.
    std::array<std::int16_t, widestBox> steps{};
    std::array<Tile, widestBox> queue{};
    const auto lookOver = [&](std::int64_t rings) -> std::optional<Tile> {
        const std::int64_t side = 2 * rings + 1;
        std::fill_n(steps.begin(), side * side, std::int16_t{-1});
        const auto slot = [&](Tile t) {
            return static_cast<std::size_t>((t.y - at.y + rings) * side + (t.x - at.x + rings));
        };
        std::size_t queued = 0;
        queue[queued++] = at;
        steps[slot(at)] = 0;
        std::optional<Tile> nearer;
        std::optional<Tile> edge;
        double nearerScore = here - stepGain;
        double edgeScore = std::numeric_limits<double>::infinity();
        for (std::size_t read = 0; read < queued; ++read) {
            const Tile t = queue[read];
            const std::int16_t walked = steps[slot(t)];
            if (walked > 0) {
                const double d = t.center().distance(goal);
                const double score = d + stepCost * static_cast<double>(walked);
                if (score < nearerScore) {
                    nearer = t;
                    nearerScore = score;
                }
                if (score < edgeScore && d < reach && edgeOfSeen(t)) {
                    edge = t;
                    edgeScore = score;
                }
            }
            for (const Tile n : t.neighbors()) {
                if (n.hexDistance(at) > rings || steps[slot(n)] >= 0) continue;
                if (!hand.isExplored(n) || !hand.canStand(n)) continue;
                steps[slot(n)] = static_cast<std::int16_t>(walked + 1);
                queue[queued++] = n;
            }
        }
        // Nothing nearer on the ground he knows: while the goal is still unseen he goes to the edge of what
        // he has seen, and sees further round from there. Every such step shows him new ground within the
        // border's distance of the goal, so the detour ends.
        if (nearer) return nearer;
        if (here > seenFrom) return edge;
        return std::nullopt;
    };
    if (const std::optional<Tile> step = lookOver(detourRings)) return step;
    // A shore that runs on past the rings about him before it turns toward the goal (the far end of a lake
    // lying across his way): he follows it as far as the rest of his trip's reach, and does not come home
    // with supply to spare only to set out the next time in another direction.
    if (here > seenFrom) return lookOver(shoreRings);
    return std::nullopt;
}

} // namespace om::RivalBrain
