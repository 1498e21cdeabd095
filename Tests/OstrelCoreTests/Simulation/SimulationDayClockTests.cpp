// The realm's day clock: the day number, the hour and the night around the boundaries of a day.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/RestSystem/DayClock.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(SimulationDayClock, DayHourAndNightAtTheBoundaries) {
    struct Case {
        std::int64_t tick;
        std::int64_t day;
        double hour;
        bool night;
    };
    const Case cases[] = {
        {0, 1, 6.0, false}, // the first dawn
        {599, 1, 6.0 + 599.0 / 600.0, false},
        {8999, 1, 21.0 - 1.0 / 600.0, false},
        {9000, 1, 21.0, true}, // nightfall
        {10800, 1, 0.0, true}, // midnight wraps the hour
        {13799, 1, 5.0 - 1.0 / 600.0, true},
        {13800, 1, 5.0, false}, // night ends at 05:00
        {14399, 1, 6.0 - 1.0 / 600.0, false},
        {14400, 2, 6.0, false}, // day 2 starts at 06:00
        {23400, 2, 21.0, true},
        {28800, 3, 6.0, false},
    };
    auto sim = test::meadowRealm();
    for (const Case& c : cases) {
        sim->state.tick = c.tick;
        EXPECT_EQ(sim->day(), c.day) << c.tick;
        EXPECT_DOUBLE_EQ(sim->hourOfDay(), c.hour) << c.tick;
        EXPECT_EQ(sim->isNight(), c.night) << c.tick;
        EXPECT_EQ(sim->isNight(), RestSystem::isNight(c.tick)) << c.tick;
        EXPECT_GE(sim->hourOfDay(), 0.0);
        EXPECT_LT(sim->hourOfDay(), 24.0);
    }
}

TEST(SimulationDayClock, TheTickBeforeTheFirstStaysWithinTheClock) {
    // Systems look at t − 1 to find the first tick of a night; at t = 0 that is the end of a day.
    EXPECT_DOUBLE_EQ(RestSystem::hourOfDay(-1), 6.0 - 1.0 / 600.0);
    EXPECT_FALSE(RestSystem::isNight(-1));
}

} // namespace
} // namespace om
