// A table of the tick's systems that times each of them, net of the systems it calls in turn (the
// frontier step runs the other realms' whole ticks), to tell what share of a tick each system takes.
#pragma once

#include "OstrelCore/Simulation/TickSystems.hpp"

#include <span>
#include <string_view>

namespace om::bench {

struct SystemShare {
    std::string_view system;
    double millis = 0;
};

// The standard systems, timed. Install it in every realm of a match (`Simulation::systems`).
const TickSystems& timedSystems();
// Starts the sums over.
void resetSystemTimes();
// The time each system took since the last reset, in the table's order.
std::span<const SystemShare> systemTimes();

} // namespace om::bench
