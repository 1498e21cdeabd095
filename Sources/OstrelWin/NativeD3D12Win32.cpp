// The Direct3D 12 renderer of the Windows build.
#include "OstrelWin/D3D12Device.hpp"

namespace om::WindowsGraphics {

const OmD3D12Api* nativeApi() { return &om_d3d12_api(); }

} // namespace om::WindowsGraphics
