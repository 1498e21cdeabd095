// The Direct3D 12 device backend and its device factory.
#include "OstrelWin/D3D12Device.hpp"

#include "OstrelGame/UI/Kit/UIAtlas.hpp"
#include "OstrelPlatform/Render/RenderBackends.hpp"
#include "OstrelWin/Console.hpp"

#include <algorithm>
#include <cstring>

namespace om {

namespace {

std::uint32_t side(std::int64_t n) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(n, 1, std::int64_t{0xFFFFFFFF}));
}

bool isIdentity(const Mat4& m) { return m == Mat4::identity(); }

const float* floatsOf(const Float4& v) { return &v.x; }

} // namespace

D3D12DeviceBackend::D3D12DeviceBackend(const OmD3D12Api& api, const Settings& settings)
    : api_(api), cpu_(settings.rasterize) {
    char error[512] = {};
    std::uint32_t flags = 0;
    if (settings.debug) flags |= OM_D3D12_DEBUG;
    if (settings.warp) flags |= OM_D3D12_WARP;
    if (!settings.scene) flags |= OM_D3D12_NO_SCENE;
    om_d3d12* ctx = nullptr;
    const std::int32_t result = api_.create(settings.window, side(settings.width), side(settings.height),
                                            flags, &ctx, error, sizeof error);
    if (result != 0 || !ctx) {
        error[sizeof error - 1] = '\0';
        throw RenderBackendError::unavailable(error);
    }
    ctx_ = ctx;
    window_ = settings.window;
    sceneMode_ = settings.scene;
    capture_ = settings.capture;
    msaa_ = api_.msaaSamples(ctx_);
    info_ = {RenderBackendKind::direct3D12, makeDeviceName(), false, RenderBackendMode::device};
}

D3D12DeviceBackend::~D3D12DeviceBackend() { api_.destroy(ctx_); }

std::string D3D12DeviceBackend::makeDeviceName() const {
    std::string name = api_.adapterName(ctx_);
    if (name.empty()) name = "D3D12 adapter";
    if (sceneMode_)
        return name + " \u2014 DXGI swap chain, GPU mesh pass (HLSL, " +
               std::to_string(std::max<std::int64_t>(1, msaa_)) + "x MSAA, " +
               std::to_string(api_.shadowSize(ctx_)) + " sun shadows, ink + grade post pass)";
    return name + " \u2014 DXGI swap chain" + (cpu_.rasterizes() ? ", CPU-rasterized frame" : ", clear only");
}

const RenderBackendInfo& D3D12DeviceBackend::info() const {
    info_.presents = api_.presentCount(ctx_) > 0;
    return info_;
}

void D3D12DeviceBackend::check(std::int32_t result, std::string_view what) const {
    if (result == 0) return;
    throw RenderBackendError::unavailable("D3D12 " + std::string(what) + ": " + api_.lastError(ctx_));
}

MeshHandle D3D12DeviceBackend::makeMesh(MeshData data, std::string_view name) {
    if (!sceneMode_) return cpu_.makeMesh(std::move(data), name);
    const std::size_t n = data.vertices.size();
    for (const std::uint32_t i : data.indices)
        if (i >= n)
            throw RenderBackendError::invalidMesh(std::string(name) + ": index " + std::to_string(i) +
                                                  " out of " + std::to_string(n) + " vertices");
    if (data.indices.empty()) throw RenderBackendError::invalidMesh(std::string(name) + ": no triangles");
    std::uint32_t id = 0;
    check(api_.meshCreate(ctx_, data.vertices.data(), static_cast<std::uint32_t>(n), data.indices.data(),
                          static_cast<std::uint32_t>(data.indices.size()), &id),
          "mesh " + std::string(name));
    const MeshHandle handle{nextMeshID_++};
    meshes_.emplace(handle, GPUMesh{id, std::string(name), static_cast<std::int64_t>(data.indices.size())});
    return handle;
}

void D3D12DeviceBackend::releaseMesh(MeshHandle mesh) {
    if (!sceneMode_) {
        cpu_.releaseMesh(mesh);
        return;
    }
    const auto found = meshes_.find(mesh);
    if (found == meshes_.end()) return;
    api_.meshRelease(ctx_, found->second.id);
    meshes_.erase(found);
}

std::int32_t D3D12DeviceBackend::presentInterval(bool vsync, std::int64_t syncInterval) {
    if (!vsync || syncInterval <= 0) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(syncInterval, 4));
}

RenderStats D3D12DeviceBackend::render(const RenderFrame& frame) {
    const std::uint32_t w = side(frame.viewportWidth);
    const std::uint32_t h = side(frame.viewportHeight);
    if (sceneMode_) return renderScene(frame, w, h);
    const RenderStats stats = cpu_.render(frame);
    check(api_.resize(ctx_, w, h), "resize");
    const std::int32_t interval = presentInterval(vsync_, syncInterval_);
    const HostSurface& surface = cpu_.surface();
    if (cpu_.rasterizes() && surface.width() >= 1 && surface.height() >= 1) {
        check(api_.uploadPresent(ctx_, surface.pixels().data(), static_cast<std::uint32_t>(surface.width()),
                                 static_cast<std::uint32_t>(surface.height()), interval),
              "present");
    } else {
        const Float4 clear = frame.resolvedClearColor();
        check(api_.clearPresent(ctx_, clear.x, clear.y, clear.z, clear.w, interval), "present");
    }
    return stats;
}

RenderStats D3D12DeviceBackend::renderScene(const RenderFrame& frame, std::uint32_t w, std::uint32_t h) {
    // Statistics first: a batch naming an unknown mesh fails before anything reaches the GPU.
    RenderStats stats;
    for (const DrawBatch& batch : frame.batches) {
        if (batch.instances.empty()) continue;
        const auto found = meshes_.find(batch.mesh);
        if (found == meshes_.end()) throw RenderBackendError::unknownMesh(batch.mesh);
        const auto n = static_cast<std::int64_t>(batch.instances.size());
        stats.drawCalls += 1;
        stats.instances += n;
        stats.triangles += found->second.indexCount / 3 * n;
    }
    check(api_.resize(ctx_, w, h), "resize");
    check(api_.setRenderScale(ctx_, static_cast<float>(renderScale_)), "render scale");
    if (shadowQuality > 0) check(api_.setShadowSize(ctx_, shadowQuality == 1 ? 2048 : 4096), "shadow size");

    // The interface: a draw list for the GPU pass, else a layer composited on the CPU, else none.
    const UIDrawList* list = uiList_;
    bool hudLayer = false;
    if (!list && cpu_.overlay()) {
        overlaySurface_.clear({0, 0, 0, 0}, w, h);
        cpu_.overlay()->composite(overlaySurface_);
        hudLayer = true;
    }

    std::array<float, 80> constants;
    const FrameParams& p = frame.params;
    std::memcpy(constants.data(), p.viewProj.floats().data(), 16 * sizeof(float));
    std::memcpy(constants.data() + 16, p.view.floats().data(), 16 * sizeof(float));
    std::memcpy(constants.data() + 32, p.lightViewProj.floats().data(), 16 * sizeof(float));
    const Float4* vectors[] = {&p.cameraPos,   &p.sunDir,   &p.sunColor, &p.skyColor,
                               &p.groundColor, &p.fogColor, &p.params,   &p.screen};
    for (std::size_t i = 0; i < 8; ++i)
        std::memcpy(constants.data() + 48 + 4 * i, floatsOf(*vectors[i]), 4 * sizeof(float));
    const Float4 clear = frame.resolvedClearColor();
    const bool shadows = frame.shadows && !isIdentity(p.lightViewProj);
    check(api_.sceneBegin(ctx_, constants.data(), floatsOf(clear), shadows ? 1 : 0), "frame begin");

    for (const DrawBatch& batch : frame.batches) {
        if (batch.instances.empty()) continue;
        check(api_.sceneDraw(ctx_, meshes_.at(batch.mesh).id, static_cast<std::int32_t>(batch.pass),
                             reinterpret_cast<const float*>(batch.instances.data()),
                             static_cast<std::uint32_t>(batch.instances.size())),
              "draw");
    }
    if (list && list->count() > 0) {
        const bool atlasChanged = UIAtlas::version() != atlasVersion_ && UIAtlas::height() > 0;
        if (atlasChanged) {
            UIAtlas::bgra(atlasBGRA_);
            atlasVersion_ = UIAtlas::version();
        }
        check(api_.sceneUi(ctx_, list->floats.data(), static_cast<std::uint32_t>(list->count()),
                           atlasChanged ? atlasBGRA_.data() : nullptr, UIAtlas::width,
                           static_cast<std::uint32_t>(UIAtlas::height())),
              "ui pass");
        stats.drawCalls += 1;
    }
    if (!frame.lines.empty() || !frame.billboards.empty()) {
        check(api_.sceneOverlays(ctx_, reinterpret_cast<const float*>(frame.lines.data()),
                                 static_cast<std::uint32_t>(frame.lines.size()),
                                 reinterpret_cast<const float*>(frame.billboards.data()),
                                 static_cast<std::uint32_t>(frame.billboards.size())),
              "overlays");
        stats.drawCalls += (frame.lines.empty() ? 0 : 1) + (frame.billboards.empty() ? 0 : 1);
    }
    const std::int32_t interval = presentInterval(vsync_, syncInterval_);
    check(api_.sceneEnd(ctx_, hudLayer ? overlaySurface_.pixels().data() : nullptr,
                        static_cast<std::uint32_t>(overlaySurface_.width()),
                        static_cast<std::uint32_t>(overlaySurface_.height()), interval, capture_ ? 1 : 0),
          "present");
    if (capture_) {
        captured_.clear({0, 0, 0, 0}, w, h);
        check(api_.readCapture(ctx_, captured_.mutablePixels().data(), w, h), "readback");
    }
    gpuFrames_ += 1;
    gpuStats_ = stats;
    gpuClear_ = clear;
    return stats;
}

std::optional<HostSurface> D3D12DeviceBackend::hostSurface() const {
    if (sceneMode_) {
        if (capture_ && gpuFrames_ >= 1) return captured_;
        return std::nullopt;
    }
    if (cpu_.rasterizes()) return cpu_.surface();
    return std::nullopt;
}

bool D3D12DeviceBackend::rasterizes() const { return sceneMode_ ? false : cpu_.rasterizes(); }
std::int64_t D3D12DeviceBackend::framesRendered() const {
    return sceneMode_ ? gpuFrames_ : cpu_.framesRendered();
}
RenderStats D3D12DeviceBackend::lastStats() const { return sceneMode_ ? gpuStats_ : cpu_.lastStats(); }
std::optional<Float4> D3D12DeviceBackend::lastClearColor() const {
    return sceneMode_ ? gpuClear_ : cpu_.lastClearColor();
}
std::int64_t D3D12DeviceBackend::meshCount() const {
    return sceneMode_ ? static_cast<std::int64_t>(meshes_.size()) : cpu_.meshCount();
}
std::int64_t D3D12DeviceBackend::lastCoveredPixels() const {
    return sceneMode_ ? 0 : cpu_.lastCoveredPixels();
}

std::int64_t D3D12DeviceBackend::refreshHz() const {
    if (!refreshHz_) refreshHz_ = api_.refreshHz(window_);
    return *refreshHz_;
}

VSyncPresenting::BlockedMs D3D12DeviceBackend::blockedMs() const {
    BlockedMs out;
    api_.blockedMs(ctx_, &out.present, &out.gpu);
    return out;
}

std::optional<D3D12DeviceBackend::GpuPassMs> D3D12DeviceBackend::gpuPassMs() const {
    GpuPassMs out;
    if (api_.gpuPassMs(ctx_, &out.shadow, &out.main, &out.resolve, &out.post) == 0) return std::nullopt;
    return out;
}

std::uint32_t D3D12DeviceBackend::shadowSize() const { return api_.shadowSize(ctx_); }
std::uint64_t D3D12DeviceBackend::presentCount() const { return api_.presentCount(ctx_); }
std::uint32_t D3D12DeviceBackend::droppedDraws() const { return api_.droppedDraws(ctx_); }

namespace WindowsGraphics {

void installDeviceFactory(const OmD3D12Api& api, const FactorySettings& settings) {
    const OmD3D12Api* table = &api;
    RenderBackends::setDeviceFactory(
        [table, settings](RenderBackendKind kind, void* window) -> std::shared_ptr<RenderBackend> {
            if (kind != RenderBackendKind::direct3D12 || !window) return nullptr;
            D3D12DeviceBackend::Settings made{window, settings.width,   settings.height, settings.rasterize,
                                              true,   settings.capture, settings.warp,   settings.debug};
            if (settings.scene) {
                try {
                    auto backend = std::make_shared<D3D12DeviceBackend>(*table, made);
                    backend->setVsync(settings.vsync);
                    return backend;
                } catch (const RenderBackendError& error) {
                    Console::printLine("  gpu mesh pass unavailable: " + error.description() +
                                       " \u2014 using the CPU-rasterized frame");
                }
            }
            made.scene = false;
            auto backend = std::make_shared<D3D12DeviceBackend>(*table, made);
            backend->setVsync(settings.vsync);
            return backend;
        });
}

} // namespace WindowsGraphics
} // namespace om
