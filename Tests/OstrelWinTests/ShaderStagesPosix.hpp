// The scene pass's shader stages as SPIR-V for the Vulkan harness: every entry point of the shipped
// Mesh.hlsl compiled by the independent HLSL front end exactly as the HLSL check compiles it
// (glslangValidator -D -V -S <stage> -e <entry>), then each resource moved to the descriptor set of its
// register class, so that one pipeline layout stands for the root signature: set 0 the constant buffer
// (b0), set 1 the shader resources (t0 to t5, binding = register), set 2 the samplers (s0, s1).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om::test {

// Descriptor sets of the register classes.
inline constexpr std::uint32_t constantSet = 0;
inline constexpr std::uint32_t resourceSet = 1;
inline constexpr std::uint32_t samplerSet = 2;

struct ShaderStages {
    std::map<std::string, std::vector<std::uint32_t>, std::less<>> code; // by entry point
    std::string error; // empty when every entry point compiled
};

// The HLSL file and the front end the build found; empty when it found none.
const char* meshHlslPath();
const char* glslangValidatorPath();

// Compiles the 13 entry points once per process; later calls return the same stages.
const ShaderStages& sceneShaderStages();

// Rewrites the DescriptorSet decoration of every resource variable by its register class (a uniform
// block: constantSet; an image or a storage block: resourceSet; a sampler: samplerSet). Returns an error
// text for a variable of no known class.
std::optional<std::string> assignRegisterSets(std::span<std::uint32_t> words);

// The byte layouts the SPIR-V declares, named as the renderer's layout table names them:
// "FrameUniforms.<member>" and "MeshInstance.<member>" their offsets, "<record> size" the record sizes
// ("MeshInstance" and "overlayData" the strides of their structured buffers, "FrameUniforms" the end of
// its last float4).
std::map<std::string, std::uint32_t, std::less<>> reflectedLayout(std::span<const std::uint32_t> words);

} // namespace om::test
