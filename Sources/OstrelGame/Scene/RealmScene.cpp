#include "OstrelGame/Scene/RealmScene.hpp"

#include "OstrelGame/Scene/RealmModels.hpp"
#include "OstrelModels/Library/ModelLibrary.hpp"

#include <array>
#include <stdexcept>

namespace om {

namespace {

// The simple path draws these three library models beside the low-detail set.
constexpr std::array<const char*, 3> simpleLibraryKeys{"a.tradeRider", "a.packDonkey", "n.ground"};

// The mesh of one library model, built alone from its registration row.
MeshData libraryMesh(std::string_view key) {
    for (const ModelLibrary::Row& row : ModelLibrary::rows())
        for (int i = 0; i < row.count; ++i)
            if (row.key(i) == key) {
                const ModelDef def = row.build(i);
                return def.builder ? def.builder->meshData() : MeshData{};
            }
    throw std::invalid_argument("the model library has no model " + std::string(key));
}

} // namespace

void RealmScene::upload(RenderBackend& renderer, const std::string& key, MeshData data) {
    const MeshHandle handle = renderer.makeMesh(std::move(data), key);
    const auto [it, added] = models_.try_emplace(key, handle);
    if (!added) {
        renderer.releaseMesh(it->second);
        it->second = handle;
    }
}

void RealmScene::attach(const std::shared_ptr<RenderBackend>& renderer) {
    backend_ = renderer;
    if (!renderer) return;
    for (const std::string_view key : RealmModels::keys)
        upload(*renderer, std::string(key), RealmModels::build(key));
    if (detail == RealmDetail::full) {
        DetailModels uploaded = DetailModels::upload(*renderer);
        // An earlier library is released rather than forgotten, so no handle outlives its record.
        if (detailModels_) detailModels_->release(*renderer);
        detailModels_ = std::move(uploaded);
    } else {
        for (const char* key : simpleLibraryKeys)
            upload(*renderer, key, libraryMesh(key));
    }
}

void RealmScene::setDetail(RealmDetail to) {
    if (to == detail) return;
    detail = to;
    const std::shared_ptr<RenderBackend> renderer = backend_.lock();
    if (!renderer) return;
    detach();
    attach(renderer);
}

void RealmScene::releaseGround(RenderBackend* renderer) {
    if (renderer) {
        for (const GroundChunkMesh& c : groundChunks_)
            if (c.mesh) renderer->releaseMesh(*c.mesh);
        if (waterMesh_) renderer->releaseMesh(*waterMesh_);
        for (RoadChunkMeshes& c : groundRoads_)
            c.release(*renderer);
    }
    groundChunks_.clear();
    waterMesh_.reset();
    groundRoads_.clear();
    groundKey_.reset();
    groundRoadKey_.reset();
}

void RealmScene::releaseChunksAndRoads(RenderBackend& renderer) {
    for (const Chunk& c : chunks_)
        if (c.mesh) renderer.releaseMesh(*c.mesh);
    roads_.release(renderer);
}

void RealmScene::detach() {
    const std::shared_ptr<RenderBackend> renderer = backend_.lock();
    if (!renderer) return;
    for (const auto& [key, handle] : models_)
        renderer->releaseMesh(handle);
    if (detailModels_) detailModels_->release(*renderer);
    detailModels_.reset();
    releaseGround(renderer.get());
    releaseChunksAndRoads(*renderer);
    models_.clear();
    chunks_.clear();
    roads_.forget();
}

void RealmScene::reset() {
    const std::shared_ptr<RenderBackend> renderer = backend_.lock();
    if (renderer) releaseChunksAndRoads(*renderer);
    releaseGround(renderer.get());
    chunks_.clear();
    roads_.forget();
    lastChunkCheck_ = -1000;
    figures_.forgetStrides();
    // Door states belong to the buildings of one simulation: kept, they would swing the doors of
    // whatever building of the next realm happens to reuse an id.
    doors_.clear();
    lastTime.reset();
    particles = Particles3D();
}

} // namespace om
