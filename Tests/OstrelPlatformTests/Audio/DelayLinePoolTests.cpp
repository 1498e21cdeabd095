// DelayLinePool: lines taken from the ring and given back, in order and out of order, and a full ring.
#include "OstrelPlatform/Audio/DelayLinePool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace om {
namespace {

constexpr std::int64_t kCapacity = DelayLinePool::kCapacity;

TEST(DelayLinePool, LinesDoNotOverlapAndTheirSpaceComesBackInOrder) {
    DelayLinePool pool;
    const std::int64_t a = pool.acquire(kCapacity / 2);
    const std::int64_t b = pool.acquire(kCapacity / 4);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(pool.samples(b), pool.samples(a) + kCapacity / 2);
    // A quarter is left at the end: a half does not fit until the oldest line is given back.
    EXPECT_EQ(pool.acquire(kCapacity / 2), -1);
    pool.release(a);
    const std::int64_t c = pool.acquire(kCapacity / 2);
    ASSERT_GE(c, 0);
    EXPECT_EQ(pool.samples(c), pool.samples(b) - kCapacity / 2); // wrapped to the front
    // Wrapped round, the free gap lies between the newest line and the oldest.
    EXPECT_EQ(pool.acquire(1), -1);
    EXPECT_EQ(pool.liveLines(), 2);
    pool.release(b);
    pool.release(c);
    EXPECT_EQ(pool.liveLines(), 0);
    EXPECT_GE(pool.acquire(kCapacity), 0);
}

TEST(DelayLinePool, ALineGivenBackOutOfOrderIsReusedOnceTheOlderOnesAre) {
    DelayLinePool pool;
    const std::int64_t a = pool.acquire(kCapacity / 2);
    const std::int64_t b = pool.acquire(kCapacity / 2);
    pool.release(b); // the newest: its space is free at once
    const std::int64_t c = pool.acquire(kCapacity / 2);
    ASSERT_GE(c, 0);
    EXPECT_EQ(pool.samples(c), pool.samples(a) + kCapacity / 2);
    pool.release(c);
    const std::int64_t d = pool.acquire(kCapacity / 4);
    const std::int64_t e = pool.acquire(kCapacity / 4);
    pool.release(d); // between a and e: held until a goes
    EXPECT_EQ(pool.acquire(kCapacity / 4), -1);
    pool.release(a);
    EXPECT_GE(pool.acquire(kCapacity / 2), 0);
    EXPECT_EQ(pool.liveLines(), 2);
    (void)e;
}

TEST(DelayLinePool, RefusesLengthsOutsideTheRingAndMoreLinesThanItTracks) {
    DelayLinePool pool;
    EXPECT_EQ(pool.acquire(0), -1);
    EXPECT_EQ(pool.acquire(kCapacity + 1), -1);
    std::vector<std::int64_t> lines;
    for (std::int64_t i = 0; i < DelayLinePool::kMaxLines; ++i)
        lines.push_back(pool.acquire(8));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), -1), 0);
    EXPECT_EQ(pool.acquire(8), -1);
    pool.release(lines.front());
    EXPECT_GE(pool.acquire(8), 0);
}

} // namespace
} // namespace om
