// The null renderer's mesh table and frame counting.
#include "OstrelPlatform/Render/NullRenderBackend.hpp"

namespace om {

MeshHandle NullRenderBackend::makeMesh(MeshData data, std::string_view name) {
    const MeshHandle handle{nextID_++};
    meshes_[handle] = {std::string(name), static_cast<std::int64_t>(data.indices.size() / 3)};
    return handle;
}

void NullRenderBackend::releaseMesh(MeshHandle mesh) { meshes_.erase(mesh); }

RenderStats NullRenderBackend::render(const RenderFrame& frame) {
    const RenderStats stats = countFrame(frame, [&](MeshHandle h) -> std::optional<std::int64_t> {
        const auto it = meshes_.find(h);
        if (it == meshes_.end()) return std::nullopt;
        return it->second.triangles;
    });
    framesRendered_ += 1;
    lastStats_ = stats;
    return stats;
}

std::optional<std::string> NullRenderBackend::name(MeshHandle mesh) const {
    const auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return std::nullopt;
    return it->second.name;
}

} // namespace om
