// The platform helpers on Windows: the Win32 helpers of the renderer module.
#include "COstrelD3D12/FlatRenderer.hpp"
#include "OstrelWin/PlatformHelpers.hpp"

namespace om::PlatformHelpers {

std::uint32_t dpi(void* window) { return om_win32_dpi(window); }
std::uint32_t refreshHz(void* window) { return window ? om_win32_refresh_hz(window) : 0; }
void sleepSeconds(double seconds) { om_win32_sleep_seconds(seconds); }

} // namespace om::PlatformHelpers
