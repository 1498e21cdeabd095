// The walk of backend selection and its attempt lines.
#include "OstrelPlatform/Render/RenderBackends.hpp"

#include "OstrelPlatform/Render/NullRenderBackend.hpp"
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"

#include <exception>

namespace om::RenderBackends {

namespace {
DeviceFactory& factorySlot() {
    static DeviceFactory factory = [](RenderBackendKind, void*) { return std::shared_ptr<RenderBackend>(); };
    return factory;
}

constexpr const char* deviceFailed = ": device failed \u2014 ";
} // namespace

const DeviceFactory& deviceFactory() { return factorySlot(); }

void setDeviceFactory(DeviceFactory factory) { factorySlot() = std::move(factory); }

RenderBackendSelection select(std::span<const RenderBackendKind> kinds, void* windowHandle,
                              bool allowHostClear, bool hostRasterize) {
    RenderBackendSelection selection;
    auto& lines = selection.attempts;
    for (const RenderBackendKind kind : kinds) {
        switch (kind) {
        case RenderBackendKind::metal:
            lines.emplace_back("metal: skipped (created by another platform's shell)");
            continue;
        case RenderBackendKind::null:
            lines.emplace_back("null: headless");
            selection.backend = std::make_shared<NullRenderBackend>();
            return selection;
        case RenderBackendKind::direct3D12:
        case RenderBackendKind::vulkan:
            break;
        }
        const std::string name(rawValue(kind));
        try {
            std::shared_ptr<RenderBackend> device;
            if (const DeviceFactory& factory = deviceFactory()) device = factory(kind, windowHandle);
            if (device) {
                lines.push_back(name + ": device (" + device->info().deviceName + ")");
                selection.backend = std::move(device);
                return selection;
            }
            if (kind == RenderBackendKind::direct3D12)
                Direct3D12RenderBackend::device(windowHandle);
            else
                VulkanRenderBackend::device(windowHandle);
        } catch (const std::exception& error) {
            lines.push_back(name + deviceFailed + error.what());
        } catch (...) {
            lines.push_back(name + deviceFailed + "unknown error");
        }
        if (!allowHostClear) continue;
        lines.push_back(name + ": host-clear (CPU bring-up" + (hostRasterize ? ", soft-raster" : "") +
                        ", no present)");
        if (kind == RenderBackendKind::direct3D12)
            selection.backend = Direct3D12RenderBackend::hostClear(hostRasterize);
        else
            selection.backend = VulkanRenderBackend::hostClear(hostRasterize);
        return selection;
    }
    lines.emplace_back("null: fallback");
    selection.backend = std::make_shared<NullRenderBackend>();
    return selection;
}

std::shared_ptr<RenderBackend> makeFirstAvailable(std::span<const RenderBackendKind> kinds,
                                                  void* windowHandle, bool allowHostClear) {
    return select(kinds, windowHandle, allowHostClear, false).backend;
}

} // namespace om::RenderBackends
