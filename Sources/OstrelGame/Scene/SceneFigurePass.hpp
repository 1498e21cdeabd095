// SceneFigurePass: what moves in the full-detail props pass: settlers and soldiers as jointed figures, the
// arrows in flight, the trade riders with their cargo, the wolves and deer and the pack donkeys; keeping
// each figure's yaw, stride and lift from frame to frame.
#pragma once

#include "OstrelGame/Scene/DetailModels.hpp"
#include "OstrelGame/Scene/SceneFigureMemory.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class Particles3D;
class Simulation;
struct ScenePass;
struct Worker;

class SceneFigurePass final {
  public:
    void addDetailWorkers(const ScenePass& pass, const Simulation& realm, bool rival, std::int64_t index);
    void addArrows(const ScenePass& pass);
    void addTradeRoads(const ScenePass& pass);
    void addAnimals(const ScenePass& pass);

    // The yaw, stride and lift of each figure kept from frame to frame.
    SceneFigureMemory& memory() { return memory_; }

  private:
    // One jointed figure of a settler or soldier at a foot point, turned by yaw.
    static void figure(InstanceGroups& groups, Particles3D& particles, const Worker& worker, Float3 at,
                       float yaw, const FigureGait& gait, float time, const Simulation& sim, bool detailed,
                       std::optional<Float3> cloth);

    SceneFigureMemory memory_;
    std::vector<Float3> points_; // scratch kept with its capacity
};

} // namespace om
