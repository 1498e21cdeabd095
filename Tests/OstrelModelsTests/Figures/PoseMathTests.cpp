// The pose code's sine and cosine agree with the mesh kit's full-range ones to within one float ulp.
#include "OstrelModels/Figures/PoseMath.hpp"

#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace om {
namespace {

TEST(PoseMath, SineAndCosineWithinOneUlp) {
    int differ = 0;
    for (float x = -9000; x < 9000; x += 0.37f) {
        const PoseMath::SinCos t = PoseMath::sinCos(x);
        const float s = ModelMath::sin(x), c = ModelMath::cos(x);
        EXPECT_LE(std::fabs(t.s - s), std::nextafter(std::fabs(s), 2.0f) - std::fabs(s)) << x;
        EXPECT_LE(std::fabs(t.c - c), std::nextafter(std::fabs(c), 2.0f) - std::fabs(c)) << x;
        differ += t.s != s || t.c != c;
    }
    EXPECT_LT(differ, 10);
    EXPECT_EQ(PoseMath::sin(0), 0);
    EXPECT_EQ(PoseMath::cos(0), 1);
    EXPECT_EQ(PoseMath::sin(1e6f), ModelMath::sin(1e6f)); // beyond the fast range
    EXPECT_TRUE(std::isnan(PoseMath::sin(std::nanf(""))));
}

} // namespace
} // namespace om
