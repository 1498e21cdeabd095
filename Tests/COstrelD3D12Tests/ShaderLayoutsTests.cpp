// The shaders' layout table against the C++ records the renderer hands to the GPU.
#include "COstrelD3D12/ShaderLayouts.hpp"
#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>

namespace om {
namespace {

TEST(ShaderLayouts, MatchTheRecordsHandedToTheGpu) {
    const std::map<std::string, std::size_t> cpp = {
        {"FrameUniforms.viewProj", offsetof(FrameParams, viewProj)},
        {"FrameUniforms.view", offsetof(FrameParams, view)},
        {"FrameUniforms.lightViewProj", offsetof(FrameParams, lightViewProj)},
        {"FrameUniforms.cameraPos", offsetof(FrameParams, cameraPos)},
        {"FrameUniforms.sunDir", offsetof(FrameParams, sunDir)},
        {"FrameUniforms.sunColor", offsetof(FrameParams, sunColor)},
        {"FrameUniforms.skyColor", offsetof(FrameParams, skyColor)},
        {"FrameUniforms.groundColor", offsetof(FrameParams, groundColor)},
        {"FrameUniforms.fogColor", offsetof(FrameParams, fogColor)},
        {"FrameUniforms.frameParams", offsetof(FrameParams, params)},
        {"FrameUniforms.screen", offsetof(FrameParams, screen)},
        {"MeshInstance.model", offsetof(DrawInstance, model)},
        {"MeshInstance.tint", offsetof(DrawInstance, tint)},
        {"MeshInstance.params", offsetof(DrawInstance, params)},
    };
    std::map<std::string, std::size_t> table;
    for (const auto& f : ShaderLayouts::fields)
        table[std::string(f.record) + "." + std::string(f.name)] = f.offset;
    EXPECT_EQ(table, cpp);

    const std::map<std::string, std::size_t> sizes = {
        {"FrameUniforms", sizeof(FrameParams)}, {"MeshInstance", sizeof(DrawInstance)}, {"overlayData", 16}};
    std::map<std::string, std::size_t> tableSizes;
    for (const auto& r : ShaderLayouts::records)
        tableSizes[std::string(r.name)] = r.size;
    EXPECT_EQ(tableSizes, sizes);
    // The overlay records are whole float4s: a ribbon vertex two, a billboard and an interface quad three.
    EXPECT_EQ(sizeof(LineVertexData), 2 * 16u);
    EXPECT_EQ(sizeof(BillboardData), 3 * 16u);
}

} // namespace
} // namespace om
