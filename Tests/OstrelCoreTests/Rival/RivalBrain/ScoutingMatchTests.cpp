// A rival at war scouts out an enemy it has not seen, comes to know its land and raids it, in a real
// match stepped tick by tick: its raiders cross into the player's land and fight its guards there.
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/ScoutingMatch.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace om {
namespace {

TEST(ScoutingMatch, ARivalAtWarFindsTheEnemyAndRaidsWithinFiveDays) {
    test::ScoutingMatch m = test::scoutingMatch();
    const RivalHand hand(*m.rival, *m.world);
    ASSERT_FALSE(hand.atPeace());
    ASSERT_TRUE(hand.knownEnemyLand().empty()) << "the gap between the realms is unseen at first";

    // The rival's memory is made at its first thinking pass.
    const auto memory = [&] { return m.rival->state.brain.value_or(RivalBrainState{}); };
    // Pass by pass (every 100 ticks) until the first raid sets out.
    std::int64_t found = -1;
    std::int64_t tripsWhenFound = 0;
    while (m.world->state.tick < 5 * Simulation::dayTicks && memory().raidsSent == 0) {
        m.world->run(100);
        if (found < 0 && !hand.knownEnemyLand().empty()) {
            found = m.world->state.tick;
            tripsWhenFound = memory().scoutTrips + (memory().scout ? 1 : 0);
        }
    }
    ASSERT_GE(found, 0) << "the player's land never became known";
    EXPECT_GE(found, Simulation::dayTicks) << "found by scouting, which starts on day two";
    EXPECT_GE(tripsWhenFound, 1);
    ASSERT_EQ(memory().raidsSent, 1) << "no raid within five days";
    EXPECT_EQ(memory().status, "Raiding");
    EXPECT_GE(m.rival->day(), 3) << "not before a bold rival's first raid day";

    // The raiders reach the player's land within the next minute of game time and meet its guards.
    m.world->run(1200);
    const auto front = m.world->frontierState(0);
    ASSERT_TRUE(front);
    EXPECT_GE(front->raidsSeen, 1);
    EXPECT_GT(m.world->state.counters.soldiersFallen.value_or(0), 0) << "no fight";
}

} // namespace
} // namespace om
