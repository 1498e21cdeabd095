// SoldierSystem: a soldier's tick (the sortie leash, the tower watch, the drink, walking or waiting),
// his drink at the barracks, the sortie rules and how far each kind of soldier strikes.
#pragma once

#include "OstrelCore/Systems/Muster/SoldierState.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelCore/Workers/WorkerPhase.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class Simulation;
struct Worker;

namespace SoldierSystem {

// A soldier drinks once a game day; a failed attempt is tried again this much later.
inline constexpr std::int64_t beerInterval = 14400;
inline constexpr std::int64_t thirstRetry = 200;
// A full sortie supply, the ticks kept in hand for the way home, and how many soldiers can be
// supplied beyond the border at once.
inline constexpr std::int64_t sortieTicks = SoldierState::fullSupplyTicks;
inline constexpr std::int64_t returnMargin = 100;
inline constexpr std::int64_t fieldPartyCap = 12;
// The way home takes this many times as long as the way out.
inline constexpr double homewardSlowness = 1.25;
// World units a trained soldier walks per tick.
inline constexpr double speed = 0.0484;
// The path search limit of a soldier's walk.
inline constexpr std::int64_t pathExpansions = 25000;
// How far the nearest own standing tile is looked for, in rings.
inline constexpr std::int64_t homeSearchRadius = 90;

inline constexpr std::string_view outOfSupplyText =
    "Out of supplies far from home — laid down the kit, walking home";

// A new soldier worker of the barracks standing at the point, named from the realm's generator, walking
// `path` at a soldier's speed; the id.
std::int64_t enlist(Simulation& sim, Profession kind, std::int64_t barracks, Vec2 at, std::vector<Vec2> path,
                    WorkerPhase phase, std::string intent, SoldierState soldier);
// One tick of the soldier: leash, tower watch, keep check, drink, then walking or waiting.
void update(Simulation& sim, std::int64_t worker, std::int64_t barracks);
// Pours the soldier a drink at his barracks, else at the first other finished barracks with one;
// true when one was poured.
bool drink(Simulation& sim, std::int64_t barracks, const std::string& name);
// Consumes the items, counting each as eaten.
void pour(Simulation& sim, const std::vector<std::int64_t>& items, const std::string& reason);
// The reach at which a soldier of the kind engages, off or on a built wall, in world units.
double reach(Profession kind, bool onWall);

// How far beyond the land a supply reaches at the speed: out and back (1.25 times as long) with the
// margin kept; never below 0.
double sortieReach(std::int64_t supply, double speed);
// Whether the supply carries a soldier a walk of `walk` to a point `beyond` the land and home again, with
// the margin kept.
bool sortieCovers(std::int64_t supply, double speed, double walk, double beyond);
// The ticks a soldier needs to walk the distance home, with the margin.
std::int64_t returnTicks(double distance, double speed);
// The sortie supply for one tick of the soldier; false when he laid down his kit (the caller then
// drops its copies), true when the caller stores both back.
bool leash(Simulation& sim, Worker& worker, SoldierState& soldier);
// The soldier stops being a soldier and walks to the hall; his loot counts as lost.
void yieldSoldier(Simulation& sim, std::int64_t worker, const std::string& reason);

} // namespace SoldierSystem
} // namespace om
