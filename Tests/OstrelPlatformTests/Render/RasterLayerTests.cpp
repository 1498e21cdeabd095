// Surfaces lying close over one another, as a roof over its underside, water over a shallow bed or a
// road over the ground, seen through the game's camera at 1280 × 720: the nearer surface must win at
// every pixel, wherever on the screen its triangles lie and however small they are. A depth worked out
// from weights measured in screen coordinates lets the surface below speckle through.
#include "OstrelPlatform/Render/SoftRasterizer.hpp"

#include "Support/BoxScenes.hpp"

#include <gtest/gtest.h>

#include <map>

namespace om {
namespace {

// A flat grid at height y over x in −8 … 8 and z in −6 … 6 of square cells `cell` wide (two triangles
// each, no shared vertices), widened by `margin` on every side.
MeshData sheet(float y, float cell, float margin, Float3 color) {
    MeshData m;
    const float x0 = -8 - margin, x1 = 8 + margin, z0 = -6 - margin, z1 = 6 + margin;
    for (float z = z0; z < z1 - 1e-4f; z += cell)
        for (float x = x0; x < x1 - 1e-4f; x += cell) {
            const float xe = std::min(x + cell, x1), ze = std::min(z + cell, z1);
            const auto base = static_cast<std::uint32_t>(m.vertices.size());
            for (const Float3 p : {Float3{x, y, z}, Float3{xe, y, z}, Float3{xe, y, ze}, Float3{x, y, ze}})
                m.vertices.push_back(test::vertex(p, {0, 1, 0}, color));
            for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                m.indices.push_back(base + i);
        }
    return m;
}

struct Layers {
    std::vector<std::uint32_t> over; // the upper sheet alone
    std::vector<std::uint32_t> both; // the lower sheet, then the upper one, or the other way round
};

Layers draw(float gap, float cell, bool lowerFirst) {
    constexpr std::int64_t width = 1280, height = 720;
    // The game's camera at zoom 1.6: about 11 units from its target, near plane 0.56, far 126.
    RenderFrame frame;
    frame.viewportWidth = width;
    frame.viewportHeight = height;
    const Float3 eye(1.5f, 8.5f, 9.0f);
    frame.params.view = Mat4::lookAt(eye, {0, 0, 0}, {0, 1, 0});
    frame.params.viewProj = Mat4::perspective(0.75f, 16.0f / 9, 0.56f, 126) * frame.params.view;
    frame.params.cameraPos = Float4(eye, 1);
    frame.params.sunDir = {0.3f, 1, 0.2f, 1};
    std::map<std::int64_t, MeshData> meshes;
    meshes[1] = sheet(0, cell * 1.37f, 0.5f, {0.1f, 0.1f, 0.1f}); // below, dark, cut otherwise
    meshes[2] = sheet(gap, cell, 0, {0.6f, 0.6f, 0.6f});          // above, bright
    const auto lookup = [&](MeshHandle h) -> const MeshData* { return &meshes.at(h.id); };
    const DrawInstance identity{Mat4::identity(), {1, 1, 1, 0}, {}};
    SoftRasterizer raster(3);
    HostSurface surface(width, height);
    Layers out;
    frame.batches = {{MeshHandle{2}, RenderPass::opaque, {identity}}};
    raster.draw(frame, surface, lookup, 0u);
    out.over.assign(surface.pixels().begin(), surface.pixels().end());
    frame.batches = {{MeshHandle{1}, RenderPass::opaque, {identity}},
                     {MeshHandle{2}, RenderPass::opaque, {identity}}};
    if (!lowerFirst) std::swap(frame.batches[0], frame.batches[1]);
    raster.draw(frame, surface, lookup, 0u);
    out.both.assign(surface.pixels().begin(), surface.pixels().end());
    return out;
}

TEST(RasterLayers, TheNearerOfTwoCloseSurfacesWinsEveryPixel) {
    const struct {
        const char* what;
        float gap, cell;
    } cases[] = {
        {"a roof over its underside", 0.004f, 0.2f},
        {"water over a shallow bed", 0.003f, 0.17f},
        {"a road over the ground", 0.01f, 0.6f},
        {"large triangles", 0.004f, 3.0f},
    };
    for (const auto& c : cases)
        for (const bool lowerFirst : {true, false}) {
            const Layers l = draw(c.gap, c.cell, lowerFirst);
            std::int64_t covered = 0, showing = 0;
            for (std::size_t i = 0; i < l.over.size(); ++i) {
                if (l.over[i] == 0) continue;
                ++covered;
                showing += l.both[i] != l.over[i];
            }
            EXPECT_GT(covered, 200000) << c.what;
            EXPECT_EQ(showing, 0) << c.what << (lowerFirst ? ", lower drawn first" : ", upper drawn first");
        }
}

} // namespace
} // namespace om
