// D3D12DeviceBackend: the Direct3D 12 renderer behind the renderer contract, over one context of the flat
// renderer. In scene mode meshes live on the GPU and every frame is drawn by the GPU scene pass with the
// interface as a draw list or a CPU-painted layer; in CPU mode an inner CPU renderer draws the frame and
// it is copied into the swap chain. WindowsGraphics installs the device factory that makes it.
#pragma once

#include "COstrelD3D12/FlatRenderer.hpp"
#include "OstrelPlatform/Render/HostClearRenderer.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"
#include "OstrelWin/RendererRoles.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace om {

class D3D12DeviceBackend final : public RenderBackend,
                                 public HostClearInspectable,
                                 public UIPassPresenting,
                                 public RenderScaling,
                                 public VSyncPresenting {
  public:
    struct Settings {
        void* window = nullptr;
        std::int64_t width = 0;
        std::int64_t height = 0;
        bool rasterize = true; // the inner CPU renderer rasterizes
        bool scene = true;     // build the GPU scene pass
        bool capture = false;  // read every scene frame back
        bool warp = false;     // the software adapter
        bool debug = false;    // the debug layer
    };
    struct GpuPassMs {
        double shadow = 0, main = 0, resolve = 0, post = 0;
    };

    // Throws RenderBackendError::unavailable with the flat renderer's creation message.
    D3D12DeviceBackend(const OmD3D12Api& api, const Settings& settings);
    ~D3D12DeviceBackend() override;
    D3D12DeviceBackend(const D3D12DeviceBackend&) = delete;
    D3D12DeviceBackend& operator=(const D3D12DeviceBackend&) = delete;

    // RenderBackend; `presents` turns true with the first successful present.
    const RenderBackendInfo& info() const override;
    MeshHandle makeMesh(MeshData data, std::string_view name) override;
    void releaseMesh(MeshHandle mesh) override;
    RenderStats render(const RenderFrame& frame) override;

    // HostClearInspectable: the read-back frame in scene mode with capture, the inner frame in CPU mode.
    std::optional<HostSurface> hostSurface() const override;
    bool rasterizes() const override;
    std::int64_t framesRendered() const override;
    RenderStats lastStats() const override;
    std::optional<Float4> lastClearColor() const override;
    std::int64_t meshCount() const override;
    std::int64_t lastCoveredPixels() const override;
    Overlay hostOverlay() const override { return cpu_.overlay(); }
    void setHostOverlay(Overlay overlay) override { cpu_.setOverlay(overlay); }

    bool sceneMode() const override { return sceneMode_; }
    const UIDrawList* uiList() const override { return uiList_; }
    void setUIList(const UIDrawList* list) override { uiList_ = list; }

    double renderScale() const override { return renderScale_; }
    void setRenderScale(double scale) override { renderScale_ = scale; }

    bool vsync() const override { return vsync_; }
    void setVsync(bool on) override { vsync_ = on; }
    std::int64_t syncInterval() const override { return syncInterval_; }
    void setSyncInterval(std::int64_t interval) override { syncInterval_ = interval; }
    std::int64_t refreshHz() const override;
    BlockedMs blockedMs() const override;

    // 0 leaves the shadow map alone, 1 asks for 2048 texels, 2 or more for 4096.
    std::int64_t shadowQuality = 2;
    // The scene targets' sample count (0 in CPU mode).
    std::int64_t msaa() const { return msaa_; }
    std::int64_t gpuFrames() const { return gpuFrames_; }
    // Average GPU milliseconds per pass; none while no frame has been measured.
    std::optional<GpuPassMs> gpuPassMs() const;
    // The flat renderer's shadow-map edge, presents and blocks refused on the last frame.
    std::uint32_t shadowSize() const;
    std::uint64_t presentCount() const;
    std::uint32_t droppedDraws() const;

    // The present interval of a frame: the sync interval up to 4 with vsync on, else 0.
    static std::int32_t presentInterval(bool vsync, std::int64_t syncInterval);

  private:
    struct GPUMesh {
        std::uint32_t id = 0;
        std::string name;
        std::int64_t indexCount = 0;
    };

    void check(std::int32_t result, std::string_view what) const;
    RenderStats renderScene(const RenderFrame& frame, std::uint32_t width, std::uint32_t height);
    std::string makeDeviceName() const;

    const OmD3D12Api& api_;
    bool sceneMode_ = false;
    bool capture_ = false;
    std::int64_t msaa_ = 0;
    mutable RenderBackendInfo info_;
    om_d3d12* ctx_ = nullptr;
    HostClearRenderer cpu_;
    std::map<MeshHandle, GPUMesh> meshes_;
    std::int64_t nextMeshID_ = 1;
    HostSurface overlaySurface_;
    const UIDrawList* uiList_ = nullptr;
    std::int64_t atlasVersion_ = -1;
    std::vector<std::uint32_t> atlasBGRA_;
    HostSurface captured_;
    std::int64_t gpuFrames_ = 0;
    RenderStats gpuStats_;
    std::optional<Float4> gpuClear_;
    void* window_ = nullptr;
    bool vsync_ = true;
    std::int64_t syncInterval_ = 1;
    mutable std::optional<std::int64_t> refreshHz_;
    double renderScale_ = 1.0;
};

namespace WindowsGraphics {

struct FactorySettings {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool rasterize = true;
    bool scene = true;
    bool capture = false;
    bool warp = false;
    bool debug = false;
    bool vsync = true;
};

// Sets the process-wide device factory: for direct3D12 with a window, a scene-mode backend, else (with
// the line "  gpu mesh pass unavailable: <reason> — using the CPU-rasterized frame") a CPU-mode one,
// whose failure reaches the selection; none for other kinds or without a window.
void installDeviceFactory(const OmD3D12Api& api, const FactorySettings& settings);
// The real flat renderer on Windows; none elsewhere.
const OmD3D12Api* nativeApi();

} // namespace WindowsGraphics
} // namespace om
