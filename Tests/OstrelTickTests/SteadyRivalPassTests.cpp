// A steady thinking pass of an AI realm allocates nothing: the five AI seats of the mid-game match
// (Support/MidGameMatch.hpp), each thinking once more off the road beat, twice.
#include "AllocationCounter.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/MidGameMatch.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace om {
namespace {

// The records a realm has made so far, by kind: buildings, flags, roads, goods, settlers.
std::array<std::int64_t, 5> recordsMade(const Simulation& realm) {
    const WorldState& s = realm.state;
    return {s.buildings.nextID(), s.nodes.nextID(), s.segments.nextID(), s.items.nextID(),
            s.workers.nextID()};
}

// One pass of the realm's AI, as its slot runs it; the allocations it made.
std::int64_t passAllocations(Simulation& world, Simulation& realm) {
    const std::uint64_t before = bench::allocationsSoFar().count;
    if (Simulation* target = world.aiTarget(realm))
        Frontier::aiThink(realm, *target);
    else
        Frontier::aiEconomyAndTrade(realm);
    return static_cast<std::int64_t>(bench::allocationsSoFar().count - before);
}

TEST(SteadyRivalPass, AllocatesNothingOnAMatureRealm) {
    // Every seat has thought 37 times: its memory, its full economy logs and its lists are at their
    // working sizes.
    const std::shared_ptr<Simulation> world = test::midGameMatch(3700);
    struct Beat {
        const char* name;
        std::int64_t tick; // the passes run then
    };
    // On the road beat (the first 100 ticks of every 600) each seat of this match lays roads or
    // wayposts, records that take their storage; off it, the passes only look and give orders.
    const Beat beats[] = {{"a first pass off the road beat", 3750},
                          {"a second pass off the road beat", 3890}};
    for (const Beat& beat : beats) {
        while (world->state.tick < beat.tick)
            world->step();
        std::int64_t checked = 0;
        for (auto& rival : world->rivals) {
            Simulation& realm = *rival;
            ASSERT_TRUE(Frontier::isAIPlayed(realm));
            const auto made = recordsMade(realm);
            const std::int64_t allocations = passAllocations(*world, realm);
            // A pass that lays a road or places a building makes records, which take their storage.
            if (recordsMade(realm) != made) continue;
            EXPECT_EQ(allocations, 0) << beat.name << ", seat " << realm.seatNumber;
            checked += 1;
        }
        EXPECT_GE(checked, 3) << beat.name << ": most passes only look and give orders";
    }
}

} // namespace
} // namespace om
