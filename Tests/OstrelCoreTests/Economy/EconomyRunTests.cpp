// The economy at work over whole runs: a construction site raised from the hall's stock by hiring,
// dispatch and carriers; and a ten-minute run that plays out the same twice and across a save.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;

std::int64_t stock(Simulation& sim, Good good) {
    std::int64_t n = 0;
    for (const std::int64_t id : hallOf(sim).storage)
        if (const Item* it = sim.state.items.find(id); it && it->good == good) n += 1;
    return n;
}

TEST(EconomyRun, ASiteJoinedToTheHallIsBuiltFromTheHallsStock) {
    auto sim = meadowRealm(32, 32, {8, 8});
    const std::int64_t planks = stock(*sim, Good::plank);
    const std::int64_t stone = stock(*sim, Good::stone);
    ASSERT_GE(planks, 4);
    ASSERT_GE(stone, 3);
    const std::int64_t site = place(*sim, BuildingType::storehouse, {20, 8}, false);
    const std::vector<std::int64_t> roads = lay(*sim, rowTiles(9, 8, 20));
    ASSERT_EQ(roads.size(), 2u);

    std::optional<std::int64_t> builder;
    std::int64_t finished = -1;
    while (sim->state.tick < 6000 && finished < 0) {
        sim->step();
        const Building& b = building(*sim, site);
        if (!builder && b.construction && b.construction->builder) builder = b.construction->builder;
        if (!b.construction) finished = sim->state.tick;
    }
    ASSERT_GE(finished, 0) << "the site was not finished in 6000 ticks";
    ASSERT_TRUE(builder);

    // Hired out of the hall: a builder for the site, a carrier for each road, porters for the hall.
    EXPECT_EQ(building(*sim, site).completedTick, finished - 1);
    EXPECT_EQ(sim->state.counters.buildingsCompleted, 1);
    for (const std::int64_t road : roads)
        EXPECT_EQ(sim->state.segments.find(road)->carriers.size(), 1u);
    EXPECT_FALSE(hallOf(*sim).workers.empty());

    // The materials came out of the hall's stock and were carried flag to flag into the site.
    EXPECT_EQ(stock(*sim, Good::plank), planks - 4);
    EXPECT_EQ(stock(*sim, Good::stone), stone - 3);
    for (const std::int64_t road : roads)
        EXPECT_GE(sim->state.segments.find(road)->trips, 7);
    EXPECT_TRUE(building(*sim, site).inputs.empty());
}

// A meadow realm with work for the economy: three sites, a workshop, roads to all of them and goods
// lying on the roads, among them the sites' materials.
std::shared_ptr<Simulation> busyRealm() {
    auto sim = meadowRealm(48, 40, {12, 12});
    place(*sim, BuildingType::storehouse, {24, 12}, false);
    place(*sim, BuildingType::cottage, {20, 10}, false);
    place(*sim, BuildingType::sawmill, {30, 12});
    place(*sim, BuildingType::woodcutter, {16, 24}, false);
    lay(*sim, rowTiles(13, 12, 24));
    lay(*sim, rowTiles(13, 24, 30));
    lay(*sim, columnTiles(12, 13, 25));
    lay(*sim, rowTiles(25, 12, 16));
    lay(*sim, columnTiles(20, 11, 13));
    // Material for the sites, and goods for the workshop and the stores, lying at two flags.
    const std::int64_t east = flagAt(*sim, {30, 13});
    const std::int64_t south = flagAt(*sim, {12, 25});
    for (int k = 0; k < 8; ++k)
        atFlag(*sim, Good::plank, east);
    for (const Good g : {Good::stone, Good::stone, Good::stone, Good::stone, Good::stone, Good::stone,
                         Good::log, Good::log, Good::fish, Good::coal})
        atFlag(*sim, g, south);
    return sim;
}

TEST(EconomyRun, TenMinutesPlayOutTheSameTwiceAndAcrossASave) {
    constexpr std::int64_t tenMinutes = 12000;
    auto first = busyRealm();
    auto second = busyRealm();
    first->run(tenMinutes / 2);
    second->run(tenMinutes / 2);
    ASSERT_EQ(first->fingerprint(), second->fingerprint());

    const std::string saved = json::write(json::toJson(second->saveState()));
    auto loaded = Simulation::load(WorldStateLoading::decode(saved));
    first->run(tenMinutes / 2);
    loaded->run(tenMinutes / 2);
    second->run(tenMinutes / 2);
    EXPECT_EQ(second->fingerprint(), first->fingerprint());
    EXPECT_EQ(loaded->fingerprint(), first->fingerprint());
    EXPECT_EQ(loaded->canonicalState(), first->canonicalState());

    // The economy did its work meanwhile.
    EXPECT_GT(first->state.workers.count(), 4);
    EXPECT_GT(first->state.counters.buildingsCompleted, 0);
}

} // namespace
} // namespace om
