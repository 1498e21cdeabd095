// No Direct3D 12 renderer on Linux: the backend walk falls back to the CPU renderer.
#include "OstrelWin/D3D12Device.hpp"

namespace om::WindowsGraphics {

const OmD3D12Api* nativeApi() { return nullptr; }

} // namespace om::WindowsGraphics
