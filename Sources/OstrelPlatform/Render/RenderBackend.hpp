// The renderer contract: what a renderer is (kind, mode, device name), its typed error, the
// RenderBackend interface every renderer implements and HostClearInspectable, the read side of a
// renderer whose frame is a CPU HostSurface.
#pragma once

#include "OstrelPlatform/Render/HostSurface.hpp"
#include "OstrelPlatform/Render/MeshData.hpp"
#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace om {

enum class RenderBackendKind : std::uint8_t { metal, direct3D12, vulkan, null };

inline constexpr std::array<RenderBackendKind, 4> allRenderBackendKinds{
    RenderBackendKind::metal, RenderBackendKind::direct3D12, RenderBackendKind::vulkan,
    RenderBackendKind::null};
// "metal", "direct3D12", "vulkan", "null".
std::string_view rawValue(RenderBackendKind kind);
// Exactly the raw values, capitals included; none for any other text.
std::optional<RenderBackendKind> renderBackendKindFromRaw(std::string_view raw);

enum class RenderBackendMode : std::uint8_t { device, hostClear, headless };
// "device", "hostClear", "headless".
std::string_view rawValue(RenderBackendMode mode);

struct RenderBackendInfo {
    RenderBackendKind kind = RenderBackendKind::null;
    std::string deviceName; // shown in the run summary
    bool presents = false;  // whether the renderer puts its frames on the screen itself
    RenderBackendMode mode = RenderBackendMode::headless;

    friend bool operator==(const RenderBackendInfo&, const RenderBackendInfo&) = default;
};

// The error of every renderer; its description is the message shown.
class RenderBackendError : public std::exception {
  public:
    struct NotImplemented {
        RenderBackendKind kind;
        friend bool operator==(const NotImplemented&, const NotImplemented&) = default;
    };
    struct Unavailable {
        std::string reason;
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    struct UnknownMesh {
        MeshHandle mesh;
        friend bool operator==(const UnknownMesh&, const UnknownMesh&) = default;
    };
    struct InvalidMesh {
        std::string reason;
        friend bool operator==(const InvalidMesh&, const InvalidMesh&) = default;
    };
    using Case = std::variant<NotImplemented, Unavailable, UnknownMesh, InvalidMesh>;

    static RenderBackendError notImplemented(RenderBackendKind kind) {
        return RenderBackendError(NotImplemented{kind});
    }
    static RenderBackendError unavailable(std::string reason) {
        return RenderBackendError(Unavailable{std::move(reason)});
    }
    static RenderBackendError unknownMesh(MeshHandle mesh) { return RenderBackendError(UnknownMesh{mesh}); }
    static RenderBackendError invalidMesh(std::string reason) {
        return RenderBackendError(InvalidMesh{std::move(reason)});
    }

    explicit RenderBackendError(Case c);
    const Case& value() const { return value_; }
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }
    friend bool operator==(const RenderBackendError& a, const RenderBackendError& b) {
        return a.value_ == b.value_;
    }

  private:
    Case value_;
    std::string description_;
};

// Every renderer. Held through std::shared_ptr; used from the main thread only.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const RenderBackendInfo& info() const = 0;
    // Takes the mesh into the renderer's keeping (moved, not copied) and returns a handle no other live
    // mesh of this renderer has. A renderer that draws meshes refuses an index past the vertex list
    // with invalidMesh and stays unchanged.
    virtual MeshHandle makeMesh(MeshData data, std::string_view name) = 0;
    // An unknown handle is ignored.
    virtual void releaseMesh(MeshHandle mesh) = 0;
    // Draws one frame; a batch with instances naming an unknown handle fails with unknownMesh.
    virtual RenderStats render(const RenderFrame& frame) = 0;
};

// A finished layer laid over a rendered frame: built before the render call and handed to the renderer
// as data, which composites it into the frame's pixels after the scene without reaching anything else.
class SurfaceOverlay {
  public:
    virtual ~SurfaceOverlay() = default;
    virtual void composite(HostSurface& surface) = 0;
};

// The read side of a renderer whose frame exists as a HostSurface on the CPU.
class HostClearInspectable {
  public:
    using Overlay = SurfaceOverlay*;

    virtual ~HostClearInspectable() = default;
    // The last frame produced, when there is one.
    virtual std::optional<HostSurface> hostSurface() const = 0;
    // Whether meshes are drawn into the surface or only the clear colour.
    virtual bool rasterizes() const = 0;
    virtual std::int64_t framesRendered() const = 0;
    virtual RenderStats lastStats() const = 0;
    virtual std::optional<Float4> lastClearColor() const = 0;
    virtual std::int64_t meshCount() const = 0;
    virtual std::int64_t lastCoveredPixels() const = 0;
    // The finished layer composited into the surface after each frame is drawn (none: nothing); the
    // caller keeps it alive while it is set.
    virtual Overlay hostOverlay() const = 0;
    virtual void setHostOverlay(Overlay overlay) = 0;
};

// The statistics every renderer counts alike: per batch with instances one draw call, its instances
// and (index count / 3) × instances triangles; one draw call and vertex count / 3 triangles for the
// lines; one draw call and two triangles per billboard. `triangles(handle)` gives a held mesh's
// triangle count or none, and an unknown handle on a batch with instances throws unknownMesh.
template <class TrianglesOf>
RenderStats countFrame(const RenderFrame& frame, TrianglesOf triangles) {
    RenderStats stats;
    for (const DrawBatch& batch : frame.batches) {
        if (batch.instances.empty()) continue;
        const std::optional<std::int64_t> perInstance = triangles(batch.mesh);
        if (!perInstance) throw RenderBackendError::unknownMesh(batch.mesh);
        const auto n = static_cast<std::int64_t>(batch.instances.size());
        stats.drawCalls += 1;
        stats.instances += n;
        stats.triangles += *perInstance * n;
    }
    if (!frame.lines.empty()) {
        stats.drawCalls += 1;
        stats.triangles += static_cast<std::int64_t>(frame.lines.size()) / 3;
    }
    if (!frame.billboards.empty()) {
        stats.drawCalls += 1;
        stats.triangles += 2 * static_cast<std::int64_t>(frame.billboards.size());
    }
    return stats;
}

} // namespace om
