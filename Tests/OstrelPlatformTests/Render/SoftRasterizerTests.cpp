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

TEST(SoftRasterizer, TintsNightGlowTerritoryAndExploration) {
    // Lit grey is 0.5 × 1.42 (B5) by day and 0.5 × 1.2 (99) at night. The tint applies with tint.w above
    // 0.5, or to cloth (2), figure cloth (9) and metal (11) whatever w. The emissive slot glows at night,
    // except on an instance whose windows stay dark, on ground (where it holds the owned amount) and on
    // water. Ground outside the realm is cooler; ground the realm has not seen (its sway slot the unseen
    // amount) is parchment, (0.86, 0.79, 0.64) × 0.975 × 0.7 under a white sun and a black sky.
    const struct {
        const char* what;
        float tintW, material, emissive, unseen, night, dark;
        std::uint32_t pixel;
    } cases[] = {
        {"untinted", 0, 0, 0, 0, 0, 0, 0xFFB5B5B5u},
        {"tinted", 1, 0, 0, 0, 0, 0, 0xFFB55B00u}, // r × 1, g × 0.5, b × 0
        {"cloth", 0, 2, 0, 0, 0, 0, 0xFFB55B00u},
        {"figure cloth", 0, 9, 0, 0, 0, 0, 0xFFB55B00u},
        {"metal", 0, 11, 0, 0, 0, 0, 0xFFB55B00u},
        {"skin", 0, 8, 0, 0, 0, 0, 0xFFB5B5B5u},
        {"glow by day", 0, 0, 1, 0, 0, 0, 0xFFB5B5B5u},
        {"night", 0, 0, 0, 0, 1, 0, 0xFF999999u},
        // 0.6 drawn towards the lamp (1.5, 1.08, 0.54) by 0.425, then + 0.075: (1.06, 0.879, 0.65) × 255
        {"glow at night", 0, 0, 0.5f, 0, 1, 0, 0xFFFFE0A6u},
        {"dark windows", 0, 0, 0.5f, 0, 1, 1, 0xFF999999u},
        {"owned ground at night", 0, 3, 1, 0, 1, 0, 0xFF999999u},
        {"water at night", 0, 7, 1, 0, 1, 0, 0xFF999999u},
        {"ground outside the realm", 0, 3, 0, 0, 0, 0, 0xFFA9ADB6u},
        {"unexplored ground", 0, 3, 1, 1, 0, 0, 0xFF96896Fu},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        canvas.frame.params.params.y = c.night;
        canvas.batch(
            canvas.add(triangle(A, B, C, {0.5f, 0.5f, 0.5f}, {0, c.unseen, c.emissive, c.material})));
        canvas.frame.batches[0].instances[0].tint = {1, 0.5f, 0, c.tintW};
        canvas.frame.batches[0].instances[0].params.w = c.dark;
        canvas.draw();
        EXPECT_EQ(canvas.surface.pixel(4, 5), c.pixel)
            << c.what << ": " << std::hex << *canvas.surface.pixel(4, 5);
    }
    // Unexplored ground shows nothing of its own colour; half-seen ground lies between.
    Canvas green, half;
    green.batch(green.add(triangle(A, B, C, {0.2f, 0.6f, 0.1f}, {0, 1, 1, 3})));
    green.draw();
    EXPECT_EQ(green.surface.pixel(4, 5), 0xFF96896Fu);
    half.batch(half.add(triangle(A, B, C, {0.2f, 0.6f, 0.1f}, {0, 0.5f, 1, 3})));
    half.draw();
    const std::uint32_t p = *half.surface.pixel(4, 5);
    EXPECT_LT((p >> 16) & 0xFF, 0x96u);
    EXPECT_GT((p >> 8) & 0xFF, 0x89u);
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
