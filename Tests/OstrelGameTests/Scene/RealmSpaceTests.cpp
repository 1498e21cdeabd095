#include "OstrelGame/Scene/RealmSpace.hpp"

#include "OstrelCore/World/Terrain/Terrain.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace om {
namespace {

// Steep, uneven ground: neighbouring lattice heights differ by up to 40, so a map point moved by one
// float step changes its height by many float steps.
Terrain realmSpaceSteepGround() {
    Terrain t;
    t.width = 16;
    t.height = 16;
    for (std::int64_t j = 0; j <= t.height; ++j)
        for (std::int64_t i = 0; i <= t.width; ++i)
            t.cornerElevation.push_back(static_cast<float>((i * 37 + j * 11) % 41) - 0.5f);
    return t;
}

// A map point becomes its float-rounded x and z, and its height is the ground's at exactly those
// floats, whatever the double the point came from: the same value the camera's ground and the picking
// get from height() for the point's own x and z.
TEST(RealmSpace, PointsTakeTheHeightAtTheirOwnRoundedPosition) {
    const Terrain t = realmSpaceSteepGround();
    for (std::int64_t k = 0; k < 400; ++k) {
        const Vec2 p{0.3 + static_cast<double>(k % 20) * 0.6553 + 1e-9 * static_cast<double>(k),
                     0.2 + static_cast<double>(k / 20) * 0.7131 + 3e-9 * static_cast<double>(k)};
        const Float3 w = RealmSpace::point(t, p, 0.25f);
        EXPECT_EQ(w.x, static_cast<float>(p.x)) << k;
        EXPECT_EQ(w.z, static_cast<float>(p.y)) << k;
        EXPECT_EQ(w.y, RealmSpace::height(t, w.x, w.z) + 0.25f) << k << " at " << p.x << ", " << p.y;
    }
}

TEST(RealmSpace, HeightIsRaisedToTheWaterLineBeforeScaling) {
    Terrain t;
    t.width = 8;
    t.height = 8;
    t.cornerElevation.assign(81, -2.0f);
    EXPECT_EQ(RealmSpace::height(t, 3.1f, 4.2f), static_cast<float>(-0.05) * RealmSpace::heightScale);
    t.cornerElevation.assign(81, 1.5f);
    EXPECT_EQ(RealmSpace::height(t, 3.1f, 4.2f), 1.5f * RealmSpace::heightScale);
}

} // namespace
} // namespace om
