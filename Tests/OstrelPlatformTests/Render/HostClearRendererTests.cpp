// The host surface's packing and sharing, and the CPU renderer's mesh table, counting and clear.
#include "OstrelPlatform/Render/HostClearRenderer.hpp"

#include "Support/BoxScenes.hpp"
#include "Support/PaintedOverlay.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace om {
namespace {

TEST(HostSurface, PackRoundsAndLimits) {
    EXPECT_EQ(HostSurface::pack({0.5f, 1.2f, -0.1f, 1}), 0xFF80FF00u);
    EXPECT_EQ(HostSurface::pack({NAN, 0.2f, 1, 0}), 0x000033FFu);
    EXPECT_EQ(HostSurface::pack({1.0f / 510, 0, 0, 0}), 0x00010000u); // 0.5 rounds away from zero
}

TEST(HostSurface, CopiesShareUntilOneWrites) {
    HostSurface a(3, 2);
    EXPECT_EQ(a.pixels().size(), 6u);
    EXPECT_EQ(a.pixel(2, 1), 0u);
    EXPECT_FALSE(a.pixel(3, 0));
    EXPECT_FALSE(a.pixel(0, -1));
    EXPECT_EQ(HostSurface(-4, 5).width(), 0);

    a.clear({1, 0, 0, 1}, 3, 2);
    const std::uint32_t* storage = a.pixels().data();
    a.clear({0, 1, 0, 1}, 3, 2);
    EXPECT_EQ(a.pixels().data(), storage); // cleared in place at an unchanged size
    HostSurface b = a;
    EXPECT_TRUE(b.sharesStorageWith(a));
    a.clear({0, 0, 1, 1}, 3, 2); // b keeps the old frame
    EXPECT_FALSE(b.sharesStorageWith(a));
    EXPECT_EQ(b.pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(a.pixel(0, 0), 0xFF0000FFu);
    HostSurface c = a;
    c.withUnsafeMutablePixels([](std::span<std::uint32_t> p) { p[0] = 7; });
    EXPECT_EQ(c.pixel(0, 0), 7u);
    EXPECT_EQ(a.pixel(0, 0), 0xFF0000FFu);
}

MeshData flatMesh(std::size_t vertices, std::vector<std::uint32_t> indices) {
    MeshData m;
    m.vertices.resize(vertices);
    m.indices = std::move(indices);
    return m;
}

TEST(HostClearRenderer, ClearsWithoutRasterizing) {
    HostClearRenderer r(false);
    RenderFrame frame;
    frame.viewportWidth = 4;
    frame.viewportHeight = 2;
    frame.clearColor = Float4(1, 0, 0, 1);
    const MeshHandle box = r.makeMesh(test::boxMesh(), "box");
    frame.batches.push_back({box, RenderPass::opaque, {test::placed({0, 0, 0}, {1, 1, 1})}});
    const RenderStats plain = r.render(frame);
    for (const std::uint32_t p : r.surface().pixels())
        EXPECT_EQ(p, 0xFFFF0000u);
    EXPECT_EQ(r.surface().pixels().size(), 8u);
    EXPECT_EQ(r.lastCoveredPixels(), 0);
    EXPECT_EQ(r.lastClearColor(), Float4(1, 0, 0, 1));
    r.setRasterizes(true);
    EXPECT_EQ(r.render(frame), plain);

    frame.clearColor.reset();
    frame.params.fogColor = {0.5f, 0.5f, 0.5f, 0.02f};
    frame.batches.clear();
    r.render(frame);
    EXPECT_EQ(r.surface().pixel(3, 1), 0xFF808080u);
    frame.viewportWidth = -3;
    frame.viewportHeight = 0;
    r.render(frame);
    EXPECT_EQ(r.surface().width(), 0);
    EXPECT_EQ(r.surface().height(), 0);
    EXPECT_EQ(r.lastCoveredPixels(), 0);
    EXPECT_EQ(r.framesRendered(), 4);
}

TEST(HostClearRenderer, MeshTable) {
    HostClearRenderer r(true, 1);
    try {
        r.makeMesh(flatMesh(3, {0, 1, 3}), "hut");
        ADD_FAILURE() << "no error";
    } catch (const RenderBackendError& e) {
        EXPECT_EQ(e, RenderBackendError::invalidMesh("hut: index 3 out of 3 vertices"));
        EXPECT_STREQ(e.what(), "invalid mesh: hut: index 3 out of 3 vertices");
    }
    EXPECT_EQ(r.meshCount(), 0);
    MeshData moved = flatMesh(3, {0, 1});
    const RenderVertex* storage = moved.vertices.data();
    EXPECT_EQ(r.makeMesh(std::move(moved), "a"), MeshHandle{1}); // a count not a multiple of 3 is accepted
    EXPECT_EQ(r.mesh(MeshHandle{1})->vertices.data(), storage);  // moved in, not copied
    EXPECT_EQ(r.makeMesh(MeshData{}, "b"), MeshHandle{2});
    r.releaseMesh(MeshHandle{1});
    r.releaseMesh(MeshHandle{99});
    EXPECT_EQ(r.makeMesh(MeshData{}, "c"), MeshHandle{3});
    EXPECT_EQ(r.name(MeshHandle{3}), "c");
    EXPECT_FALSE(r.name(MeshHandle{1}));
    EXPECT_EQ(r.meshCount(), 2);
}

TEST(HostClearRenderer, CountsAndRefusesUnknownMeshes) {
    HostClearRenderer r(true, 1);
    const MeshHandle m = r.makeMesh(flatMesh(4, {0, 1, 2, 0, 2, 3, 0, 1, 2, 1, 2, 3}), "quad");
    RenderFrame frame;
    frame.viewportWidth = frame.viewportHeight = 2;
    frame.batches.push_back({m, RenderPass::ghost, {DrawInstance{}, DrawInstance{}}});
    frame.batches.push_back({MeshHandle{77}, RenderPass::opaque, {}});
    frame.lines.resize(7);
    frame.billboards.resize(5);
    EXPECT_EQ(r.render(frame), (RenderStats{3, 2, 20}));

    frame.batches[1].instances.resize(1);
    frame.clearColor = Float4(0, 0, 1, 1);
    frame.viewportWidth = 5;
    EXPECT_THROW(
        {
            try {
                r.render(frame);
            } catch (const RenderBackendError& e) {
                EXPECT_EQ(e.description(), "unknown mesh #77");
                throw;
            }
        },
        RenderBackendError);
    EXPECT_EQ(r.framesRendered(), 1);
    EXPECT_EQ(r.lastStats(), (RenderStats{3, 2, 20}));
    EXPECT_EQ(r.surface().width(), 2);
    EXPECT_NE(r.lastClearColor(), Float4(0, 0, 1, 1));
}

TEST(HostClearRenderer, AShownFrameStaysWhileTheNextIsDrawn) {
    for (const bool rasterizes : {false, true}) {
        HostClearRenderer r(rasterizes, 2);
        RenderFrame frame;
        frame.viewportWidth = 5;
        frame.viewportHeight = 3;
        frame.clearColor = Float4(1, 0, 0, 1);
        r.render(frame);
        const std::uint32_t* storage = r.surface().pixels().data();
        r.render(frame);
        EXPECT_EQ(r.surface().pixels().data(), storage); // an unshared frame is redrawn in place
        const HostSurface shown = r.surface();           // the host keeps the frame it shows
        frame.clearColor = Float4(0, 1, 0, 1);
        r.render(frame);
        EXPECT_FALSE(shown.sharesStorageWith(r.surface()));
        for (const std::uint32_t p : shown.pixels())
            EXPECT_EQ(p, 0xFFFF0000u);
        for (const std::uint32_t p : r.surface().pixels())
            EXPECT_EQ(p, 0xFF00FF00u);
    }
}

TEST(HostClearRenderer, OverlayPaintsAfterTheFrame) {
    HostClearRenderer r(true, 1);
    int calls = 0;
    test::PaintedOverlay overlay([&](HostSurface& s) {
        ++calls;
        s.mutablePixels()[0] = 0x12345678u;
    });
    r.setOverlay(&overlay);
    RenderFrame frame;
    frame.viewportWidth = frame.viewportHeight = 3;
    r.render(frame);
    r.render(frame);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(r.surface().pixel(0, 0), 0x12345678u);
    EXPECT_EQ(r.surface().pixel(1, 0), 0xFF000000u);
}

} // namespace
} // namespace om
