// RealmScene: the one long-lived object that turns the local realm (and the other realms handed to it)
// into a render frame every frame. A read-only view of the simulation: it never changes it. It composes the
// parts that own the meshes it uploaded and the animation state that lasts from frame to frame, and keeps
// the render settings the shell writes into it; it holds the renderer weakly and does nothing that needs it
// once the renderer is gone.
#pragma once

#include "OstrelGame/Scene/DetailModels.hpp"
#include "OstrelGame/Scene/SceneBatches.hpp"
#include "OstrelGame/Scene/SceneDetailPass.hpp"
#include "OstrelGame/Scene/SceneFrameLists.hpp"
#include "OstrelGame/Scene/SceneGround.hpp"
#include "OstrelGame/Scene/SceneGroundChunks.hpp"
#include "OstrelGame/Scene/SceneMarkers.hpp"
#include "OstrelGame/Scene/SceneRoads.hpp"
#include "OstrelGame/Scene/SceneSettings.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace om {

class Simulation;
struct GameCamera;

class RealmScene final {
  public:
    RealmScene() = default;
    RealmScene(const RealmScene&) = delete;
    RealmScene& operator=(const RealmScene&) = delete;

    // Uploads the low-detail model set and, with full detail, the model library; with simple detail the
    // rider, the pack donkey and the ground patch instead. A renderer error reaches the caller; what was
    // uploaded before it stays recorded. A mesh already held under a key is released when replaced.
    void attach(const std::shared_ptr<RenderBackend>& renderer);
    // Releases every mesh the scene holds, each once; without a live renderer nothing changes.
    void detach();
    // Forgets everything that belongs to one simulation; keeps the models, the library and the settings.
    void reset();

    // One frame of the local realm and the other realms: lit, culled to what the camera sees, drawn on
    // the full-detail path when the model library is loaded, else on the simple path. Renderer errors
    // from rebuilding a mesh reach the caller.
    RenderFrame frame(const Simulation& sim, const GameCamera& camera, const SceneMarkers& markers,
                      float alpha, float time);
    // The same into a frame kept by the caller, whose lists keep their capacity from frame to frame.
    void frame(RenderFrame& out, const Simulation& sim, const GameCamera& camera, const SceneMarkers& markers,
               float alpha, float time);

    // The simple path's ground chunks: at once when the map's size changed (everything of the old map is
    // forgotten through reset first), otherwise only when `force`; a chunk is rebuilt when its signature
    // changed.
    void syncChunks(const Simulation& sim, bool force);
    // The simple path's road mesh of the local realm (waterways left out), rebuilt and uploaded as "roads"
    // when the network's signature changed. A renderer error leaves the new signature stored and no mesh.
    void syncRoads(const Simulation& sim) {
        if (const std::shared_ptr<RenderBackend> renderer = backend_.lock())
            roads_.sync(*renderer, sim, realms_);
    }
    // With the model library loaded, starts building the realm's coast ahead of the first frame that needs
    // it.
    void prepareGround(const Simulation& sim) {
        if (detailModels_) ground_.prepare(sim);
    }

    // The render settings, read afresh every frame (the detail at the next attach).
    SceneSettings& settings() { return settings_; }
    const SceneSettings& settings() const { return settings_; }
    // Changes the detail; an attached scene then gives its meshes back and uploads them again for it.
    void setDetail(RealmDetail to);

    std::int64_t detailModelCount() const { return detailModels_ ? detailModels_->count() : 0; }
    const std::optional<DetailModels>& detailModels() const { return detailModels_; }
    const SceneBatches::Models& models() const { return batches_.models(); }
    // The simple path's ground chunks and roads, and the full-detail path's ground.
    const SceneGroundChunks& simpleGround() const { return simpleGround_; }
    const SceneRoads& roads() const { return roads_; }
    const SceneGround& ground() const { return ground_; }
    std::int64_t frameIndex() const { return frameIndex_; }
    // How many times ground chunks were rebuilt, on either path.
    std::int64_t chunkRebuilds() const { return simpleGround_.rebuilds() + ground_.rebuilds(); }
    // The full-detail path's objects with the door leaves, figures and clock it keeps from frame to frame.
    SceneDetailPass& detailPass() { return detail_; }

  private:
    // The other realms drawn this frame: the markers' list, else the local realm's rivals.
    void gatherRealms(const Simulation& sim, const SceneMarkers& markers);

    SceneSettings settings_;
    std::weak_ptr<RenderBackend> backend_;
    SceneBatches batches_;
    std::optional<DetailModels> detailModels_;
    SceneGroundChunks simpleGround_;
    SceneRoads roads_;
    SceneGround ground_;
    SceneFrameLists lists_;
    SceneDetailPass detail_;
    std::int64_t frameIndex_ = 0;
    std::vector<const Simulation*> realms_; // per-frame, kept with its capacity
};

} // namespace om
