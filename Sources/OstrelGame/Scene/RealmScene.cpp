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

void RealmScene::attach(const std::shared_ptr<RenderBackend>& renderer) {
    backend_ = renderer;
    if (!renderer) return;
    for (const std::string_view key : RealmModels::keys)
        batches_.upload(*renderer, std::string(key), RealmModels::build(key));
    if (settings_.detail == RealmDetail::full) {
        DetailModels uploaded = DetailModels::upload(*renderer);
        // An earlier library is released rather than forgotten, so no handle outlives its record.
        if (detailModels_) detailModels_->release(*renderer);
        detailModels_ = std::move(uploaded);
    } else {
        for (const char* key : simpleLibraryKeys)
            batches_.upload(*renderer, key, libraryMesh(key));
    }
}

void RealmScene::setDetail(RealmDetail to) {
    if (to == settings_.detail) return;
    settings_.detail = to;
    const std::shared_ptr<RenderBackend> renderer = backend_.lock();
    if (!renderer) return;
    detach();
    attach(renderer);
}

void RealmScene::detach() {
    const std::shared_ptr<RenderBackend> renderer = backend_.lock();
    if (!renderer) return;
    batches_.release(*renderer);
    if (detailModels_) detailModels_->release(*renderer);
    detailModels_.reset();
    ground_.release(renderer.get());
    simpleGround_.release(*renderer);
    roads_.release(*renderer);
    simpleGround_.clear();
    roads_.forget();
}

void RealmScene::reset() {
    const std::shared_ptr<RenderBackend> renderer = backend_.lock();
    if (renderer) {
        simpleGround_.release(*renderer);
        roads_.release(*renderer);
    }
    ground_.release(renderer.get());
    simpleGround_.forget();
    roads_.forget();
    detail_.forget();
}

} // namespace om
