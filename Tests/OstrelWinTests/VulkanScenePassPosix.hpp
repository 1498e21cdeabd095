// A test harness, not a renderer of the game: the flat Direct3D 12 renderer's interface (`OmD3D12Api`)
// carried out on a Vulkan device (Mesa's software rasterizer, lavapipe, in CI) with the shipped HLSL
// compiled to SPIR-V. It records the scene pass as the Windows renderer does: the same per-frame buffer
// (constants at byte 0, blocks from 512 in 256-byte steps), the same root-parameter contents (the
// constants, the instances of each draw, the four-view table, the ribbon, billboard or quad block, each
// mapped onto the descriptor set of its register class) and the same pipelines, passes, targets and
// formats: the shadow pass, the multisampled main pass into two high-range targets, the resolve, the
// post pass and the interface. Direct3D's clip space (y up) reaches the same pixels through a viewport
// of negative height. One context at a time; every frame is waited for.
#pragma once

#include "COstrelD3D12/FlatRenderer.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace om::test {

// The harness's table; `create` fails with the reason when there is no Vulkan device or the HLSL did not
// compile.
const OmD3D12Api& vulkanSceneApi();

// Why no frame can be drawn here (no Vulkan loader or device, no front end), or none.
std::optional<std::string> vulkanSceneUnavailable();

// What the last frame left behind: the resolved main targets at the scene size (RGBA floats, pixel
// after pixel from the top) and the back buffer (0xAARRGGBB) at the drawable size.
struct SceneTargets {
    std::uint32_t sceneWidth = 0, sceneHeight = 0;
    std::vector<float> color;       // resolved colour, the post pass's input
    std::vector<float> normalDepth; // resolved view normal × 0.5 + 0.5 and signed view depth
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> back;
    std::uint32_t samples = 0;
    std::string device;
};
const SceneTargets& lastSceneTargets();

// With `flat`, the resolved normal/depth target is cleared before the post pass reads it, as if nothing
// had been drawn: what the post pass then still changes does not come from that target.
void setFlatNormalDepth(bool flat);

} // namespace om::test
