#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"

#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace om {
namespace {

class SceneLight : public ::testing::Test {
  protected:
    std::unique_ptr<Simulation> sim = test::flatMeadowRealm(32, 32, {16, 16}, 7);
    RealmScene scene;
    GameCamera camera;

    FrameParams lit(float time = 1.5f) {
        RenderFrame f;
        scene.settings().light(f, *sim, camera, 0.25f, time);
        return f.params;
    }
};

TEST_F(SceneLight, FlagsWord) {
    EXPECT_EQ(lit().screen.w, 18);
    struct Case {
        std::int64_t effects;
        bool outlines, weather, shadows;
        float word;
    };
    for (const Case& c : {Case{0, false, false, false, 5}, Case{7, true, true, true, 18},
                          Case{-1, true, false, true, 0}, Case{1, false, true, false, 15}}) {
        scene.settings().effects = c.effects;
        scene.settings().inkOutlines = c.outlines;
        scene.settings().weather = c.weather;
        scene.settings().shadows = c.shadows;
        EXPECT_EQ(lit().screen.w, c.word) << c.effects;
    }
}

TEST_F(SceneLight, FogShadowBoxAndPixelScaleAtZoomOne) {
    const FrameParams p = lit(2.5f);
    EXPECT_NEAR(p.fogColor.w, 0.0096f, 1e-7);
    EXPECT_EQ(p.params.x, 2.5f);
    EXPECT_EQ(p.params.w, 1);
    EXPECT_EQ(p.screen.x, 1280);
    EXPECT_EQ(p.viewProj, camera.viewProj());
    // Orthographic depth: the far plane 2 × (24.2 + 60) + 20 = 188.4 and the half-size 24.2.
    const Mat4& l = p.lightViewProj;
    for (const float v : l.floats())
        EXPECT_TRUE(std::isfinite(v));
    const Float4 centre = l * Float4{camera.target, 1};
    EXPECT_NEAR(centre.x, 0, 2 * 24.2f / 2048 / 24.2f + 1e-5); // within one texel of the middle
    EXPECT_NEAR(centre.y, 0, 2 * 24.2f / 2048 / 24.2f + 1e-5);
    const Float4 edge = l * Float4{camera.target + Float3{24.2f, 0, 0}, 1};
    EXPECT_LE(std::fabs(edge.x), 1.01f);

    for (const auto& [height, scale] : {std::pair{1440.f, 2.f},
                                        {500.f, 1.f},
                                        {4000.f, 3.f},
                                        {std::numeric_limits<float>::quiet_NaN(), 1.f}}) {
        camera.viewSize.y = height;
        EXPECT_EQ(lit().params.w, scale) << height;
    }
    scene.settings().pixelScale = 1.75f;
    EXPECT_EQ(lit().params.w, 1.75f);
}

TEST_F(SceneLight, PinnedDaytimeAndDimming) {
    scene.settings().timeOfDay = 0.3;
    const FrameParams a = lit();
    sim->state.tick += 5000;
    const FrameParams b = lit();
    EXPECT_EQ(a.sunDir, b.sunDir);
    EXPECT_EQ(a.fogColor, b.fogColor);
    EXPECT_EQ(a.params.z, 0);
    scene.settings().dimming = 0.6f;
    EXPECT_FLOAT_EQ(lit().params.z, 0.6f);
    scene.settings().dimming = 4;
    EXPECT_EQ(lit().params.z, 1);
}

TEST_F(SceneLight, OverheadSunAndAnOddShadowMapStayFinite) {
    for (const double day : {0.0, 0.25, 0.5, 0.75}) {
        scene.settings().timeOfDay = day;
        scene.settings().shadowMapSize = 0;
        for (const float v : lit().lightViewProj.floats())
            EXPECT_TRUE(std::isfinite(v)) << day;
    }
}

} // namespace
} // namespace om
