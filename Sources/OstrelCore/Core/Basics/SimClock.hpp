// SimClock: the fixed tick of 1/20 s and the conversion of durations in seconds into whole ticks.
#pragma once

#include <cmath>
#include <cstdint>

namespace om::SimClock {

inline constexpr std::int64_t ticksPerSecond = 20;
inline constexpr double dt = 0.05;

// seconds × 20, rounded to the nearest tick with halves away from zero.
inline std::int64_t ticks(double seconds) { return static_cast<std::int64_t>(std::round(seconds * 20.0)); }

inline double seconds(std::int64_t ticks) { return static_cast<double>(ticks) / 20.0; }

} // namespace om::SimClock
