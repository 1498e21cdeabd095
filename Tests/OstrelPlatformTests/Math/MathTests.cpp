// The vector helpers and the matrix constructors, products and inverse.
#include "OstrelPlatform/Math/Mat4.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace om {
namespace {

void expectNear(Float4 a, Float4 b, float tolerance = 1e-6f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

TEST(OMath, VectorHelpers) {
    EXPECT_EQ(OMath::dot(Float3(1, 2, 3), Float3(4, 5, 6)), 32);
    EXPECT_EQ(OMath::cross(Float3(1, 0, 0), Float3(0, 1, 0)), Float3(0, 0, 1));
    EXPECT_EQ(OMath::length(Float3(3, 4, 0)), 5);
    EXPECT_EQ(OMath::distance(Float2(1, 1), Float2(4, 5)), 5);
    const Float3 n = OMath::normalize(Float3(0, 0, 0));
    EXPECT_TRUE(std::isnan(n.x) && std::isnan(n.y) && std::isnan(n.z));
    EXPECT_EQ(OMath::smoothstep(0, 1, 2), 1);
    EXPECT_EQ(OMath::smoothstep(0, 1, -1), 0);
    EXPECT_EQ(OMath::smoothstep(0, 1, 0.5f), 0.5f);
    EXPECT_EQ(OMath::smoothstep(1, 1, 1), 0); // NaN t counts as 0
    EXPECT_EQ(OMath::clamp(5, 0, 1), 1);
    EXPECT_EQ(OMath::clamp(0.5f, 1, 0), 0); // the upper bound wins
    EXPECT_EQ(OMath::mix(Float4(0, 0, 0, 0), Float4(2, 4, 6, 8), 1.5f), Float4(3, 6, 9, 12));
    EXPECT_EQ(OMath::abs(Float3(-1, 2, -3)), Float3(1, 2, 3));
    EXPECT_EQ(min(Float3(1, NAN, 3), Float3(2, 5, 0)), Float3(1, 5, 0));
}

TEST(Mat4, PerspectiveMapsNearAndFar) {
    const Mat4 p = Mat4::perspective(std::numbers::pi_v<float> / 2, 2, 1, 100);
    EXPECT_FLOAT_EQ(p.c0.x, 0.5f);
    EXPECT_FLOAT_EQ(p.c1.y, 1);
    EXPECT_EQ(p.c2, Float4(0, 0, -100.0f / 99.0f, -1));
    EXPECT_EQ(p.c3.z, -100.0f / 99.0f);
    expectNear(p * Float4(0, 0, -1, 1), {0, 0, 0, 1});
    const Float4 far = p * Float4(0, 0, -100, 1);
    EXPECT_FLOAT_EQ(far.z, far.w);
}

TEST(Mat4, LookAtAndInverse) {
    EXPECT_EQ(Mat4::lookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0}), Mat4::translation({0, 0, -5}));
    EXPECT_EQ(Mat4::translation({1, 2, 3}).inverse(), Mat4::translation({-1, -2, -3}));
    EXPECT_EQ(Mat4::scale({2, 4, 8}).inverse(), Mat4::scale({0.5f, 0.25f, 0.125f}));
    const Mat4 m =
        Mat4::rotation({1, 2, 3}, 0.7f) * Mat4::translation({4, -5, 6}) * Mat4::scale({2, 3, 0.5f});
    const Mat4 product = m * m.inverse();
    for (int c = 0; c < 4; ++c)
        expectNear(product[c], Mat4::identity()[c], 1e-5f);
    const Mat4 singular = Mat4::scale({0, 1, 1}).inverse();
    EXPECT_FALSE(std::isfinite(singular.c0.x));
}

TEST(Mat4, RotationsTurnCounterClockwise) {
    const float quarter = std::numbers::pi_v<float> / 2;
    expectNear(Mat4::rotationY(quarter) * Float4(1, 0, 0, 0), {0, 0, -1, 0});
    expectNear(Mat4::rotationX(quarter) * Float4(0, 1, 0, 0), {0, 0, 1, 0});
    expectNear(Mat4::rotationZ(quarter) * Float4(1, 0, 0, 0), {0, 1, 0, 0});
    expectNear(Mat4::rotation({0, 2, 0}, quarter) * Float4(1, 0, 0, 0), {0, 0, -1, 0});
}

TEST(Mat4, StorageAndProducts) {
    const auto floats = Mat4::diagonal({2, 3, 4, 5}).floats();
    const std::array<float, 16> expected{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5};
    EXPECT_EQ(floats, expected);
    const Mat4 t = Mat4::translation({1, 2, 3});
    EXPECT_EQ(t.transposed().c0, Float4(1, 0, 0, 1));
    // The product applies the right-hand matrix first.
    const Mat4 ts = t * Mat4::scale({2, 2, 2});
    EXPECT_EQ(ts * Float4(1, 1, 1, 1), Float4(3, 4, 5, 1));
    Mat4 nan = Mat4::identity();
    nan[1].y = NAN;
    EXPECT_FALSE(nan == nan);
    const Mat4 o = Mat4::orthographic(-2, 2, -1, 1, 1, 11);
    expectNear(o * Float4(2, 1, -1, 1), {1, 1, 0, 1});
    expectNear(o * Float4(-2, -1, -11, 1), {-1, -1, 1, 1});
}

} // namespace
} // namespace om
