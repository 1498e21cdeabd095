// SceneFigureMemory: what the full-detail path remembers of each figure from frame to frame (its yaw, its
// stride and a soldier's lift), by the figure's key, and the bounds kept on those memories.
#pragma once

#include "OstrelGame/Scene/DetailModels.hpp"

#include <cstdint>
#include <map>
#include <span>

namespace om {

class Simulation;
struct WorldState;

struct SceneFigureMemory {
    std::map<std::int64_t, float> workerYaw;
    std::map<std::int64_t, FigureGait> gaits;
    std::map<std::int64_t, float> soldierLift;

    // Forgets the yaws and strides (the soldiers' lifts stay).
    void forgetStrides() {
        workerYaw.clear();
        gaits.clear();
    }
    // Drops the lifts of soldiers that are gone once more are kept than a few.
    void pruneLifts(const WorldState& local);
    // Drops the yaw and gait memories of figures that are gone, once they outgrow the living figures of
    // the local realm and the other realms drawn.
    void pruneFigures(const WorldState& local, std::span<const Simulation* const> realms);
};

} // namespace om
