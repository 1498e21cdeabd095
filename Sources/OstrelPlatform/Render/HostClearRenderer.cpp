// The CPU renderer's mesh table, frame counting, clear, rasterization and overlay.
#include "OstrelPlatform/Render/HostClearRenderer.hpp"

namespace om {

HostClearRenderer::HostClearRenderer(bool rasterizes, int rasterThreads)
    : raster_(rasterThreads), rasterizes_(rasterizes) {}

std::optional<std::string> HostClearRenderer::name(MeshHandle mesh) const {
    const auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return std::nullopt;
    return it->second.name;
}

const MeshData* HostClearRenderer::mesh(MeshHandle mesh) const {
    const auto it = meshes_.find(mesh);
    return it == meshes_.end() ? nullptr : &it->second.data;
}

MeshHandle HostClearRenderer::makeMesh(MeshData data, std::string_view name) {
    const std::size_t n = data.vertices.size();
    for (const std::uint32_t i : data.indices)
        if (i >= n)
            throw RenderBackendError::invalidMesh(std::string(name) + ": index " + std::to_string(i) +
                                                  " out of " + std::to_string(n) + " vertices");
    const MeshHandle handle{nextID_++};
    meshes_.emplace(handle, Entry{std::string(name), std::move(data), {}});
    return handle;
}

void HostClearRenderer::releaseMesh(MeshHandle mesh) { meshes_.erase(mesh); }

RenderStats HostClearRenderer::render(const RenderFrame& frame) {
    const RenderStats stats = countFrame(frame, [&](MeshHandle h) -> std::optional<std::int64_t> {
        const MeshData* data = mesh(h);
        if (!data) return std::nullopt;
        return static_cast<std::int64_t>(data->indices.size() / 3);
    });
    const Float4 clear = frame.resolvedClearColor();
    lastCoveredPixels_ = 0;
    if (rasterizes_ && frame.viewportWidth > 0 && frame.viewportHeight > 0) {
        // The rasterizer clears band by band on its threads before drawing each band.
        surface_.reshapeForOverwrite(frame.viewportWidth, frame.viewportHeight);
        lastCoveredPixels_ = raster_.draw(
            frame, surface_,
            [&](MeshHandle h) -> RasterMesh {
                const auto it = meshes_.find(h);
                if (it == meshes_.end()) return {};
                return {&it->second.data, &it->second.sharing};
            },
            HostSurface::pack(clear));
    } else {
        surface_.clear(clear, frame.viewportWidth, frame.viewportHeight);
    }
    if (overlay_) overlay_->composite(surface_);
    lastClearColor_ = clear;
    framesRendered_ += 1;
    lastStats_ = stats;
    return stats;
}

} // namespace om
