// The bring-up scene: its light through the day, its meshes, its frame, and its loop over a headless host.
#include "OstrelWin/BringUpScene.hpp"
#include "OstrelWin/FrameLoop.hpp"

#include "OstrelPlatform/Render/NullRenderBackend.hpp"
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace om {
namespace {

TEST(BringUpScene, FogFollowsTheSun) {
    struct Case {
        double time;
        Float3 fog;
        float night;
    };
    const Case cases[] = {
        {0, {0.95f, 0.68f, 0.52f}, 0.04296875f},  // sunrise: all glow, a touch of night
        {5, {0.80f, 0.82f, 0.80f}, 0.0f},         // noon
        {15, {0.16f, 0.17f, 0.28f}, 1.0f},        // midnight
        {20, {0.95f, 0.68f, 0.52f}, 0.04296875f}, // a whole day later
    };
    for (const Case& c : cases) {
        const BringUpScene::Fog f = BringUpScene::fog(c.time, 20);
        EXPECT_NEAR(f.night, c.night, 1e-6f) << c.time;
        const Float3 expected =
            c.time == 0 || c.time == 20 ? OMath::mix(c.fog, Float3{0.16f, 0.17f, 0.28f}, c.night) : c.fog;
        EXPECT_NEAR(f.color.x, expected.x, 1e-6f) << c.time;
        EXPECT_NEAR(f.color.y, expected.y, 1e-6f) << c.time;
        EXPECT_NEAR(f.color.z, expected.z, 1e-6f) << c.time;
    }
    // A time that is not a number gives no NaN light.
    const BringUpScene::Fog nan = BringUpScene::fog(std::numeric_limits<double>::quiet_NaN(), 20);
    EXPECT_FALSE(std::isnan(nan.color.x) || std::isnan(nan.night));
}

TEST(BringUpScene, MeshesStandOnTheGroundFacingOut) {
    const MeshData box = BringUpScene::box({1, 0, 0, 1});
    ASSERT_EQ(box.vertices.size(), 24u);
    ASSERT_EQ(box.indices.size(), 36u);
    EXPECT_EQ(box.bounds(), (MeshBounds{{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}}));
    const MeshData quad = BringUpScene::quad(64, 32, {0, 1, 0, 1});
    EXPECT_EQ(quad.bounds(), (MeshBounds{{0, 0, 0}, {64, 0, 32}}));
    for (const MeshData* mesh : {&box, &quad}) {
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const RenderVertex& a = mesh->vertices[mesh->indices[i]];
            const Float3 ab = mesh->vertices[mesh->indices[i + 1]].position - a.position;
            const Float3 ac = mesh->vertices[mesh->indices[i + 2]].position - a.position;
            EXPECT_GT(OMath::dot(OMath::cross(ab, ac), a.normal), 0) << "triangle " << i / 3;
            EXPECT_EQ(a.params, (Float4{1, 0, 0, 0}));
        }
    }
}

TEST(BringUpScene, FrameDrawsTheGroundAndABoxPerBuildingAndSettler) {
    BringUpScene scene(7);
    NullRenderBackend backend;
    scene.upload(backend);
    EXPECT_EQ(backend.name(scene.ground()), "ground");
    EXPECT_EQ(backend.name(scene.box()), "box");
    scene.step(30); // the hall has sent out its first settlers
    const WorldState& state = scene.sim().state;
    ASSERT_NE(scene.sim().hall(), nullptr);
    ASSERT_GT(state.workers.count(), 0);

    const RenderFrame& frame = scene.frame(5, 0, 0);
    EXPECT_EQ(frame.viewportWidth, 0);
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_EQ(frame.batches[0].instances.size(), 1u);
    EXPECT_EQ(frame.batches[1].instances.size(),
              static_cast<std::size_t>(state.buildings.count() + state.workers.count()));
    // The hall comes first: 2.4 wide and tall, standing on its tile's centre.
    const DrawInstance& hall = frame.batches[1].instances.front();
    const Tile tile = scene.sim().hall()->tile;
    EXPECT_FLOAT_EQ(hall.model.c0.x, 2.4f);
    EXPECT_FLOAT_EQ(hall.model.c1.y, 2.4f);
    EXPECT_FLOAT_EQ(hall.model.c3.x, (static_cast<float>(tile.x) + 0.5f) * 0.8660254f);
    EXPECT_FLOAT_EQ(hall.model.c3.z, static_cast<float>(tile.y) + 0.5f + (tile.x % 2 ? 0.5f : 0.0f));
    EXPECT_EQ(hall.params, (Float4{0, 1000000, 0, 0}));
    EXPECT_EQ(frame.batches[1].instances.back().tint, (Float4{0.35f, 0.45f, 0.80f, 1}));
    EXPECT_EQ(frame.params.fogColor.w, 0.012f);
    EXPECT_EQ(frame.params.screen, (Float4{0, 0, 0, 0}));
    EXPECT_NO_THROW(backend.render(frame));
    scene.release(backend);
    EXPECT_EQ(backend.meshCount(), 0);
}

TEST(BringUpScene, LoopRendersItsFramesHeadless) {
    BringUpScene scene(7);
    const auto backend = Direct3D12RenderBackend::hostClear(true);
    scene.upload(*backend);
    HeadlessHost host(96, 64);
    Options options;
    options.frames = 3;
    options.simTicksPerFrame = 0;
    std::vector<std::string> logged;
    FrameLoop loop{host, *backend, scene, options, [&](const std::string& line) { logged.push_back(line); }};
    const FrameLoop::Summary summary = loop.run();
    EXPECT_EQ(summary.frames, 3);
    EXPECT_EQ(summary.shown, 0);
    EXPECT_FALSE(summary.closedByUser);
    EXPECT_EQ(summary.totals.drawCalls, 6);
    EXPECT_EQ(summary.last.drawCalls, 2);
    EXPECT_EQ(scene.sim().state.tick, 0);
    EXPECT_EQ(backend->hostSurface()->width(), 96);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].starts_with("frame     1  tick      0  draws 2  instances ")) << logged[0];
    ASSERT_TRUE(summary.lastClear);
    EXPECT_EQ(summary.lastClear->w, 1.0f);
}

} // namespace
} // namespace om
