// The six-realm heavy-logistics match, thousands of goods on the move in every realm, played on beside a
// copy whose derived caches (route trees worked out as far as asked and kept while their searches run the
// same, counts, indexes, masks, the frontier hub) are dropped again and again, on a tick that notes the
// road costs and on one between notes: the fingerprints agree at every tick and the states at the end.
#include "OstrelCore/Pathfinding/RoadRouter.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/HeavyLogisticsMatch.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace om {
namespace {

constexpr std::int64_t heavyCachesWarmUp = 400;
constexpr std::int64_t heavyCachesTicks = 1200;

TEST(DroppedCachesHeavyLogistics, PlaysOnAsTheUnbrokenMatch) {
    const auto unbroken = test::heavyLogisticsMatch(heavyCachesWarmUp);
    const auto dropped = test::heavyLogisticsMatch(heavyCachesWarmUp);
    ASSERT_EQ(dropped->fingerprint(), unbroken->fingerprint());
    for (std::int64_t t = 0; t < heavyCachesTicks; ++t) {
        const std::int64_t tick = dropped->state.tick;
        if (tick % (3 * RoadRouter::refreshTicks) == 0 || tick % 170 == 7) dropped->dropCaches();
        unbroken->step();
        dropped->step();
        ASSERT_EQ(dropped->fingerprint(), unbroken->fingerprint()) << "at tick " << tick;
    }
    EXPECT_EQ(dropped->canonicalState(), unbroken->canonicalState());
}

} // namespace
} // namespace om
