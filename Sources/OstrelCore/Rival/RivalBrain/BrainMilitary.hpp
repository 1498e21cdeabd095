// BrainMilitary: the AI's military step (raids, scouting, defence posting, tower capture), the
// diplomacy decisions it opens with, and the frontier spots where towers and defenders go.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class RivalHand;

namespace RivalBrain {

// One military step of a thinking pass: diplomacy, recalling the wounded, peace, defence, the return of
// a raid party or a scout, posting defenders, scouting and raids, in that order of precedence.
void military(RivalHand& hand, RivalBrainState& memory);

// The tile itself when a soldier of the realm can stand there, else its first neighbour that will do.
std::optional<Tile> standBeside(const RivalHand& hand, Tile t);
// Where a raid goes: among the candidates' stand-beside spots the one least far beyond the border,
// within `reach` world units; the first on a tie. Uses one distance field for the whole search.
std::optional<Tile> raidSpot(const RivalHand& hand, const std::vector<Tile>& candidates, double reach);
// Where a raid on what the realm knows of the enemy goes: beside a known structure within `reach` (they
// make better targets than bare land), else on the known `land` within it; none when neither lies in reach.
std::optional<Tile> knownRaidSpot(const RivalHand& hand, const std::vector<Tile>& land, double reach);
// The same choice asked of the hand spot by spot (a nearest-stand search of 90 rings each); the
// yardstick the field search is held to.
std::optional<Tile> raidSpotRingByRing(const RivalHand& hand, const std::vector<Tile>& candidates,
                                       double reach);

// Where a party besieges the enemy's hall: a tile a soldier can stand on, near the hall's centre and
// within its siege with no wall between, nearest the own ground nearest the hall, so that the least of
// the party's supply goes on the way; none without an enemy hall or such a tile.
std::optional<Tile> siegeSpot(const RivalHand& hand);
// A party ordered to a tile stands on it and on the tiles round it, up to about two tiles out: its spot
// before a hall lies this near the hall's centre, so that most of the party stands within the siege.
inline constexpr double siegeStand = 4.0;

// Posts idle soldiers beyond the reserve on the keep, staffed lodges and lookout towers near the
// fighting.
void postDefenders(RivalHand& hand, const RivalBrainState& memory);
// Lets up to `towerHolders` of the raid party's archers take the first known enemy tower that may be
// taken and is not held yet.
void takeTower(RivalHand& hand, RivalBrainState& memory);
// The archers sent to hold a tower, and those a party takes along while a tower of theirs is in reach.
inline constexpr std::size_t towerHolders = 2;
// Where a lone scout walks on trip `trip`: the farthest explored standable tile within `reach` beyond
// the border, along a ray from the hall toward the map's middle, turned a little further each trip.
std::optional<Tile> scoutTarget(const RivalHand& hand, std::int64_t trip, double reach);
// The goal of trip `trip`: the point `reach` beyond the last own land along the trip's ray, which the
// scout's steps make for; none without a hall.
std::optional<Vec2> scoutGoal(const RivalHand& hand, std::int64_t trip, double reach);
// The scout's next step from `at` toward his trip's goal, the point `reach` beyond the border along
// the ray: of the seen ground he can walk to within ten rings of him, the tile nearest the goal, when it
// brings him nearer; else, while the goal is unseen, the tile at the edge of the seen ground nearest the
// goal, no farther from it than the border; each step of the way to a tile counts half a unit against
// it. So he goes round lakes and rocks that cut the ray, seeing new ground at every step, and comes home
// at the goal or with nowhere to go.
std::optional<Tile> scoutStep(const RivalHand& hand, std::int64_t trip, double reach, Tile at);

// Declares war on lingering intruders, makes peace after a quiet war, signs treaties after a quiet
// peace (at once while it trades with the world's realm).
void diplomacy(RivalHand& hand, RivalBrainState& memory);
// How long every diplomatic patience lasts: a minute of game time.
inline constexpr std::int64_t diplomaticPatience = 1200;

// The mean of the known enemy land's tiles; none when none is known.
std::optional<Tile> enemyCentre(const RivalHand& hand);
// The own walkable border tile nearest to where the fighting is (seen enemy soldiers, else the last
// raid target, else the enemy's centre).
std::optional<Tile> fightingSpot(const RivalHand& hand, const RivalBrainState& memory);
// Where the next lookout tower should go: two units inside the border tile nearest the target, away
// from teammates' halls unless `towardMates` (a tower toward rock goes where the rock is); none when a
// lookout tower already stands within 4 tiles of it, or, with `sweep`, the spot of the nearest border tile
// whose spot has none, so that towers spread along the front facing the target and round what stops them;
// the sweep also passes spots within 4 tiles of one `passed`.
std::optional<Tile> frontierSpot(const RivalHand& hand, std::optional<Tile> toward, bool towardMates = false,
                                 bool sweep = false, const std::vector<Tile>& passed = {});
// Whether the spot before the enemy's hall lies within `siegeReach` beyond the border (or there is no
// hall): a party besieging from farther spends too much of its supply on the way for its turns before
// the hall to outlast the time it is away. While no such spot is known (the ground before the hall not
// yet seen), the spot is taken to lie `siegeStand` nearer than the hall itself.
bool hallInSiegeReach(const RivalHand& hand);
inline constexpr double siegeReach = 10.0;
// The most lookout towers the frontier push lets the realm hold: the level's own count and one more (the
// most its economy builds), and one more for every `pushStride` tiles between its hall and the enemy's,
// the ground one tower's land at most gains toward it; counted along the way on foot once the push has
// gone round what walls off the straight way (`RivalBrainState::pushWayLength`).
std::int64_t pushTowerBound(const RivalHand& hand, const RivalBrainState& memory);
inline constexpr std::int64_t pushStride = 8;

} // namespace RivalBrain
} // namespace om
