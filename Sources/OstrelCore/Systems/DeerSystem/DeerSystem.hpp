// DeerSystem: the deer of the valley: the herd seeded in the woods, wandering and grazing by the
// tile hash (never the realm's generator), shying away from settlers and raising fawns.
#pragma once

#include <cstdint>

namespace om {

class Simulation;
struct Deer;

namespace DeerSystem {

// One deer per this many forest tiles, at least 6 and at most 40.
inline constexpr std::int64_t forestPerDeer = 400;
inline constexpr std::int64_t minHerd = 6;
inline constexpr std::int64_t maxHerd = 40;
// Tries at a forest tile outside every realm's land for each deer of a new herd.
inline constexpr std::int64_t seedTries = 10;
// A new herd is seeded in the woods within this many tiles of the realm's hall: the hall's land and a
// hunter's reach (8 tiles) beyond a camp at its edge.
inline constexpr std::int64_t herdReach = 20;
// World units a deer walks per tick.
inline constexpr double speed = 0.035;
// A new goal lies within this many tiles; the deer grazes 40 to 239 ticks before setting off.
inline constexpr std::int64_t wanderRadius = 4;
inline constexpr std::int64_t minGraze = 40;
inline constexpr std::int64_t grazeSpread = 200;
// A walking settler this close sends a deer off, this far away from it.
inline constexpr double shyRange = 3.0;
inline constexpr double fleeDistance = 4.0;
// A fawn is born on every tick that is a multiple of this while the herd is below its size.
inline constexpr std::int64_t fawnTicks = 2400;

// Every tick: seeds the herd when the realm has none, moves every deer, and now and then adds a fawn.
void update(Simulation& sim);

// The size a new herd starts with, which fawns never exceed: the forest tiles ÷ 400, within 6 … 40.
std::int64_t herdSize(const Simulation& sim);

// The deer with the id; null when the herd has none such.
const Deer* find(const Simulation& sim, std::int64_t id);
// Takes the deer out of the herd (a hunter's kill); false when there is no such deer.
bool remove(Simulation& sim, std::int64_t id);

} // namespace DeerSystem
} // namespace om
