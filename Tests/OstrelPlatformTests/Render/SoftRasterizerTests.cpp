// The rasterizer's rules on small frames drawn in clip space: the worked pixel value, the strict depth
// test, near-plane clipping, degenerate triangles, passes, saturation, fog, index leftovers and bad indices.
#include "OstrelPlatform/Render/SoftRasterizer.hpp"

#include "Support/BoxScenes.hpp"

#include <gtest/gtest.h>

#include <map>

namespace om {
namespace {

using test::vertex;

// Meshes by handle, drawn into an 8 × 8 surface with an identity camera: positions are clip x, y, z, w = 1.
struct Canvas {
    std::map<std::int64_t, MeshData> meshes;
    SoftRasterizer raster{1};
    HostSurface surface{8, 8};
    RenderFrame frame;

    Canvas() {
        frame.viewportWidth = frame.viewportHeight = 8;
        frame.params.sunDir = {0, 1, 0, 1};
    }
    MeshHandle add(MeshData mesh) {
        const MeshHandle h{static_cast<std::int64_t>(meshes.size()) + 1};
        meshes[h.id] = std::move(mesh);
        return h;
    }
    void batch(MeshHandle mesh, int copies = 1, RenderPass pass = RenderPass::opaque) {
        frame.batches.push_back({mesh, pass, std::vector<DrawInstance>(copies, {Mat4::identity(), {}, {}})});
    }
    std::int64_t draw() {
        surface.clear({0, 0, 0, 0}, 8, 8);
        return raster.draw(frame, surface, [&](MeshHandle h) -> const MeshData* {
            const auto it = meshes.find(h.id);
            return it == meshes.end() ? nullptr : &it->second;
        });
    }
    std::int64_t drawn() const {
        std::int64_t n = 0;
        for (const std::uint32_t p : surface.pixels())
            n += p != 0;
        return n;
    }
};

MeshData triangle(Float3 a, Float3 b, Float3 c, Float3 color = {0.5f, 0.5f, 0.5f}, Float4 params = {}) {
    MeshData m;
    for (const Float3 p : {a, b, c})
        m.vertices.push_back(vertex(p, {0, 1, 0}, color, params));
    m.indices = {0, 1, 2};
    return m;
}

const Float3 A(-0.8f, -0.8f, 0.5f), B(0.8f, -0.8f, 0.5f), C(0, 0.8f, 0.5f);

TEST(SoftRasterizer, LitGreyIs181InEveryCoveredPixel) {
    Canvas c;
    c.batch(c.add(triangle(A, B, C)));
    const std::int64_t count = c.draw();
    EXPECT_GT(count, 10);
    EXPECT_EQ(count, c.drawn());
    for (const std::uint32_t p : c.surface.pixels())
        EXPECT_TRUE(p == 0 || p == 0xFFB5B5B5u) << std::hex << p;
}

TEST(SoftRasterizer, EqualDepthDoesNotOverwrite) {
    Canvas once, twice;
    once.batch(once.add(triangle(A, B, C)));
    twice.batch(twice.add(triangle(A, B, C)), 2);
    EXPECT_EQ(twice.draw(), once.draw());
    // A nearer copy in a later batch overwrites, a farther one does not.
    Canvas layered;
    layered.batch(layered.add(triangle(A, B, C, {1, 0, 0})));
    layered.batch(layered.add(triangle({A.x, A.y, 0.3f}, {B.x, B.y, 0.3f}, {C.x, C.y, 0.3f}, {0, 0, 1})));
    layered.batch(layered.add(triangle({A.x, A.y, 0.7f}, {B.x, B.y, 0.7f}, {C.x, C.y, 0.7f}, {0, 1, 0})));
    EXPECT_EQ(layered.draw(), 2 * once.draw());
    EXPECT_EQ(layered.surface.pixel(4, 4), 0xFF0000FFu); // the nearest copy, blue saturated
}

TEST(SoftRasterizer, NearPlane) {
    Canvas behind;
    behind.batch(behind.add(triangle({A.x, A.y, -0.1f}, {B.x, B.y, -0.2f}, {C.x, C.y, -0.3f})));
    EXPECT_EQ(behind.draw(), 0);

    // One vertex behind: the quadrilateral left in front is drawn as the fan of two triangles.
    Canvas clipped, direct;
    clipped.batch(clipped.add(triangle({-0.8f, -0.8f, 0.5f}, {0.8f, -0.8f, 0.5f}, {0, 0.8f, -0.5f})));
    MeshData quad = triangle({-0.8f, -0.8f, 0.5f}, {0.8f, -0.8f, 0.5f}, {0.4f, 0, 0});
    quad.vertices.push_back(vertex({-0.4f, 0, 0}, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, {}));
    quad.indices = {0, 1, 2, 0, 2, 3};
    direct.batch(direct.add(quad));
    const std::int64_t n = clipped.draw();
    EXPECT_GT(n, 0);
    EXPECT_EQ(n, direct.draw());
    EXPECT_TRUE(std::equal(clipped.surface.pixels().begin(), clipped.surface.pixels().end(),
                           direct.surface.pixels().begin()));
    for (std::int64_t x = 0; x < 8; ++x)
        EXPECT_EQ(clipped.surface.pixel(x, 2), 0u); // above the clip line y = 0
}

TEST(SoftRasterizer, DegenerateTrianglesDrawNothing) {
    Canvas line, tiny;
    line.batch(line.add(triangle({-1, -1, 0.5f}, {0, 0, 0.5f}, {1, 1, 0.5f})));
    EXPECT_EQ(line.draw(), 0);
    // Twice the area in square pixels: 0.0004 × 0.0004 × 16 ≪ 0.000001.
    tiny.batch(tiny.add(triangle({0.01f, 0.01f, 0.5f}, {0.0104f, 0.01f, 0.5f}, {0.01f, 0.0104f, 0.5f})));
    EXPECT_EQ(tiny.draw(), 0);
}

TEST(SoftRasterizer, PassesAndOverlays) {
    Canvas ghost, water, opaque;
    ghost.batch(ghost.add(triangle(A, B, C)), 1, RenderPass::ghost);
    ghost.frame.lines.resize(6);
    ghost.frame.billboards.resize(2);
    EXPECT_EQ(ghost.draw(), 0);
    EXPECT_EQ(ghost.drawn(), 0);
    water.batch(water.add(triangle(A, B, C)), 1, RenderPass::water);
    opaque.batch(opaque.add(triangle(A, B, C)));
    EXPECT_EQ(water.draw(), opaque.draw());
}

TEST(SoftRasterizer, ColourSaturatesAndFogTakesOver) {
    Canvas bright;
    bright.batch(bright.add(triangle(A, B, C, {1.5f, 0, 0.2f})));
    bright.draw();
    EXPECT_EQ(bright.surface.pixel(4, 5), 0xFFFF0048u); // 1.5 × 1.42 saturates; 0.2 × 1.42 × 255 = 72.4
    Canvas fogged;
    fogged.frame.params.fogColor = {0.2f, 0.4f, 0.6f, 1};
    fogged.frame.params.cameraPos = {0, 0, 1000, 1};
    fogged.batch(fogged.add(triangle(A, B, C)));
    fogged.draw();
    EXPECT_EQ(fogged.surface.pixel(4, 5), 0xFF336699u);
}

TEST(SoftRasterizer, TintsAndNightGlow) {
    // Tint applies with tint.w above 0.5, or to cloth (material 2) whatever w.
    const struct {
        float tintW, material, emissive, night;
        std::uint32_t pixel;
    } cases[] = {
        {0, 0, 0, 0, 0xFFB5B5B5u},    // untinted
        {1, 0, 0, 0, 0xFFB55B00u},    // r × 1, g × 0.5, b × 0
        {0, 2, 0, 0, 0xFFB55B00u},    // cloth takes the tint
        {0, 0, 1, 0, 0xFFB5B5B5u},    // emissive glows only at night
        {0, 0, 0, 1, 0xFF999999u},    // night ambient 0.2: 0.5 × 1.2 × 255 = 153
        {0, 0, 0.5f, 1, 0xFFD9D9D9u}, // 0.5 × (1.2 + 0.5) × 255 = 216.75
    };
    for (const auto& c : cases) {
        Canvas canvas;
        canvas.frame.params.params.y = c.night;
        canvas.batch(canvas.add(triangle(A, B, C, {0.5f, 0.5f, 0.5f}, {0, 0, c.emissive, c.material})));
        canvas.frame.batches[0].instances[0].tint = {1, 0.5f, 0, c.tintW};
        canvas.draw();
        EXPECT_EQ(canvas.surface.pixel(4, 5), c.pixel) << c.tintW << " " << c.material << " " << c.night;
    }
}

TEST(SoftRasterizer, IndicesAndSizes) {
    Canvas six, seven, bad;
    MeshData two = triangle(A, B, C);
    two.vertices.push_back(vertex({0.9f, 0.9f, 0.4f}, {0, 1, 0}, {0.5f, 0.5f, 0.5f}));
    two.indices = {0, 1, 2, 1, 3, 2};
    MeshData leftover = two;
    leftover.indices.push_back(3);
    six.batch(six.add(two));
    seven.batch(seven.add(leftover));
    EXPECT_EQ(seven.draw(), six.draw());
    // An index past the vertex list drops its triangle only.
    MeshData broken = two;
    broken.indices = {0, 1, 2, 1, 9, 2};
    bad.batch(bad.add(broken));
    Canvas first;
    first.batch(first.add(triangle(A, B, C)));
    EXPECT_EQ(bad.draw(), first.draw());

    // A 0 × 0 surface draws nothing and keeps the depth buffer.
    ASSERT_EQ(first.raster.depth().size(), 64u);
    HostSurface empty;
    EXPECT_EQ(first.raster.draw(first.frame, empty, [](MeshHandle) { return nullptr; }), 0);
    EXPECT_EQ(first.raster.depth().size(), 64u);
}

} // namespace
} // namespace om
