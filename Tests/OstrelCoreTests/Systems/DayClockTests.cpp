// The day clock: night from 21:00 (tick 9000 of a day) up to 05:00 (tick 13800).
#include "OstrelCore/Systems/RestSystem/DayClock.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(DayClock, NightRunsFrom2100UpTo0500EveryDay) {
    const std::pair<std::int64_t, bool> cases[] = {
        {0, false},
        {-1, false},
        {8999, false},
        {9000, true},
        {10799, true},
        {10800, true},
        {13799, true},
        {13800, false},
        {14399, false},
        {14400, false},
        {23399, false},
        {23400, true},
        {14400 * 50 + 9000, true},
        {14400 * 50 + 13800, false},
    };
    for (const auto& [tick, night] : cases)
        EXPECT_EQ(RestSystem::isNight(tick), night) << tick;
}

} // namespace
} // namespace om
