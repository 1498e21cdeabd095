// The clock's conversion of seconds, the SplitMix64 stream and the tile hashes.
#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace om {
namespace {

TEST(SimClock, TicksRoundHalvesAwayFromZero) {
    const std::pair<double, std::int64_t> cases[] = {{0.05, 1},  {2.5, 50},    {0.025, 1},
                                                     {0.024, 0}, {-0.025, -1}, {0, 0}};
    for (const auto& [seconds, ticks] : cases)
        EXPECT_EQ(SimClock::ticks(seconds), ticks) << seconds;
    EXPECT_EQ(SimClock::seconds(30), 1.5);
}

TEST(SplitMix64, PublishedSequence) {
    SplitMix64 g(0);
    EXPECT_EQ(g.state, 0x9e3779b97f4a7c15ULL);
    EXPECT_EQ(g.next(), 0x6e789e6aa1b965f4ULL);
    EXPECT_EQ(g.next(), 0x06c45d188009454fULL);
    EXPECT_EQ(g.next(), 0xf88bb8a8724c81ecULL);
}

TEST(SplitMix64, DrawsAndSteps) {
    SplitMix64 a(42);
    SplitMix64 b = a;
    EXPECT_EQ(a.nextInt(0), 0);
    EXPECT_EQ(a.nextInt(-4), 0);
    EXPECT_EQ(a, b); // no step for n < 1
    EXPECT_EQ(a.nextInt(1), 0);
    b.next();
    EXPECT_EQ(a, b); // n = 1 steps once
    EXPECT_FALSE(a.chance(0));
    EXPECT_TRUE(a.chance(1));
    EXPECT_FALSE(a.chance(std::numeric_limits<double>::quiet_NaN()));
    b.next();
    b.next();
    b.next();
    EXPECT_EQ(a, b); // every chance draws once
    for (int i = 0; i < 1000; ++i) {
        const double d = a.nextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        const auto n = a.nextInt(7);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 7);
    }
}

TEST(SplitMix64, SaveKeepsTopBitStates) {
    SplitMix64 g = SplitMix64::withState(0xfedcba9876543210ULL);
    const std::string saved = json::encode(g);
    EXPECT_EQ(saved, R"({"state":18364758544493064720})");
    SplitMix64 loaded = json::decode<SplitMix64>(saved);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(loaded.next(), g.next());
    EXPECT_THROW(json::decode<SplitMix64>("{}"), json::DecodeError);
    EXPECT_THROW(json::decode<SplitMix64>(R"({"state":1.5})"), json::DecodeError);
    EXPECT_THROW(json::decode<SplitMix64>(R"({"state":-1})"), json::DecodeError);
}

TEST(Hash, KnownValues) {
    EXPECT_EQ(hash2(0, 0, 0), 0u);
    EXPECT_EQ(hash2(1, 2, 3), 0x3d14a2af0917e39aULL);
    EXPECT_EQ(hash2(-1, 0, 0), 0xd314d4f7bbe9a09eULL);
    EXPECT_NEAR(hash01(1, 2, 3), 0.2385961224873365, 1e-16);
}

} // namespace
} // namespace om
