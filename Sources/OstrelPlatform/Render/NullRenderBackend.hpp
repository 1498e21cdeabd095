// NullRenderBackend: the renderer that draws nothing. It hands out handles, remembers each mesh's name
// and triangle count, refuses frames that draw meshes it never received, and counts like a real renderer.
#pragma once

#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <map>
#include <optional>
#include <string>

namespace om {

class NullRenderBackend final : public RenderBackend {
  public:
    const RenderBackendInfo& info() const override { return info_; }
    // Never fails: the indices are not checked.
    MeshHandle makeMesh(MeshData data, std::string_view name) override;
    void releaseMesh(MeshHandle mesh) override;
    RenderStats render(const RenderFrame& frame) override;

    std::int64_t framesRendered() const { return framesRendered_; }
    RenderStats lastStats() const { return lastStats_; }
    std::int64_t meshCount() const { return static_cast<std::int64_t>(meshes_.size()); }
    std::optional<std::string> name(MeshHandle mesh) const;

  private:
    struct Entry {
        std::string name;
        std::int64_t triangles = 0;
    };
    RenderBackendInfo info_{RenderBackendKind::null, "none", false, RenderBackendMode::headless};
    std::map<MeshHandle, Entry> meshes_;
    std::int64_t nextID_ = 1;
    std::int64_t framesRendered_ = 0;
    RenderStats lastStats_;
};

} // namespace om
