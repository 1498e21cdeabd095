// The samples a device plays: full scale ±32000, truncated towards zero, a NaN silent (not a click).
#include "OstrelPlatform/Audio/AudioSink.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace om {
namespace {

TEST(DeviceSamples, InterleaveAtFullScale32000) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float left[] = {1.0f, 0.5f, -2.0f, nan, -0.00001f};
    const float right[] = {-1.0f, -0.5f, 3.0f, 0.25f, 1.0f / 32000.0f};
    std::int16_t out[10];
    interleaveDeviceSamples(left, right, 5, out);
    const std::int16_t expected[] = {32000, -32000, 16000, -16000, -32000, 32000, 0, 8000, 0, 1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

} // namespace
} // namespace om
