// The Direct3D 12 and Vulkan CPU substitutes.
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"

namespace om {

CpuStandInBackend::CpuStandInBackend(RenderBackendInfo info, bool rasterize)
    : info_(std::move(info)), host_(rasterize) {}

Direct3D12RenderBackend::Direct3D12RenderBackend(bool rasterize)
    : CpuStandInBackend({RenderBackendKind::direct3D12, "host-clear (CPU, no D3D12 device)", false,
                         RenderBackendMode::hostClear},
                        rasterize) {}

std::shared_ptr<Direct3D12RenderBackend> Direct3D12RenderBackend::device(void*) {
    throw RenderBackendError::notImplemented(RenderBackendKind::direct3D12);
}

std::shared_ptr<Direct3D12RenderBackend> Direct3D12RenderBackend::hostClear(bool rasterize) {
    return std::make_shared<Direct3D12RenderBackend>(rasterize);
}

VulkanRenderBackend::VulkanRenderBackend(bool rasterize)
    : CpuStandInBackend({RenderBackendKind::vulkan, "host-clear (CPU, no Vulkan device)", false,
                         RenderBackendMode::hostClear},
                        rasterize) {}

std::shared_ptr<VulkanRenderBackend> VulkanRenderBackend::device(void*) {
    throw RenderBackendError::notImplemented(RenderBackendKind::vulkan);
}

std::shared_ptr<VulkanRenderBackend> VulkanRenderBackend::hostClear(bool rasterize) {
    return std::make_shared<VulkanRenderBackend>(rasterize);
}

} // namespace om
