// Sending a building's staff home when it closes or comes down: whatever they hold is set down at its
// flag first.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace om {

inline void sendStaffHome(Simulation& sim, const std::vector<std::int64_t>& staff, std::int64_t flag,
                          const std::string& intent) {
    for (const std::int64_t id : staff) {
        if (Worker* w = sim.state.workers.find(id); w && w->carrying) {
            const std::int64_t item = *w->carrying;
            w->carrying.reset();
            sim.releaseReservation(flag);
            sim.putAtNode(item, flag);
        }
        sim.sendHome(id, intent);
    }
}

} // namespace om
