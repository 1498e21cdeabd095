// The named renderers of the Windows program's backend list when no GPU device is made: Direct3D 12
// and Vulkan substitutes that bear the kind's name and draw on the CPU through a HostClearRenderer.
#pragma once

#include "OstrelPlatform/Render/HostClearRenderer.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <memory>

namespace om {

// A CPU renderer under a GPU kind's name; forwards everything to its HostClearRenderer.
class CpuStandInBackend : public RenderBackend, public HostClearInspectable {
  public:
    CpuStandInBackend(RenderBackendInfo info, bool rasterize);

    const RenderBackendInfo& info() const override { return info_; }
    MeshHandle makeMesh(MeshData data, std::string_view name) override {
        return host_.makeMesh(std::move(data), name);
    }
    void releaseMesh(MeshHandle mesh) override { host_.releaseMesh(mesh); }
    RenderStats render(const RenderFrame& frame) override { return host_.render(frame); }

    std::optional<HostSurface> hostSurface() const override { return host_.surface(); }
    bool rasterizes() const override { return host_.rasterizes(); }
    std::int64_t framesRendered() const override { return host_.framesRendered(); }
    RenderStats lastStats() const override { return host_.lastStats(); }
    std::optional<Float4> lastClearColor() const override { return host_.lastClearColor(); }
    std::int64_t meshCount() const override { return host_.meshCount(); }
    std::int64_t lastCoveredPixels() const override { return host_.lastCoveredPixels(); }
    Overlay hostOverlay() const override { return host_.overlay(); }
    void setHostOverlay(Overlay overlay) override { host_.setOverlay(overlay); }
    std::optional<std::string> name(MeshHandle mesh) const { return host_.name(mesh); }
    HostClearRenderer& host() { return host_; }

  private:
    RenderBackendInfo info_;
    HostClearRenderer host_;
};

class Direct3D12RenderBackend final : public CpuStandInBackend {
  public:
    // A native device: not built on this layer, so it always throws notImplemented(direct3D12).
    [[noreturn]] static std::shared_ptr<Direct3D12RenderBackend> device(void* windowHandle);
    static std::shared_ptr<Direct3D12RenderBackend> hostClear(bool rasterize);
    explicit Direct3D12RenderBackend(bool rasterize);
};

class VulkanRenderBackend final : public CpuStandInBackend {
  public:
    // A native device: not built on this layer, so it always throws notImplemented(vulkan).
    [[noreturn]] static std::shared_ptr<VulkanRenderBackend> device(void* windowHandle);
    static std::shared_ptr<VulkanRenderBackend> hostClear(bool rasterize);
    explicit VulkanRenderBackend(bool rasterize);
};

} // namespace om
