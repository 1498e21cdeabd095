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
    if (roadMesh_) renderer.releaseMesh(*roadMesh_);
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
    roadMesh_.reset();
    roadSignature_ = noSignature;
}

void RealmScene::reset() {
    const std::shared_ptr<RenderBackend> renderer = backend_.lock();
    if (renderer) releaseChunksAndRoads(*renderer);
    releaseGround(renderer.get());
    chunks_.clear();
    roadMesh_.reset();
    roadSignature_ = noSignature;
    lastChunkCheck_ = -1000;
    workerYaw.clear();
    gaits.clear();
    // Door states belong to the buildings of one simulation: kept, they would swing the doors of
    // whatever building of the next realm happens to reuse an id.
    doorStates.clear();
    lastTime.reset();
    particles = Particles3D();
}

Float4 RealmScene::professionColor(Profession p) {
    if (isSoldier(p)) return {0.8f, 0.2f, 0.18f, 1};
    switch (p) {
    case Profession::carrier:
        return {0.85f, 0.72f, 0.5f, 1};
    case Profession::builder:
        return {0.95f, 0.55f, 0.2f, 1};
    case Profession::woodcutter:
    case Profession::forester:
        return {0.3f, 0.55f, 0.25f, 1};
    case Profession::stonecutter:
    case Profession::miner:
        return {0.55f, 0.55f, 0.6f, 1};
    default:
        return {0.3f, 0.42f, 0.75f, 1};
    }
}

Float4 RealmScene::goodColor(Good g) {
    if (g == Good::log || g == Good::plank) return {0.62f, 0.45f, 0.28f, 1};
    if (g == Good::stone) return {0.7f, 0.7f, 0.7f, 1};
    if (isFood(g)) return {0.9f, 0.75f, 0.35f, 1};
    if (isTool(g)) return {0.5f, 0.55f, 0.62f, 1};
    return {0.8f, 0.5f, 0.45f, 1};
}

Float4 RealmScene::wallColor(BuildCategory c) {
    switch (c) {
    case BuildCategory::basics:
        return {0.86f, 0.78f, 0.64f, 1};
    case BuildCategory::woodStone:
        return {0.7f, 0.56f, 0.4f, 1};
    case BuildCategory::food:
        return {0.9f, 0.84f, 0.66f, 1};
    case BuildCategory::mining:
        return {0.56f, 0.54f, 0.52f, 1};
    case BuildCategory::crafts:
        return {0.8f, 0.64f, 0.52f, 1};
    case BuildCategory::village:
        return {0.92f, 0.86f, 0.76f, 1};
    case BuildCategory::defense:
        return {0.62f, 0.62f, 0.64f, 1};
    case BuildCategory::muster:
        return {0.64f, 0.52f, 0.46f, 1};
    }
    return {0.86f, 0.78f, 0.64f, 1};
}

Float4 RealmScene::roofColor(BuildingType type, BuildCategory c) {
    if (type == BuildingType::ostrelHall) return {0.68f, 0.24f, 0.18f, 1};
    switch (c) {
    case BuildCategory::woodStone:
        return {0.42f, 0.3f, 0.2f, 1};
    case BuildCategory::food:
        return {0.88f, 0.74f, 0.38f, 1};
    case BuildCategory::mining:
    case BuildCategory::defense:
        return {0.36f, 0.38f, 0.44f, 1};
    case BuildCategory::village:
        return {0.3f, 0.48f, 0.62f, 1};
    default:
        return {0.58f, 0.3f, 0.22f, 1};
    }
}

} // namespace om
