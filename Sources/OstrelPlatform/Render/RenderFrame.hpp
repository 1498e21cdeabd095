// One frame to draw: the frame constants, the instance batches and the overlay records, and the
// statistics a renderer returns. FrameParams, DrawInstance, LineVertexData and BillboardData are GPU
// buffer formats: their sizes and field offsets are checked below.
#pragma once

#include "OstrelPlatform/Math/Mat4.hpp"
#include "OstrelPlatform/Render/MeshData.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace om {

struct FrameParams {
    Mat4 viewProj = Mat4::identity();      // world to clip space of the camera
    Mat4 view = Mat4::identity();          // world to camera space
    Mat4 lightViewProj = Mat4::identity(); // world to clip space of the sun's shadow map
    Float4 cameraPos{0, 0, 0, 0};
    Float4 sunDir{0, 1, 0, 0};   // xyz towards the sun (any length), w intensity
    Float4 sunColor{1, 1, 1, 1}; // rgb
    Float4 skyColor;             // rgb light from above
    Float4 groundColor;          // rgb light from below
    Float4 fogColor;             // rgb fog and default clear colour, w density per world unit
    Float4 params;               // x time, y night 0…1, z dimming 0…1, w outline pixel scale
    Float4 screen;               // xy drawable size, w render flags
};

static_assert(sizeof(FrameParams) == 320);
static_assert(offsetof(FrameParams, view) == 64 && offsetof(FrameParams, lightViewProj) == 128);
static_assert(offsetof(FrameParams, cameraPos) == 192 && offsetof(FrameParams, sunDir) == 208);
static_assert(offsetof(FrameParams, sunColor) == 224 && offsetof(FrameParams, skyColor) == 240);
static_assert(offsetof(FrameParams, groundColor) == 256 && offsetof(FrameParams, fogColor) == 272);
static_assert(offsetof(FrameParams, params) == 288 && offsetof(FrameParams, screen) == 304);

struct DrawInstance {
    Mat4 model;    // model to world space
    Float4 tint;   // rgb tint; a = 1 tints every material, a = 0 only cloth
    Float4 params; // x sway phase, y clip height, z highlight, w 1 = windows stay unlit

    friend bool operator==(const DrawInstance&, const DrawInstance&) = default;
};

static_assert(sizeof(DrawInstance) == 96);
static_assert(offsetof(DrawInstance, tint) == 64 && offsetof(DrawInstance, params) == 80);

enum class RenderPass : std::int64_t { opaque = 0, water = 1, ghost = 2 };

inline constexpr std::array<RenderPass, 3> allRenderPasses{RenderPass::opaque, RenderPass::water,
                                                           RenderPass::ghost};
// None outside 0…2.
constexpr std::optional<RenderPass> renderPassFromRaw(std::int64_t raw) {
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<RenderPass>(raw);
}

// Every instance of one mesh in one pass.
struct DrawBatch {
    MeshHandle mesh;
    RenderPass pass = RenderPass::opaque;
    std::vector<DrawInstance> instances;
};

// One vertex of the ground ribbons; the list is a triangle list.
struct LineVertexData {
    Float3 position;
    Float4 color;
};

static_assert(sizeof(LineVertexData) == 32 && offsetof(LineVertexData, color) == 16);

// A camera-facing sprite: centre and half side, colour, and params.x > 0.5 for an additive glow.
struct BillboardData {
    Float4 posSize;
    Float4 color;
    Float4 params;
};

static_assert(sizeof(BillboardData) == 48);
static_assert(offsetof(BillboardData, color) == 16 && offsetof(BillboardData, params) == 32);

struct RenderFrame {
    FrameParams params;
    std::vector<DrawBatch> batches; // drawn in list order
    std::vector<LineVertexData> lines;
    std::vector<BillboardData> billboards;
    std::int64_t viewportWidth = 0;
    std::int64_t viewportHeight = 0;
    bool shadows = true;
    std::optional<Float4> clearColor;

    // The clear colour, else the fog colour made opaque.
    Float4 resolvedClearColor() const {
        if (clearColor) return *clearColor;
        return {params.fogColor.x, params.fogColor.y, params.fogColor.z, 1};
    }
    std::int64_t instanceCount() const {
        std::int64_t n = 0;
        for (const DrawBatch& b : batches)
            n += static_cast<std::int64_t>(b.instances.size());
        return n;
    }
};

// What one render call did.
struct RenderStats {
    std::int64_t drawCalls = 0;
    std::int64_t instances = 0;
    std::int64_t triangles = 0;

    friend bool operator==(const RenderStats&, const RenderStats&) = default;
};

} // namespace om
