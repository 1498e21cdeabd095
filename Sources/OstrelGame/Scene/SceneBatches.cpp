#include "OstrelGame/Scene/SceneBatches.hpp"

#include <utility>

namespace om {

void SceneBatches::upload(RenderBackend& renderer, const std::string& key, MeshData data) {
    const MeshHandle handle = renderer.makeMesh(std::move(data), key);
    const auto [it, added] = models_.try_emplace(key, handle);
    if (!added) {
        renderer.releaseMesh(it->second);
        it->second = handle;
    }
}

void SceneBatches::release(RenderBackend& renderer) {
    for (const auto& [key, handle] : models_)
        renderer.releaseMesh(handle);
    models_.clear();
}

void SceneBatches::recycle(RenderFrame& frame) {
    for (auto b = frame.batches.rbegin(); b != frame.batches.rend(); ++b)
        spareBatches_.push_back(std::move(*b));
    frame.batches.clear();
}

std::vector<DrawInstance>& SceneBatches::push(RenderFrame& frame, MeshHandle mesh, RenderPass pass) {
    DrawBatch batch;
    if (!spareBatches_.empty()) {
        batch = std::move(spareBatches_.back());
        spareBatches_.pop_back();
        batch.instances.clear();
    }
    batch.mesh = mesh;
    batch.pass = pass;
    frame.batches.push_back(std::move(batch));
    return frame.batches.back().instances;
}

void SceneBatches::add(RenderFrame& frame, std::string_view key, const std::vector<DrawInstance>& instances) {
    if (instances.empty()) return;
    const auto it = models_.find(key);
    if (it == models_.end()) return;
    std::vector<DrawInstance>& out = push(frame, it->second, RenderPass::opaque);
    keepAssign(out, instances);
}

} // namespace om
