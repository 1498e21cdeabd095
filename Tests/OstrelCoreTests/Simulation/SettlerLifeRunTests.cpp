// Settler life over whole days: the working village with two cottages and a tavern, left to itself
// for two game days: the settlers eat from the stores, go to bed in their homes at night and are back
// at work after dawn, the mood settles and the chronicle fills; the same twice and across a save.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "Support/ProductionVillage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace om {
namespace {

constexpr std::int64_t twoDays = 2 * Simulation::dayTicks;

// The tick at the given hour of day 1 (a day starts at 06:00).
constexpr std::int64_t atHour(double hour) {
    return static_cast<std::int64_t>((hour - 6.0) * static_cast<double>(Simulation::dayTicks) / 24.0);
}

// Workers asleep in one of the homes.
std::int64_t asleepAtHome(const Simulation& sim, const std::vector<std::int64_t>& homes) {
    std::int64_t n = 0;
    for (const std::int64_t id : sim.state.workers.liveIds()) {
        const Worker& w = *sim.state.workers.find(id);
        if (w.rest && w.rest->stage == RestState::Stage::asleep && w.home && w.rest->home == *w.home &&
            std::find(homes.begin(), homes.end(), *w.home) != homes.end())
            n += 1;
    }
    return n;
}

std::int64_t resting(const Simulation& sim) {
    std::int64_t n = 0;
    for (const std::int64_t id : sim.state.workers.liveIds())
        if (sim.state.workers.find(id)->rest) n += 1;
    return n;
}

TEST(SettlerLifeRun, TwoDaysOfEatingSleepingAndWorking) {
    test::ProductionVillage village = test::productionVillage(21, /*withHomes=*/true);
    Simulation& sim = *village.sim;

    sim.run(atHour(23.0));
    ASSERT_TRUE(sim.isNight());
    EXPECT_GT(asleepAtHome(sim, village.homes), 0) << "nobody sleeps in the cottages at 23:00";
    for (const std::int64_t id : sim.state.workers.liveIds()) {
        const Worker& w = *sim.state.workers.find(id);
        EXPECT_FALSE(w.home &&
                     std::find(village.homes.begin(), village.homes.end(), *w.home) == village.homes.end());
    }

    // Everyone is up by half past six and back at work by eight.
    sim.run(Simulation::dayTicks + atHour(6.5) - sim.state.tick);
    ASSERT_FALSE(sim.isNight());
    EXPECT_EQ(asleepAtHome(sim, village.homes), 0);
    sim.run(Simulation::dayTicks + atHour(8.0) - sim.state.tick);
    EXPECT_EQ(resting(sim), 0);

    // Through the second day: the settlers ate, the mood settled and the first goals are written. The
    // mood still swings by some five points within a quarter day as meals come and go.
    sim.run(twoDays - Simulation::dayTicks / 4 - sim.state.tick);
    const double before = sim.state.popularity.value_or(60);
    sim.run(twoDays - sim.state.tick);
    const double after = sim.state.popularity.value_or(60);
    EXPECT_LT(std::fabs(after - before), 6.0) << before << " → " << after;
    EXPECT_FALSE(sim.state.counters.eaten.empty());
    ASSERT_TRUE(sim.state.chronicle);
    EXPECT_FALSE(sim.state.chronicle->empty());
    EXPECT_EQ(sim.day(), 3);
    ASSERT_TRUE(sim.ledger);
    for (const auto& [good, books] : sim.ledger->audit(sim))
        EXPECT_EQ(books.created - books.consumed, books.live) << caseName(good);
}

TEST(SettlerLifeRun, TwoDaysPlayOutTheSameTwiceAndAcrossASave) {
    auto first = test::productionVillage(21, true).sim;
    auto second = test::productionVillage(21, true).sim;
    // The save falls in the first night, with settlers asleep and on their way to bed.
    const std::int64_t saveAt = atHour(21.5);
    first->run(saveAt);
    second->run(saveAt);
    ASSERT_EQ(first->fingerprint(), second->fingerprint());

    const std::string saved = json::write(json::toJson(second->saveState()));
    auto loaded = Simulation::load(WorldStateLoading::decode(saved));
    first->run(twoDays - saveAt);
    second->run(twoDays - saveAt);
    loaded->run(twoDays - saveAt);
    EXPECT_EQ(second->fingerprint(), first->fingerprint());
    EXPECT_EQ(loaded->fingerprint(), first->fingerprint());
    EXPECT_EQ(loaded->canonicalState(), first->canonicalState());
}

} // namespace
} // namespace om
