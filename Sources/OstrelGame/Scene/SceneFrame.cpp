// The scene's per-frame operation: light the frame, cull to the tiles the camera sees, then draw the
// full-detail path (its ground, then the objects above it) or the simple path (its ground chunks and roads,
// then its frame lists), with the markers on top.
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

void RealmScene::gatherRealms(const Simulation& sim, const SceneMarkers& markers) {
    realms_.clear();
    if (!markers.otherRealms.empty()) {
        for (const Simulation* r : markers.otherRealms)
            if (r) realms_.push_back(r);
        return;
    }
    for (const auto& r : sim.rivals)
        if (r) realms_.push_back(r.get());
}

void RealmScene::syncChunks(const Simulation& sim, bool force) {
    const std::shared_ptr<RenderBackend> renderer = backend_.lock();
    if (!renderer) return;
    // A map of another size is another realm: everything of the old one is forgotten first.
    if (simpleGround_.resized(sim.state.terrain))
        reset();
    else if (!force)
        return;
    simpleGround_.sync(*renderer, sim, frameIndex_);
}

RenderFrame RealmScene::frame(const Simulation& sim, const GameCamera& camera, const SceneMarkers& markers,
                              float alpha, float time) {
    RenderFrame out;
    frame(out, sim, camera, markers, alpha, time);
    return out;
}

void RealmScene::frame(RenderFrame& out, const Simulation& sim, const GameCamera& camera,
                       const SceneMarkers& markers, float alpha, float time) {
    ++frameIndex_;
    const WorldState& s = sim.state;
    // A fresh frame, whose batch lists come from the last one.
    batches_.recycle(out);
    out.lines.clear();
    out.billboards.clear();
    out.params = FrameParams();
    out.shadows = true;
    out.clearColor.reset();
    out.viewportWidth = SceneGrid::truncated(camera.viewSize.x);
    out.viewportHeight = SceneGrid::truncated(camera.viewSize.y);
    settings_.light(out, sim, camera, alpha, time);

    const GridBounds view = camera.visibleGridBounds(2);
    const SceneGrid::Bounds bounds{std::max<std::int64_t>(view.minX, 0), std::max<std::int64_t>(view.minY, 0),
                                   std::min(view.maxX, s.terrain.width - 1),
                                   std::min(view.maxY, s.terrain.height - 1)};
    if (bounds.empty()) return;
    gatherRealms(sim, markers);

    if (!detailModels_) {
        syncChunks(sim, simpleGround_.due(frameIndex_, settings_.chunkCheckInterval));
        if (!simpleGround_.draw(batches_, out, bounds)) return;
        syncRoads(sim);
        if (const std::optional<MeshHandle> roads = roads_.mesh())
            batches_.push(out, *roads, RenderPass::opaque).push_back(SceneGrid::instance(Mat4::identity()));
        lists_.draw(out, batches_, sim, realms_, markers, bounds, alpha);
        lists_.markerBatches(out, batches_, sim, markers, true);
        return;
    }
    if (const std::shared_ptr<RenderBackend> renderer = backend_.lock())
        ground_.sync(*renderer, sim, realms_);
    ground_.draw(batches_, out, bounds, settings_.groundDetail && camera.zoom > 0.55f);
    detail_.frame(out, {*detailModels_, batches_, realms_, settings_.groundDetail}, sim, camera, bounds,
                  markers, alpha, time);
    lists_.markerBatches(out, batches_, sim, markers, false);
}

} // namespace om
