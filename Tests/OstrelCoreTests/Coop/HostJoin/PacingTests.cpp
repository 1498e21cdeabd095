// The lockstep's pacing: the smoothed turn clock, the time of the next turn and the waiting notices.
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace om::HostJoin {
namespace {

TEST(CoopPacing, ClockSmoothsClampedTurnLengths) {
    TickClock clock;
    EXPECT_EQ(clock.alpha(5), 1);
    clock.stepped(10.0, 0.05);
    EXPECT_EQ(clock.interval, 0.05);
    EXPECT_EQ(clock.alpha(10.0), 0);
    EXPECT_NEAR(clock.alpha(10.025), 0.5, 1e-9);
    EXPECT_EQ(clock.alpha(11), 1);
    EXPECT_EQ(clock.alpha(9), 0);
    clock.stepped(10.2, 0.05);
    EXPECT_NEAR(clock.interval, 0.0625, 1e-12);
    clock.stepped(10.4, 0.05);
    EXPECT_NEAR(clock.interval, 0.071875, 1e-12);

    TickClock fast;
    fast.stepped(1.0, 0.0125);
    fast.stepped(1.01, 0.0125);
    EXPECT_NEAR(fast.interval, 0.0125, 1e-12);
    EXPECT_EQ(fast.alpha(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CoopPacing, NextTurnFollowsThePaceAndNeverLiesBehind) {
    const struct {
        std::int64_t pace;
        double now, expected;
    } cases[] = {{2, 100, 100.025}, {0, 100, 100.05}, {1, 100, 100.05}, {4, 100, 100.0125}, {1, 103, 103}};
    for (const auto& c : cases)
        EXPECT_NEAR(nextTurn(100, c.pace, c.now), c.expected, 1e-9) << c.pace << " " << c.now;
}

TEST(CoopPacing, WaitNotices) {
    const std::string catchUp = "Waiting for the other player to catch up\u2026";
    EXPECT_FALSE(waitNotice(2.0));
    EXPECT_FALSE(waitNotice(std::nan("")));
    EXPECT_EQ(waitNotice(2.5), catchUp);
    EXPECT_EQ(waitNotice(10.0), catchUp);
    EXPECT_EQ(waitNotice(10.5), "No word from the other player for 10 s. If they are not back in 109 s, the "
                                "match is saved and ends.");
    EXPECT_EQ(
        waitNotice(130),
        "No word from the other player for 130 s. If they are not back in 0 s, the match is saved and ends.");
}

} // namespace
} // namespace om::HostJoin
