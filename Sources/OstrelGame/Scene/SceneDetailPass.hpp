// SceneDetailPass: the full-detail path's frame above the ground: every object on the map as a library
// model instance, in a fixed order of sub-passes (dressing, flags, walls, buildings, settlers, arrows, trade
// roads, wildlife, donkeys), then the territory borders and the particles, and the placement ghost; turned
// into batches sorted by model key. Keeps the particles and the frame clock from frame to frame.
#pragma once

#include "OstrelGame/Scene/DetailModels.hpp"
#include "OstrelGame/Scene/SceneBuildingPass.hpp"
#include "OstrelGame/Scene/SceneFigurePass.hpp"
#include "OstrelGame/Scene/SceneGrid.hpp"
#include "OstrelModels/Effects/Particles3D.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace om {

class SceneBatches;
class Simulation;
struct GameCamera;
struct SceneMarkers;
struct ScenePass;

class SceneDetailPass final {
  public:
    // What the pass draws with besides the match: the library, the batches, the other realms and the
    // ground detail setting.
    struct Inputs {
        const DetailModels& models;
        SceneBatches& batches;
        std::span<const Simulation* const> realms;
        bool groundDetail = true;
    };
    // Appends the frame's lines, sprites and model batches (opaque, then ghosts); the frame's params must be
    // lit already. The step of the animations is the time since the last frame, at most a tenth of a second.
    void frame(RenderFrame& frame, const Inputs& in, const Simulation& sim, const GameCamera& camera,
               const SceneGrid::Bounds& bounds, const SceneMarkers& markers, float alpha, float time);
    // Forgets what belongs to one simulation: the figures' yaws and strides, the doors, the frame clock and
    // the particles.
    void forget();

    SceneDoors& doors() { return buildings_.doors(); }
    SceneFigureMemory& figures() { return figures_.memory(); }
    // The time of the last frame drawn, from which the next frame's step is taken.
    std::optional<float> lastTime() const { return lastTime_; }
    void setLastTime(std::optional<float> time) { lastTime_ = time; }

  private:
    void props(InstanceGroups& groups, const Inputs& in, const Simulation& sim, const GameCamera& camera,
               const SceneGrid::Bounds& bounds, const SceneMarkers& markers, float alpha, float time,
               float night, Float3 fog, float intensity, double dt);
    void addBorders(const ScenePass& pass);
    void addParticles(const ScenePass& pass);

    SceneBuildingPass buildings_;
    SceneFigurePass figures_;
    Particles3D particles_;
    std::optional<float> lastTime_;
    // Scratch kept with its capacity.
    InstanceGroups groups_;
    std::vector<std::size_t> order_;
    std::vector<Float3> points_;
    std::vector<std::pair<Vec2, Vec2>> edges_;
};

} // namespace om
