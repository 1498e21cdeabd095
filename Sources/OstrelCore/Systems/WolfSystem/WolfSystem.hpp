// WolfSystem: wolves roaming the valley at night: packs coming out of the wilds, stalking settlers,
// frightening or carrying them off, and fleeing from soldiers and manned towers.
#pragma once

#include <cstdint>
#include <string_view>

namespace om {

class Simulation;
struct Worker;

namespace WolfSystem {

// Packs come out from this day on.
inline constexpr std::int64_t firstDay = 3;
// No pack comes while this many wolves roam; a pack never makes more.
inline constexpr std::int64_t maxWolves = 4;
inline constexpr double packChance = 0.5;
// Where a pack appears: this many tries at a tile this far from the hall (hex distance).
inline constexpr std::int64_t denMinDistance = 24;
inline constexpr std::int64_t denMaxDistance = 32;
inline constexpr std::int64_t denTries = 20;
// The end of a night, 05:00, in ticks after the start of its day (06:00).
inline constexpr std::int64_t dawnTick = 13800;

// World units a wolf runs per tick.
inline constexpr double speed = 0.06;
// A wolf looks for prey when (tick + id) is a multiple of this.
inline constexpr std::int64_t huntPeriod = 20;
inline constexpr double sightRange = 12.0;
inline constexpr std::int64_t pathBudget = 800;
inline constexpr double pounceRange = 0.6;
inline constexpr std::int64_t frightTicks = 120;
inline constexpr double carryOffChance = 0.1;
// A settler with nobody else this close is alone.
inline constexpr double aloneRange = 4.0;
// After an attack a wolf looks for no prey for this long.
inline constexpr std::int64_t pauseTicks = 200;
// A finished tower with a warden inside drives off wolves this close to it.
inline constexpr double towerWatchRange = 7.0;

inline constexpr std::string_view frightIntent = "Frozen with fright — a wolf!";

// Every tick: a pack may come at nightfall; each wolf (ascending id) leaves at dawn, is driven off,
// looks for prey, runs and attacks.
void update(Simulation& sim);

// On the first tick of a night from day 3, in a realm with a hall and fewer than 4 wolves: with even
// chance a pack of one or two (never more than 4 wolves in all) appears on a walkable tile of the
// wilds 24 to 32 tiles from the hall, to leave at 05:00. The number of wolves that came.
std::int64_t spawnPack(Simulation& sim);

// Drives the wolf off when one of the realm's soldiers has it within his reach (Simulation::soldierReach) or
// a finished tower with a warden inside stands within 7 tiles: the wolf is gone and counted, and the nearest
// such soldier gets the credit. True when the wolf was driven off.
bool driveOff(Simulation& sim, std::int64_t wolf);

// The settler is carried off: the goods in its hands are set down at the flag it was heading for
// (else the nearest flag), every post and claim it held is given up, and its record is removed.
void carryOff(Simulation& sim, std::int64_t worker);

} // namespace WolfSystem
} // namespace om
