// The full-detail path's frame above the ground: the detailed props turned into batches sorted by model key,
// with the placement ghost on top.
#include "OstrelGame/Scene/SceneDetailPass.hpp"

#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Scene/SceneBatches.hpp"
#include "OstrelGame/Scene/SceneMarkers.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <string>

namespace om {

void SceneDetailPass::frame(RenderFrame& frame, const Inputs& in, const Simulation& sim,
                            const GameCamera& camera, const SceneGrid::Bounds& bounds,
                            const SceneMarkers& markers, float alpha, float time) {
    const float dt = std::clamp(time - lastTime_.value_or(time), 0.0f, 0.1f);
    lastTime_ = time;
    InstanceGroups& groups = groups_;
    groups.clear();
    const FrameParams& p = frame.params;
    props(groups, in, sim, camera, bounds, markers, alpha, time, p.params.y, p.fogColor.xyz(), p.sunDir.w,
          dt);
    SceneBatches::keepAssign(frame.lines, groups.lines);
    SceneBatches::keepAssign(frame.billboards, groups.sprites);

    if (const auto& g = markers.ghost) {
        const Float3 at =
            RealmSpace::point(sim.state.terrain, Building::modelCenter(g->type, g->tile, g->facing));
        const Mat4 model = Mat4::translation(at) * Mat4::rotationY(SceneGrid::facingYaw(g->facing));
        const Float4 tint = g->ok ? Float4{0.45f, 0.95f, 0.45f, 1} : Float4{0.95f, 0.35f, 0.3f, 1};
        groups.addGhost(std::string("b.") + std::string(rawValue(g->type)), model, tint);
    }

    // Batches by model key in byte order, so the renderer sees the same order every frame; a key the
    // library lacks is dropped.
    const auto emit = [&](const std::vector<InstanceGroups::Group>& list, RenderPass pass) {
        order_.clear();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i].instances.empty()) order_.push_back(i);
        std::sort(order_.begin(), order_.end(),
                  [&](std::size_t a, std::size_t b) { return list[a].key < list[b].key; });
        for (const std::size_t i : order_)
            if (const DetailModel* m = in.models.find(list[i].key)) {
                std::vector<DrawInstance>& out = in.batches.push(frame, m->mesh, pass);
                SceneBatches::keepAssign(out, list[i].instances);
            }
    };
    emit(groups.batches(), RenderPass::opaque);
    emit(groups.ghosts(), RenderPass::ghost);
}

} // namespace om
