// NeedsSystem: hunger, rest and cheer of settlers out of doors.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace NeedsSystem {

inline constexpr std::int64_t periodTicks = 20;

// Advances every worker's needs by one period.
void update(Simulation& sim);

} // namespace NeedsSystem
} // namespace om
