// The full-detail path's ground: the terrain meshes by chunk with the coast laid into them and the water
// sheet, the road meshes and their detail chunks, each chunk rebuilt when its change key moves.
#include "OstrelGame/Scene/SceneGround.hpp"

#include "OstrelGame/Scene/SceneBatches.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"

#include <algorithm>

namespace om {

SceneGround::CoastBuild SceneGround::buildCoast(const Terrain& t) {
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

void SceneGround::prepare(const Simulation& sim) {
    const Terrain& t = sim.state.terrain;
    // A build already under way for another map is finished and dropped first.
    coastBuild_ = std::async(std::launch::async, [terrain = t] { return buildCoast(terrain); });
    coastBuildSeed_ = t.seed;
    coastBuildWidth_ = t.width;
    coastBuildHeight_ = t.height;
    coastBuildVersion_ = sim.state.terrainVersion.value_or(0);
}

SceneGround::CoastBuild SceneGround::takeCoast(const Terrain& t, std::int64_t terrainVersion) {
    if (coastBuild_.valid()) {
        std::future<CoastBuild> build = std::move(coastBuild_);
        if (coastBuildSeed_ == t.seed && coastBuildWidth_ == t.width && coastBuildHeight_ == t.height &&
            coastBuildVersion_ == terrainVersion)
            return build.get();
    }
    return buildCoast(t);
}

void SceneGround::sync(RenderBackend& renderer, const Simulation& sim,
                       std::span<const Simulation* const> realms) {
    const Terrain& t = sim.state.terrain;

    if (!shoreline_ || shoreline_->seed != t.seed || shoreline_->width != t.width ||
        shoreline_->height != t.height) {
        CoastBuild built = takeCoast(t, sim.state.terrainVersion.value_or(0));
        shoreline_.emplace(std::move(built.shoreline));
        coast_ = std::move(built.coast);
        plan_ = std::move(built.plan);
        for (GroundChunkMesh& c : chunks_)
            if (c.mesh) renderer.releaseMesh(*c.mesh);
        chunks_.clear();
        if (water_) renderer.releaseMesh(*water_);
        water_.reset();
        key_.reset();
        if (!built.water.isEmpty()) water_ = renderer.makeMesh(std::move(built.water), "water");
    }

    const std::string& key = keys_.terrainKey(sim);
    if (key != key_) {
        if (key_)
            key_->assign(key);
        else
            key_ = key;
        RealmGround::groundChunkSignatures(sim, *plan_, signatures_);
        chunks_.resize(signatures_.size());
        wanted_.assign(signatures_.size(), 0);
        bool any = false;
        for (std::size_t k = 0; k < signatures_.size(); ++k) {
            GroundChunkMesh& c = chunks_[k];
            if (c.signature == signatures_[k]) continue;
            // Forgotten as it is released, so that a failed upload below leaves no handle to release twice.
            if (c.mesh) renderer.releaseMesh(*c.mesh);
            c.mesh.reset();
            wanted_[k] = 1;
            any = true;
        }
        if (any) {
            ++rebuilds_;
            for (RealmGround::GroundChunk& g :
                 RealmGround::groundChunks(sim, *shoreline_, *coast_, *plan_, wanted_)) {
                MeshData m = g.mesh.takeMeshData();
                if (!m.isEmpty())
                    chunks_[static_cast<std::size_t>(g.cy * plan_->columns + g.cx)].mesh =
                        renderer.makeMesh(std::move(m), "terrain");
            }
        }
        for (std::size_t k = 0; k < signatures_.size(); ++k)
            chunks_[k].signature = signatures_[k];
    }
    syncRoads(renderer, sim, realms);
}

void SceneGround::RoadChunkMeshes::release(RenderBackend& renderer) {
    if (base) renderer.releaseMesh(*base);
    base.reset();
    for (const RoadDetailMesh& r : detail)
        renderer.releaseMesh(r.mesh);
    detail.clear();
    signature = 0;
}

void SceneGround::syncRoads(RenderBackend& renderer, const Simulation& sim,
                            std::span<const Simulation* const> realms) {
    // The roads of every other realm drawn (the partner's in a shared match among them), as far as this
    // realm has explored.
    const std::string& roadKey = keys_.roadKey(sim, realms);
    if (roadKey == roadKey_) return;
    if (roadKey_)
        roadKey_->assign(roadKey);
    else
        roadKey_ = roadKey;
    const std::span<const RoadSegment> theirs = keys_.theirs();
    RealmGround::roadChunkSignatures(sim, theirs, roadSignatures_);
    if (roads_.size() != roadSignatures_.size()) {
        for (RoadChunkMeshes& c : roads_)
            c.release(renderer);
        roads_.clear();
        roads_.resize(roadSignatures_.size());
    }
    roadWanted_.assign(roadSignatures_.size(), 0);
    bool any = false;
    for (std::size_t k = 0; k < roadSignatures_.size(); ++k) {
        RoadChunkMeshes& c = roads_[k];
        if (c.signature == roadSignatures_[k]) continue;
        // Forgotten as they are released, so that a failed upload below leaves no handle to release twice.
        c.release(renderer);
        roadWanted_[k] = roadSignatures_[k] != 0 ? 1 : 0;
        any = any || roadWanted_[k] != 0;
    }
    const auto cols = static_cast<std::size_t>(RealmGround::roadChunkColumns(sim.state.terrain));
    if (any)
        for (RealmGround::RoadChunkLayers& layers : RealmGround::roadChunks(sim, theirs, roadWanted_)) {
            RoadChunkMeshes& c =
                roads_[static_cast<std::size_t>(layers.cy) * cols + static_cast<std::size_t>(layers.cx)];
            if (!layers.base.indices.empty()) c.base = renderer.makeMesh(layers.base.takeMeshData(), "roads");
            for (RoadDetailChunk& d : layers.detail) {
                if (d.builder.vertices.empty()) continue;
                c.detail.push_back({d.cx, d.cy, renderer.makeMesh(d.builder.takeMeshData(), "roadDetail")});
            }
        }
    for (std::size_t k = 0; k < roadSignatures_.size(); ++k)
        roads_[k].signature = roadSignatures_[k];
}

void SceneGround::draw(SceneBatches& batches, RenderFrame& frame, const SceneGrid::Bounds& bounds,
                       bool roadDetail) const {
    const auto identity = [&](MeshHandle mesh, RenderPass pass) {
        batches.push(frame, mesh, pass).push_back(SceneGrid::instance(Mat4::identity()));
    };
    for (const GroundChunkMesh& ground : chunks_)
        if (ground.mesh) identity(*ground.mesh, RenderPass::opaque);
    if (water_) identity(*water_, RenderPass::water);
    for (const RoadChunkMeshes& roads : roads_)
        if (roads.base) identity(*roads.base, RenderPass::opaque);
    if (roadDetail) {
        const std::int64_t c = RealmGround::roadDetailChunk;
        for (const RoadChunkMeshes& roads : roads_)
            for (const RoadDetailMesh& r : roads.detail)
                if (r.x * c <= bounds.maxX && (r.x + 1) * c > bounds.minX && r.y * c <= bounds.maxY &&
                    (r.y + 1) * c > bounds.minY)
                    identity(r.mesh, RenderPass::opaque);
    }
}

void SceneGround::release(RenderBackend* renderer) {
    if (renderer) {
        for (const GroundChunkMesh& c : chunks_)
            if (c.mesh) renderer->releaseMesh(*c.mesh);
        if (water_) renderer->releaseMesh(*water_);
        for (RoadChunkMeshes& c : roads_)
            c.release(*renderer);
    }
    chunks_.clear();
    water_.reset();
    roads_.clear();
    key_.reset();
    roadKey_.reset();
}

} // namespace om
