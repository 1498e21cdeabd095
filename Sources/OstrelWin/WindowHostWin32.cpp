// The window host on Windows.
#include "OstrelWin/WindowHost.hpp"

#include <stdexcept>

namespace om {

// Not built yet: the Win32 window host; until it exists every Windows run goes on headless.
std::unique_ptr<FrameHost> makeWindowHost(const WindowRequest&) {
    throw std::runtime_error("the Win32 window host is not built yet");
}

} // namespace om
