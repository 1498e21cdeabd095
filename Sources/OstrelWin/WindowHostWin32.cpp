// The window host on Windows: a Win32 window in a process aware of each monitor's DPI.
#include "COstrelD3D12/FlatRenderer.hpp"
#include "OstrelWin/HostWin32.hpp"
#include "OstrelWin/WindowHost.hpp"

namespace om {

std::unique_ptr<FrameHost> makeWindowHost(const WindowRequest& request) {
    om_win32_enable_dpi_awareness();
    auto host = std::make_unique<Win32Host>(request.title, request.width, request.height, request.fullScreen);
    host->escapeCloses = request.escapeCloses;
    return host;
}

} // namespace om
