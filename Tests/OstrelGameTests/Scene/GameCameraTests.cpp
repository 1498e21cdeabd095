#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"

#include "OstrelCore/SaveGame/SaveGame.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace om {
namespace {

TEST(GameCamera, DistanceAndClipPlanesFollowTheZoom) {
    struct Case {
        float zoom, distance, nearPlane, farPlane;
    };
    for (const Case& c : {Case{1, 18, 0.9f, 168}, Case{4, 4.5f, 0.225f, 87}, Case{0.12f, 150, 7.5f, 960}}) {
        GameCamera cam;
        cam.zoom = c.zoom;
        EXPECT_FLOAT_EQ(cam.distance(), c.distance) << c.zoom;
        EXPECT_FLOAT_EQ(cam.nearPlane(), c.nearPlane) << c.zoom;
        EXPECT_NEAR(cam.farPlane(), c.farPlane, 1e-3) << c.zoom;
    }
    const Float3 eye = GameCamera().eye();
    EXPECT_NEAR(eye.x, 73.399f, 1e-3);
    EXPECT_NEAR(eye.y, 12.137f, 1e-3);
    EXPECT_NEAR(eye.z, 73.399f, 1e-3);
}

TEST(GameCamera, GroundPointOfTheCentreIsTheTarget) {
    const GameCamera cam;
    const auto p = cam.groundPoint({640, 360});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 64, 0.01);
    EXPECT_NEAR(p->y, 0, 0.01);
    EXPECT_NEAR(p->z, 64, 0.01);
    // Above the horizon there is no ground.
    GameCamera flat;
    flat.pitch = 0.05f;
    EXPECT_FALSE(flat.groundPoint({640, 0}));
    // And the centre projects back onto itself.
    const auto s = cam.project({64, 0, 64});
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->x, 640, 0.01);
    EXPECT_NEAR(s->y, 360, 0.01);
    EXPECT_FALSE(cam.project(cam.eye() + (cam.eye() - cam.target)));
}

TEST(GameCamera, ZoomIsClampedEverywhereItIsStored) {
    GameCamera cam;
    cam.zoomBy(10, std::nullopt);
    EXPECT_EQ(cam.targetZoom, 4.0f);
    cam.zoomBy(0.001f, Float2{1, 2});
    EXPECT_EQ(cam.targetZoom, 0.12f);
    EXPECT_TRUE(cam.zoomAnchor);
    cam.zoomBy(1, std::nullopt);
    EXPECT_FALSE(cam.zoomAnchor);
    CameraView saved{0.3f, 0.8f, 9, 10, 20};
    cam.apply(saved);
    EXPECT_EQ(cam.zoom, 4.0f);
    EXPECT_EQ(cam.targetZoom, 4.0f);
    EXPECT_EQ(cam.target, (Float3{10, 0, 20}));
    cam.applyZoom(std::numeric_limits<float>::quiet_NaN(), std::nullopt);
    EXPECT_EQ(cam.zoom, 0.12f);
}

TEST(GameCamera, AnchoredZoomKeepsTheGroundUnderTheAnchor) {
    GameCamera cam;
    const Float2 anchor{300, 500};
    const Float3 before = *cam.groundPoint(anchor);
    cam.applyZoom(2, anchor);
    const Float3 after = *cam.groundPoint(anchor);
    EXPECT_NEAR(before.x, after.x, 0.02);
    EXPECT_NEAR(before.z, after.z, 0.02);
}

TEST(GameCamera, TurnsAreNotWrappedAndSavesRecordTheGoal) {
    GameCamera cam;
    for (int i = 0; i < 8; ++i)
        cam.rotate(0.7853982f);
    EXPECT_NEAR(cam.targetYaw, 0.7853982f + 6.2831853f, 1e-5);
    cam.update(0.05f);
    EXPECT_GT(cam.yaw, 0.7853982f);
    EXPECT_LT(cam.yaw, cam.targetYaw);
    cam.zoomBy(2, std::nullopt);
    cam.update(0.016f);
    const CameraView v = cameraView(cam);
    EXPECT_EQ(v.yaw, cam.targetYaw);
    EXPECT_EQ(v.zoom, 2.0f);
    cam.resetOrientation();
    EXPECT_EQ(cam.yaw, GameCamera::defaultYaw);
    EXPECT_EQ(cam.pitch, 0.74f);
}

TEST(GameCamera, GlideStopsBelowASmallVelocityAndTargetsStayInBounds) {
    GameCamera cam;
    cam.velocity = {0.005f, 0.005f};
    cam.update(0.1f);
    EXPECT_EQ(cam.velocity, (Float2{0, 0}));
    EXPECT_EQ(cam.target.x, 64);
    EXPECT_EQ(cam.target.z, 64);

    cam.keyPan = {1, 0};
    for (int i = 0; i < 30; ++i)
        cam.update(0.016f);
    EXPECT_GT(cam.target.x, 64); // right at yaw π/4 is +x and −z
    EXPECT_LT(cam.target.z, 64);

    cam.target = {std::numeric_limits<float>::quiet_NaN(), 0, 500};
    cam.clampTarget();
    EXPECT_EQ(cam.target.x, 0);
    EXPECT_EQ(cam.target.z, 128);
    cam.boundsZ = std::pair<float, float>{10, 20};
    cam.clampTarget();
    EXPECT_EQ(cam.target.z, 20);
}

TEST(GameCamera, PanMovesTheGroundWithTheCursor) {
    // Near the target the pan's scale is exact to first order.
    for (const Float2 d : {Float2{8, 0}, Float2{0, 5}, Float2{-6, -4}}) {
        GameCamera c;
        const Float3 under = *c.groundPoint({640, 360});
        c.pan(d);
        const Float3 moved = *c.groundPoint({640 + d.x, 360 + d.y});
        EXPECT_NEAR(under.x, moved.x, 0.01) << d.x << "," << d.y;
        EXPECT_NEAR(under.z, moved.z, 0.01) << d.x << "," << d.y;
    }
}

TEST(GameCamera, VisibleRangeCoversTheViewAndSurvivesDegenerateCameras) {
    GameCamera cam;
    const GridBounds b = cam.visibleGridBounds(2);
    EXPECT_LT(b.minX, 64 / 0.866);
    EXPECT_GT(b.maxX, 64 / 0.866);
    EXPECT_LT(b.minY, 64);
    EXPECT_GT(b.maxY, 64);
    // Nothing here may reach an undefined conversion.
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        GameCamera odd;
        odd.pitch = bad;
        odd.target.x = bad;
        const GridBounds ob = odd.visibleGridBounds(bad);
        EXPECT_LE(std::abs(ob.minX), std::int64_t{1} << 53);
        EXPECT_LE(std::abs(ob.maxY), std::int64_t{1} << 53);
    }
    GameCamera zeroView;
    zeroView.viewSize = {0, 0};
    (void)zeroView.visibleGridBounds(0);
}

TEST(InputEvents, ModifiersKeysAndWheelSteps) {
    const InputModifiers ca(6);
    EXPECT_TRUE(ca.contains(InputModifiers::control));
    EXPECT_TRUE(ca.contains(InputModifiers::alt));
    EXPECT_FALSE(ca.contains(InputModifiers::shift));
    EXPECT_EQ((InputModifiers::shift | InputModifiers::alt).rawValue, 5);
    EXPECT_EQ(InputModifiers(), InputModifiers(0));
    EXPECT_NE(InputModifiers(8 | 1), InputModifiers::shift);
    EXPECT_EQ((ca - InputModifiers::alt), InputModifiers::control);

    EXPECT_NE(GameKey::function(5), GameKey::function(9));
    EXPECT_NE(GameKey::function(5), GameKey::character(U'5'));
    EXPECT_EQ(GameKey::character(U'a'), GameKey::character(U'a'));
    EXPECT_NE(GameKey::character(U'A'), GameKey::character(U'a'));
    EXPECT_EQ(GameKey::named(GameKey::Case::up), GameKey::named(GameKey::Case::up));

    std::unordered_set<GameKey> held;
    held.insert(GameKey::character(U'w'));
    held.insert(GameKey::character(U'w'));
    EXPECT_EQ(held.size(), 1u);
    held.erase(GameKey::character(U'w'));
    EXPECT_TRUE(held.empty());

    EXPECT_EQ(wheelNotches(-120), -1.0f);
    EXPECT_EQ(wheelNotches(60), 0.5f);
}

} // namespace
} // namespace om
