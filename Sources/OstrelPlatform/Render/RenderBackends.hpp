// Backend selection: walks a list of renderer kinds, taking a native device from the host's factory,
// else (when allowed) a named CPU substitute, else the next kind; the null renderer ends the list. One
// human-readable line per kind tried goes back with the choice.
#pragma once

#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace om {

struct RenderBackendSelection {
    std::shared_ptr<RenderBackend> backend;
    std::vector<std::string> attempts;
};

namespace RenderBackends {

// Asked for direct3D12 or vulkan with the window handle (may be null): a backend, nothing (no native
// device of that kind here) or an exception whose what() goes into the attempt line.
using DeviceFactory = std::function<std::shared_ptr<RenderBackend>(RenderBackendKind, void* windowHandle)>;

// The process-wide factory; initially answers nothing for every kind. The Windows host installs its own.
const DeviceFactory& deviceFactory();
void setDeviceFactory(DeviceFactory factory);

inline constexpr std::array<RenderBackendKind, 3> preferredOnThisPlatform{
    RenderBackendKind::direct3D12, RenderBackendKind::vulkan, RenderBackendKind::null};

// Never fails.
RenderBackendSelection select(std::span<const RenderBackendKind> kinds, void* windowHandle,
                              bool allowHostClear, bool hostRasterize);
std::shared_ptr<RenderBackend> makeFirstAvailable(std::span<const RenderBackendKind> kinds,
                                                  void* windowHandle, bool allowHostClear);

} // namespace RenderBackends
} // namespace om
