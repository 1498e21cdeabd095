// SawCycle: the rhythm of a sawing figure, worked out from the tick and the worker's id alone, so
// every sawyer saws to the same beat but out of step with the others.
#pragma once

#include <cstdint>
#include <optional>

namespace om::SawCycle {

// One push and pull of the saw.
inline constexpr std::int64_t strokeTicks = 15;
// One phrase: 45 ticks of cutting (three strokes), then 45 ticks of rest.
inline constexpr std::int64_t phraseTicks = 90;

// Where the worker is within its phrase: (tick + 7 × worker) mod 90, by truncating division.
std::int64_t phase(std::int64_t tick, std::int64_t worker);
// The first half of the phrase.
bool isCutting(std::int64_t tick, std::int64_t worker);
// How far the blade is pushed, −1 to 1: one sine period per stroke while cutting, 0 while resting.
double displacement(std::int64_t tick, std::int64_t worker);
// The running number of the stroke under way, which changes when a new stroke starts; none while resting.
std::optional<std::int64_t> stroke(std::int64_t tick, std::int64_t worker);

} // namespace om::SawCycle
