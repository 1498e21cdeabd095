// The window host on Linux: an SDL2 window.
#include "OstrelWin/HostSdl.hpp"
#include "OstrelWin/WindowHost.hpp"

namespace om {

std::unique_ptr<FrameHost> makeWindowHost(const WindowRequest& request) {
    auto host = std::make_unique<SdlHost>(request.title, request.width, request.height, request.fullScreen);
    host->escapeCloses = request.escapeCloses;
    return host;
}

} // namespace om
