// The byte layouts the shaders read, as one table: the members of the frame constants and of a mesh
// instance with their offsets, and the sizes of the buffers' records. The tests check it against the C++
// records and the HLSL check against an independent HLSL front end's reflection of Mesh.hlsl.
#pragma once

#include <cstdint>
#include <string_view>

namespace om::ShaderLayouts {

struct Field {
    std::string_view record; // the HLSL record: "FrameUniforms" or "MeshInstance"
    std::string_view name;   // the member's name in the HLSL text
    std::uint32_t offset;
};

struct Record {
    std::string_view name; // "FrameUniforms", "MeshInstance" or "overlayData" (float4 records)
    std::uint32_t size;
};

inline constexpr Field fields[] = {
    {"FrameUniforms", "viewProj", 0},
    {"FrameUniforms", "view", 64},
    {"FrameUniforms", "lightViewProj", 128},
    {"FrameUniforms", "cameraPos", 192},
    {"FrameUniforms", "sunDir", 208},
    {"FrameUniforms", "sunColor", 224},
    {"FrameUniforms", "skyColor", 240},
    {"FrameUniforms", "groundColor", 256},
    {"FrameUniforms", "fogColor", 272},
    {"FrameUniforms", "frameParams", 288},
    {"FrameUniforms", "screen", 304},
    {"MeshInstance", "model", 0},
    {"MeshInstance", "tint", 64},
    {"MeshInstance", "params", 80},
};

inline constexpr Record records[] = {{"FrameUniforms", 320}, {"MeshInstance", 96}, {"overlayData", 16}};

} // namespace om::ShaderLayouts
