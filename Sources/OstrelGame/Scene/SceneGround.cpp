// The full-detail path's ground and frame: the terrain meshes by chunk with the coast laid into them and the
// water sheet, the road meshes and their detail chunks, each chunk rebuilt when its change key moves, and the
// detail frame that turns the detailed props into batches sorted by model key, with the placement ghost and
// the markers on top.
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Effects/SceneLighting.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"

#include <algorithm>

namespace om {

RealmScene::CoastBuild RealmScene::buildCoast(const Terrain& t) {
    Shoreline shoreline(t);
    Shoreline::CoastGeometry coast = shoreline.buildGeometry(t);
    RealmGround::GroundChunkPlan plan = RealmGround::groundChunkPlan(t, coast);
    MeshData water = coast.water.meshData();
    for (RenderVertex& v : water.vertices) {
        v.color = {0.3f, 0.52f, 0.6f, 1};
        v.params.w = 7;
    }
    return {std::move(shoreline), std::move(coast), std::move(plan), std::move(water)};
}

void RealmScene::prepareGround(const Simulation& sim) {
    if (!detailModels_) return;
    const Terrain& t = sim.state.terrain;
    // A build already under way for another map is finished and dropped first.
    coastBuild_ = std::async(std::launch::async, [terrain = t] { return buildCoast(terrain); });
    coastBuildSeed_ = t.seed;
    coastBuildWidth_ = t.width;
    coastBuildHeight_ = t.height;
    coastBuildVersion_ = sim.state.terrainVersion.value_or(0);
}

RealmScene::CoastBuild RealmScene::takeCoast(const Terrain& t, std::int64_t terrainVersion) {
    if (coastBuild_.valid()) {
        std::future<CoastBuild> build = std::move(coastBuild_);
        if (coastBuildSeed_ == t.seed && coastBuildWidth_ == t.width && coastBuildHeight_ == t.height &&
            coastBuildVersion_ == terrainVersion)
            return build.get();
    }
    return buildCoast(t);
}

void RealmScene::syncGround(const Simulation& sim) {
    const std::shared_ptr<RenderBackend> renderer = backend_.lock();
    if (!renderer) return;
    const Terrain& t = sim.state.terrain;

    if (!shoreline_ || shoreline_->seed != t.seed || shoreline_->width != t.width ||
        shoreline_->height != t.height) {
        CoastBuild built = takeCoast(t, sim.state.terrainVersion.value_or(0));
        shoreline_.emplace(std::move(built.shoreline));
        coast_ = std::move(built.coast);
        groundPlan_ = std::move(built.plan);
        for (GroundChunkMesh& c : groundChunks_)
            if (c.mesh) renderer->releaseMesh(*c.mesh);
        groundChunks_.clear();
        if (waterMesh_) renderer->releaseMesh(*waterMesh_);
        waterMesh_.reset();
        groundKey_.reset();
        if (!built.water.isEmpty()) waterMesh_ = renderer->makeMesh(std::move(built.water), "water");
    }

    const std::string& key = groundKeys_.terrainKey(sim);
    if (key != groundKey_) {
        if (groundKey_)
            groundKey_->assign(key);
        else
            groundKey_ = key;
        RealmGround::groundChunkSignatures(sim, *groundPlan_, groundSignatures_);
        groundChunks_.resize(groundSignatures_.size());
        groundWanted_.assign(groundSignatures_.size(), 0);
        bool any = false;
        for (std::size_t k = 0; k < groundSignatures_.size(); ++k) {
            GroundChunkMesh& c = groundChunks_[k];
            if (c.signature == groundSignatures_[k]) continue;
            // Forgotten as it is released, so that a failed upload below leaves no handle to release twice.
            if (c.mesh) renderer->releaseMesh(*c.mesh);
            c.mesh.reset();
            groundWanted_[k] = 1;
            any = true;
        }
        if (any) {
            ++chunkRebuilds_;
            for (RealmGround::GroundChunk& g :
                 RealmGround::groundChunks(sim, *shoreline_, *coast_, *groundPlan_, groundWanted_)) {
                MeshData m = g.mesh.takeMeshData();
                if (!m.isEmpty())
                    groundChunks_[static_cast<std::size_t>(g.cy * groundPlan_->columns + g.cx)].mesh =
                        renderer->makeMesh(std::move(m), "terrain");
            }
        }
        for (std::size_t k = 0; k < groundSignatures_.size(); ++k)
            groundChunks_[k].signature = groundSignatures_[k];
    }
    syncGroundRoads(*renderer, sim);
}

void RealmScene::RoadChunkMeshes::release(RenderBackend& renderer) {
    if (base) renderer.releaseMesh(*base);
    base.reset();
    for (const RoadDetailMesh& r : detail)
        renderer.releaseMesh(r.mesh);
    detail.clear();
    signature = 0;
}

void RealmScene::syncGroundRoads(RenderBackend& renderer, const Simulation& sim) {
    // The roads of every other realm drawn (the partner's in a shared match among them), as far as this
    // realm has explored.
    const std::string& roadKey = groundKeys_.roadKey(sim, realms_);
    if (roadKey == groundRoadKey_) return;
    if (groundRoadKey_)
        groundRoadKey_->assign(roadKey);
    else
        groundRoadKey_ = roadKey;
    const std::span<const RoadSegment> theirs = groundKeys_.theirs();
    RealmGround::roadChunkSignatures(sim, theirs, roadSignatures_);
    if (groundRoads_.size() != roadSignatures_.size()) {
        for (RoadChunkMeshes& c : groundRoads_)
            c.release(renderer);
        groundRoads_.clear();
        groundRoads_.resize(roadSignatures_.size());
    }
    roadWanted_.assign(roadSignatures_.size(), 0);
    bool any = false;
    for (std::size_t k = 0; k < roadSignatures_.size(); ++k) {
        RoadChunkMeshes& c = groundRoads_[k];
        if (c.signature == roadSignatures_[k]) continue;
        // Forgotten as they are released, so that a failed upload below leaves no handle to release twice.
        c.release(renderer);
        roadWanted_[k] = roadSignatures_[k] != 0 ? 1 : 0;
        any = any || roadWanted_[k] != 0;
    }
    const auto cols = static_cast<std::size_t>(RealmGround::roadChunkColumns(sim.state.terrain));
    if (any)
        for (RealmGround::RoadChunkLayers& layers : RealmGround::roadChunks(sim, theirs, roadWanted_)) {
            RoadChunkMeshes& c = groundRoads_[static_cast<std::size_t>(layers.cy) * cols +
                                              static_cast<std::size_t>(layers.cx)];
            if (!layers.base.indices.empty()) c.base = renderer.makeMesh(layers.base.takeMeshData(), "roads");
            for (RoadDetailChunk& d : layers.detail) {
                if (d.builder.vertices.empty()) continue;
                c.detail.push_back({d.cx, d.cy, renderer.makeMesh(d.builder.takeMeshData(), "roadDetail")});
            }
        }
    for (std::size_t k = 0; k < roadSignatures_.size(); ++k)
        groundRoads_[k].signature = roadSignatures_[k];
}

void RealmScene::detailFrame(RenderFrame& frame, const Simulation& sim, const GameCamera& camera,
                             const SceneGrid::Bounds& bounds, const SceneMarkers& markers, float alpha,
                             float time) {
    if (!detailModels_) return;
    const float dt = std::clamp(time - lastTime.value_or(time), 0.0f, 0.1f);
    lastTime = time;
    InstanceGroups& groups = groups_;
    groups.clear();
    const FrameParams& p = frame.params;
    detailProps(groups, sim, camera, bounds, markers, alpha, time, p.params.y, p.fogColor.xyz(), p.sunDir.w,
                dt);
    keepAssign(frame.lines, groups.lines);
    keepAssign(frame.billboards, groups.sprites);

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
            if (const DetailModel* m = detailModels_->find(list[i].key)) {
                std::vector<DrawInstance>& out = pushBatch(frame, m->mesh, pass);
                keepAssign(out, list[i].instances);
            }
    };
    emit(groups.batches(), RenderPass::opaque);
    emit(groups.ghosts(), RenderPass::ghost);
    markerBatches(frame, sim, markers, false);
}

} // namespace om
