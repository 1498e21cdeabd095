// HostClearRenderer: the CPU renderer. It keeps uploaded meshes, clears a HostSurface to the frame's
// clear colour, optionally rasterizes the frame's meshes into it, composites a finished overlay on top
// and keeps the statistics the named CPU renderers report.
#pragma once

#include "OstrelPlatform/Render/HostSurface.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"
#include "OstrelPlatform/Render/SoftRasterizer.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace om {

class HostClearRenderer {
  public:
    // `rasterThreads` as for SoftRasterizer: 0 takes the processors the process may run on.
    explicit HostClearRenderer(bool rasterizes, int rasterThreads = 0);

    const HostSurface& surface() const { return surface_; }
    std::int64_t framesRendered() const { return framesRendered_; }
    RenderStats lastStats() const { return lastStats_; }
    std::optional<Float4> lastClearColor() const { return lastClearColor_; }
    std::int64_t lastCoveredPixels() const { return lastCoveredPixels_; }
    std::int64_t meshCount() const { return static_cast<std::int64_t>(meshes_.size()); }
    bool rasterizes() const { return rasterizes_; }
    void setRasterizes(bool on) { rasterizes_ = on; }
    HostClearInspectable::Overlay overlay() const { return overlay_; }
    void setOverlay(HostClearInspectable::Overlay overlay) { overlay_ = overlay; }
    SoftRasterizer& raster() { return raster_; }

    // The name a mesh was made with; none for an unknown handle.
    std::optional<std::string> name(MeshHandle mesh) const;
    // The mesh kept under a handle; null for an unknown handle.
    const MeshData* mesh(MeshHandle mesh) const;
    // Refuses an index past the vertex list with invalidMesh ("<name>: index I out of N vertices"),
    // storing nothing; otherwise keeps the mesh (moved in) under the next id. Ids are never reused.
    MeshHandle makeMesh(MeshData data, std::string_view name);
    void releaseMesh(MeshHandle mesh);
    // Counts, clears, rasterizes when asked, composites the overlay; an unknown handle on a batch with
    // instances throws unknownMesh and leaves the renderer as it was.
    RenderStats render(const RenderFrame& frame);

  private:
    struct Entry {
        std::string name;
        MeshData data;
        MeshSharing sharing; // built by the rasterizer at the mesh's first draw
    };
    std::unordered_map<MeshHandle, Entry> meshes_;
    std::int64_t nextID_ = 1;
    SoftRasterizer raster_;
    HostSurface surface_;
    std::int64_t framesRendered_ = 0;
    RenderStats lastStats_;
    std::optional<Float4> lastClearColor_;
    std::int64_t lastCoveredPixels_ = 0;
    bool rasterizes_;
    HostClearInspectable::Overlay overlay_ = nullptr;
};

} // namespace om
