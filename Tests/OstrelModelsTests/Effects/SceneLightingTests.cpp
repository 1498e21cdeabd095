// The day curve of the light, the day fraction and the realm palette.
#include "OstrelModels/Effects/RealmPalette.hpp"
#include "OstrelModels/Effects/SceneLighting.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

void expectNear(Float3 a, Float3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(SceneLighting, DayDuskAndNight) {
    const SceneLighting day = SceneLighting::at(0.3);
    EXPECT_EQ(day.night, 0);
    EXPECT_EQ(day.intensity, 1);
    expectNear(day.sun, {1.1f, 0.93f, 0.7f}, "day sun");
    expectNear(day.fog, {0.8f, 0.82f, 0.8f}, "day fog");

    const SceneLighting dusk = SceneLighting::at(0.58);
    EXPECT_EQ(dusk.night, 0);
    expectNear(dusk.sun, {1.1f, 0.765f, 0.51f}, "dusk sun");

    const SceneLighting night = SceneLighting::at(0.8);
    EXPECT_EQ(night.night, 1);
    EXPECT_FLOAT_EQ(night.intensity, 0.68f);
    expectNear(night.sun, {0.348f, 0.384f, 0.57f}, "night sun");
    expectNear(night.sky, {0.2f, 0.22f, 0.38f}, "night sky");
    expectNear(night.sunDir, OMath::normalize(Float3(-0.4f, 0.8f, 0.45f)), "moon");

    EXPECT_NEAR(OMath::length(SceneLighting::at(0.1).sunDir), 1, 1e-6f);
    EXPECT_GT(SceneLighting::at(0.1).sunDir.y, 0);
}

TEST(SceneLighting, DayFractionRunsOverTheDayClocksDay) {
    EXPECT_EQ(SceneLighting::dayFraction(14400, 0), 0);
    EXPECT_EQ(SceneLighting::dayFraction(7200, 0.5), 7200.5 / 14400);
    EXPECT_EQ(SceneLighting::dayFraction(14400 * 3 + 3600, 0), 0.25);
}

TEST(RealmPalette, ColoursRepeatEveryFiveRealmsAndTintTowardWhite) {
    EXPECT_EQ(RealmPalette::color(7), RealmPalette::color(2));
    EXPECT_EQ(RealmPalette::color(0), Float3(0.33f, 0.42f, 0.66f));
    EXPECT_EQ(RealmPalette::color(4), Float3(0.6f, 0.28f, 0.32f));
    const Float4 tint = RealmPalette::buildingTint(1);
    EXPECT_FLOAT_EQ(tint.x, 0.75f + 0.25f * 0.55f);
    EXPECT_FLOAT_EQ(tint.y, 0.75f + 0.25f * 0.3f);
    EXPECT_FLOAT_EQ(tint.z, 0.75f + 0.25f * 0.6f);
    EXPECT_EQ(tint.w, 1);
}

} // namespace
} // namespace om
