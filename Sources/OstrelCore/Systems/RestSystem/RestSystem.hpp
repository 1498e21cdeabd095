// RestSystem: the settlers' night rest: when a carrier or workplace hand with a home goes to bed, its
// walk there, its sleep until the morning and its way back to work; and whether a soldier may doze
// at his post.
#pragma once

#include "OstrelCore/Systems/RestSystem/DayClock.hpp"

#include <cstdint>

namespace om {

class Simulation;
struct Worker;

namespace RestSystem {

// A waiting carrier goes to bed only after standing idle this long.
inline constexpr std::int64_t idleBeforeRest = 100;
// Sleepers get up one after another: (id mod 20) × 15 ticks after the end of the night.
inline constexpr std::int64_t wakeStagger = 15;
// A soldier shot at, hurt or fighting within this many ticks does not sleep.
inline constexpr std::int64_t fightMemoryTicks = 600;
// How near his barracks or lodge a soldier may sleep, in tiles.
inline constexpr std::int64_t sleepNearPost = 3;

// The number of the night a tick belongs to: night n begins at 21:00 of day n (tick 9000 + (n − 1) ×
// 14400) and its number holds until the next one begins; ticks before the first night give 0.
std::int64_t night(std::int64_t tick);
// The tick at which night n ends: 05:00 of the next morning.
std::int64_t nightEnd(std::int64_t night);
// When a worker who goes to rest at `tick` gets up: the end of that night plus its stagger.
std::int64_t wakeTick(std::int64_t tick, std::int64_t worker);

// Sends the worker to bed when it has a home, rests at night and is free to go (a carrier idle at its
// post with empty hands, a hand inside its workplace between cycles), once per night; true when it
// set off.
bool tryStart(Simulation& sim, std::int64_t worker);
// One tick of a worker whose rest is under way: the walk to bed, the sleep, the walk back to work.
void update(Simulation& sim, std::int64_t worker);
// Gets a resting worker up at once: a carrier goes back to its road, a hand walks back to its
// workplace; one already on its way back keeps going.
void wake(Simulation& sim, std::int64_t worker);
// Ends a carrier's rest and sends it to the middle of its road; a carrier whose road is gone leaves.
void backAtWork(Simulation& sim, std::int64_t worker);
// Whether the soldier may sleep at his post now: at night, with no fight in the last 600 ticks,
// aboard his tower or within 3 tiles of his finished barracks or lodge.
bool soldierCanSleep(const Simulation& sim, const Worker& soldier);

} // namespace RestSystem
} // namespace om
