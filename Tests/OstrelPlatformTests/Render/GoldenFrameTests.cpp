// Whole frames through the CPU renderer, pinned by hash: the same bytes at every thread count, with and
// without skipping instances outside the view, at every optimisation level and on Linux and Windows.
#include "OstrelPlatform/Render/HostClearRenderer.hpp"

#include "Support/BoxScenes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

namespace om {
namespace {

using test::placed;

// A village-like field: a ground slab, a grid of tinted and untinted boxes, cloth, night glow, fog, a
// box cut by the near plane, boxes outside the view on every side, a ghost and a water batch.
RenderFrame fieldFrame(HostClearRenderer& r) {
    const MeshHandle box = r.makeMesh(test::boxMesh(), "box");
    const MeshHandle cloth = r.makeMesh(test::boxMesh({0.6f, 0, 0, 2}), "cloth");
    const MeshHandle glow = r.makeMesh(test::boxMesh({0, 0, 1.5f, 0}), "glow");
    RenderFrame frame = test::cameraFrame(320, 180, {7, 9, 15}, {0, 0, 0});
    frame.params.params.y = 0.3f;
    std::vector<DrawInstance> boxes, clothes, glows;
    boxes.push_back(placed({0, -0.6f, 0}, {30, 0.2f, 30}, {0.5f, 0.8f, 0.4f, 1}));
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) {
            const Float3 at(static_cast<float>(i) * 2.2f, 0.2f * static_cast<float>((i + j + 6) % 3),
                            static_cast<float>(j) * 2.2f);
            const Float4 tint(0.6f + 0.05f * static_cast<float>(i + 3), 0.9f, 0.7f,
                              static_cast<float>((i * j) & 1));
            ((i + j) % 4 == 0   ? clothes
             : (i - j) % 5 == 0 ? glows
                                : boxes)
                .push_back(placed(at, {1, 1.4f, 1}, tint));
        }
    boxes.push_back(placed({6.2f, 8.4f, 14.9f}, {0.6f, 0.6f, 0.6f})); // cut by the near plane
    boxes.push_back(placed({-60, 0, 0}, {2, 2, 2}));                  // left of the view
    boxes.push_back(placed({0, 0, 40}, {2, 2, 2}));                   // behind the camera
    boxes.push_back(placed({0, 40, 0}, {2, 2, 2}));                   // above
    frame.batches.push_back({box, RenderPass::opaque, boxes});
    frame.batches.push_back({cloth, RenderPass::opaque, clothes});
    frame.batches.push_back({glow, RenderPass::water, glows});
    frame.batches.push_back({box, RenderPass::ghost, {placed({0, 1, 0}, {3, 3, 3})}});
    return frame;
}

struct Rendered {
    std::uint64_t hash;
    std::int64_t covered;
};

Rendered renderField(int threads, bool reject) {
    HostClearRenderer r(true, threads);
    r.raster().setRejectsInstances(reject);
    const RenderFrame frame = fieldFrame(r);
    r.render(frame);
    r.render(frame); // a second frame reuses the buffers and must not change a byte
    return {test::frameHash(r.surface().pixels()), r.lastCoveredPixels()};
}

TEST(GoldenFrame, FieldIsTheSameAtEveryThreadCount) {
    const Rendered one = renderField(1, true);
    for (const auto& [threads, reject] : {std::pair{8, true}, {3, true}, {2, true}, {1, false}, {8, false}}) {
        const Rendered other = renderField(threads, reject);
        EXPECT_EQ(other.hash, one.hash) << threads << " threads, rejection " << reject;
        EXPECT_EQ(other.covered, one.covered) << threads << " threads, rejection " << reject;
    }
    EXPECT_EQ(one.hash, 0x6c5ec05395822833ULL) << std::hex << one.hash;
    EXPECT_EQ(one.covered, 60322);
}

// The benchmark's wall of boxes, moved so that its edges lie across every side of the view: instances
// partly and wholly outside the view, each side of the margin that skips whole instances.
Rendered renderWall(int threads, bool reject) {
    HostClearRenderer r(true, threads);
    r.raster().setRejectsInstances(reject);
    RenderFrame frame = test::boxWallFrame(r.makeMesh(test::boxMesh(), "box"), 3000, 256, 144);
    frame.params.viewProj =
        frame.params.viewProj * Mat4::scale({1.3f, 1.25f, 1}) * Mat4::translation({1.5f, -0.7f, 0});
    r.render(frame);
    EXPECT_EQ(r.raster().lastSkippedInstances() > 300, reject) << r.raster().lastSkippedInstances();
    return {test::frameHash(r.surface().pixels()), r.lastCoveredPixels()};
}

TEST(GoldenFrame, WallAcrossTheEdgesIsTheSameAtEveryThreadCount) {
    const Rendered one = renderWall(1, false);
    for (const auto& [threads, reject] : {std::pair{1, true}, {2, true}, {3, true}, {8, true}, {8, false}}) {
        const Rendered other = renderWall(threads, reject);
        EXPECT_EQ(other.hash, one.hash) << threads << " threads, rejection " << reject;
        EXPECT_EQ(other.covered, one.covered) << threads << " threads, rejection " << reject;
    }
    EXPECT_EQ(one.hash, 0xe696df4053bba64eULL) << std::hex << one.hash;
    EXPECT_EQ(one.covered, 165261);
}

// The wall on a surface whose sides are no multiple of four, drawn by the rasterizer over a picture that
// it does not clear (the pixels no triangle reaches keep the picture), then again over that (the depth
// buffer starts afresh, so nothing changes), then once more with the clear.
struct OddWall {
    std::uint64_t overPicture, cleared;
    std::int64_t covered;
};

OddWall renderOddWall(int threads) {
    std::map<std::int64_t, MeshData> meshes{{1, test::boxMesh()}};
    RenderFrame frame = test::boxWallFrame({1}, 1500, 203, 117);
    frame.params.viewProj =
        frame.params.viewProj * Mat4::scale({1.2f, 1.3f, 1}) * Mat4::translation({-1, 0.8f, 0});
    const auto lookup = [&](MeshHandle h) -> const MeshData* {
        const auto it = meshes.find(h.id);
        return it == meshes.end() ? nullptr : &it->second;
    };
    HostSurface surface(203, 117);
    surface.withUnsafeMutablePixels([](std::span<std::uint32_t> pixels) {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
    });
    SoftRasterizer raster(threads);
    OddWall out{};
    out.covered = raster.draw(frame, surface, lookup);
    out.overPicture = test::frameHash(surface.pixels());
    EXPECT_EQ(raster.draw(frame, surface, lookup), out.covered);
    EXPECT_EQ(test::frameHash(surface.pixels()), out.overPicture);
    EXPECT_EQ(raster.draw(frame, surface, lookup, 0xFF102030u), out.covered);
    out.cleared = test::frameHash(surface.pixels());
    return out;
}

TEST(GoldenFrame, OddSizedWallOverAPictureIsTheSameAtEveryThreadCount) {
    const OddWall one = renderOddWall(1);
    for (const int threads : {2, 3, 8}) {
        const OddWall other = renderOddWall(threads);
        EXPECT_EQ(other.overPicture, one.overPicture) << threads << " threads";
        EXPECT_EQ(other.cleared, one.cleared) << threads << " threads";
        EXPECT_EQ(other.covered, one.covered) << threads << " threads";
    }
    EXPECT_EQ(one.overPicture, 0xb7e334836a983ce5ULL) << std::hex << one.overPicture;
    EXPECT_EQ(one.cleared, 0xb65e616bd1888801ULL) << std::hex << one.cleared;
    EXPECT_EQ(one.covered, 105378);
}

// A rolling sheet of 36,000 triangles (a large mesh, set up in parts) reaching behind the camera and past
// both sides: rows of cells whose corners are shared by the cells around them, every fifth row a flat-lit
// strip of its own vertices at the same positions, and a few triangles that draw nothing: with a bad index
// (which the CPU renderer refuses) or, the same picture, with all three corners at one vertex. Drawn
// twice by the CPU renderer, which keeps each mesh's sharing, and by the rasterizer over a plain lookup.
MeshData sheetMesh(bool badIndices) {
    constexpr std::uint32_t cols = 150, rows = 120;
    const auto at = [](std::uint32_t c, std::uint32_t r) {
        const float x = -60 + 0.8f * static_cast<float>(c), z = -70 + 0.8f * static_cast<float>(r);
        return Float3(x, 1.5f * std::sin(0.21f * x) * std::cos(0.17f * z) - 1, z);
    };
    MeshData mesh;
    for (std::uint32_t r = 0; r <= rows; ++r)
        for (std::uint32_t c = 0; c <= cols; ++c) {
            const Float3 p = at(c, r);
            const Float3 n = OMath::normalize(OMath::cross(at(c, r + 1) - p, at(c + 1, r) - p));
            mesh.vertices.push_back(test::vertex(p, n, {0.4f + 0.002f * static_cast<float>(c), 0.6f, 0.3f},
                                                 {1, 0, 0, r % 7 == 0 ? 3.0f : 0.0f}));
        }
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t c = 0; c < cols; ++c) {
            std::uint32_t corner[4] = {r * (cols + 1) + c, r * (cols + 1) + c + 1,
                                       (r + 1) * (cols + 1) + c + 1, (r + 1) * (cols + 1) + c};
            if (r % 5 == 0) {
                for (std::uint32_t& k : corner) {
                    RenderVertex v = mesh.vertices[k];
                    v.normal = {0, 1, 0};
                    v.color = {0.8f, 0.7f, 0.2f, 1};
                    k = static_cast<std::uint32_t>(mesh.vertices.size());
                    mesh.vertices.push_back(v);
                }
            }
            const bool nothing = (r * cols + c) % 997 == 0;
            for (const std::uint32_t k : {0, 1, 2, 0, 2, 3})
                mesh.indices.push_back(!nothing     ? corner[k]
                                       : badIndices ? corner[k] + (1u << 30)
                                                    : corner[0]);
        }
    return mesh;
}

RenderFrame sheetFrame(MeshHandle sheet) {
    RenderFrame frame = test::cameraFrame(300, 170, {3, 5, 12}, {0, -1, -10});
    frame.params.params.y = 0.2f;
    frame.batches.push_back({sheet,
                             RenderPass::opaque,
                             {test::placed({0, 0, 0}, {1, 1, 1}), test::placed({30, 2, -20}, {1, 1.5f, 1})}});
    return frame;
}

TEST(GoldenFrame, LargeSheetIsTheSameAtEveryThreadCountKeptOrNot) {
    const MeshData sheet = sheetMesh(false), badSheet = sheetMesh(true);
    ASSERT_GT(sheet.indices.size() / 3, 4 * MeshSharing::partTriangles);
    std::optional<Rendered> one;
    for (const auto& [threads, reject] : {std::pair{1, true}, {2, true}, {3, true}, {8, true}, {8, false}}) {
        HostClearRenderer r(true, threads);
        r.raster().setRejectsInstances(reject);
        const RenderFrame frame = sheetFrame(r.makeMesh(sheet, "sheet"));
        r.render(frame);
        r.render(frame);
        const Rendered kept{test::frameHash(r.surface().pixels()), r.lastCoveredPixels()};
        EXPECT_EQ(r.raster().lastSkippedInstances() > 0, reject);
        SoftRasterizer raster(threads);
        raster.setRejectsInstances(reject);
        HostSurface surface(300, 170);
        const std::int64_t covered = raster.draw(
            frame, surface, [&](MeshHandle) { return &badSheet; },
            HostSurface::pack(frame.resolvedClearColor()));
        EXPECT_EQ(test::frameHash(surface.pixels()), kept.hash)
            << threads << " threads, rejection " << reject;
        EXPECT_EQ(covered, kept.covered) << threads << " threads, rejection " << reject;
        if (!one) one = kept;
        EXPECT_EQ(kept.hash, one->hash) << threads << " threads, rejection " << reject;
        EXPECT_EQ(kept.covered, one->covered) << threads << " threads, rejection " << reject;
    }
    EXPECT_EQ(one->hash, 0xba3c89dcb5d90cd6ULL) << std::hex << one->hash;
    EXPECT_EQ(one->covered, 65466);
}

} // namespace
} // namespace om
