// Setting the rations, and giving or taking back the promise of rations for tomorrow.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(SimulationRations, SetRationsWritesTheLevel) {
    const auto sim = test::meadowRealm();
    EXPECT_FALSE(sim->state.rations);
    sim->setRations(Rations::half);
    EXPECT_EQ(sim->state.rations, Rations::half);
    sim->setRations(Rations::normal);
    EXPECT_EQ(sim->state.rations, Rations::normal);
}

TEST(SimulationRations, PromiseMadeOnDayTwoStartsAtTheDawnOfDayThree) {
    for (const std::int64_t made : {14400, 20000, 28799}) {
        const auto sim = test::meadowRealm();
        sim->state.tick = made;
        EXPECT_EQ(sim->makePromise(Rations::extra), std::nullopt);
        EXPECT_EQ(sim->state.promise, (RationPromise{Rations::extra, made, 28800, 43200, std::nullopt}))
            << made;
        EXPECT_EQ(sim->state.promise->startTick / Simulation::dayTicks + 1, 3);
    }
}

TEST(SimulationRations, PromiseRefusals) {
    const auto sim = test::meadowRealm();
    sim->state.tick = 1000;
    for (const Rations level : {Rations::none, Rations::half})
        EXPECT_EQ(sim->makePromise(level), "Only Normal or Extra rations can be promised");
    EXPECT_FALSE(sim->state.promise);

    ASSERT_EQ(sim->makePromise(Rations::normal), std::nullopt);
    const RationPromise given = *sim->state.promise;
    EXPECT_EQ(sim->makePromise(Rations::half), "Only Normal or Extra rations can be promised");
    EXPECT_EQ(sim->makePromise(Rations::extra), "A promise is already given for tomorrow");
    sim->state.tick = given.startTick;
    EXPECT_EQ(sim->makePromise(Rations::extra), "A promise is being kept today");
    EXPECT_EQ(sim->state.promise, given);
}

TEST(SimulationRations, WithdrawOnlyWhilePending) {
    const auto sim = test::meadowRealm();
    EXPECT_FALSE(sim->withdrawPromise());

    sim->state.tick = 5000;
    ASSERT_EQ(sim->makePromise(Rations::normal), std::nullopt);
    sim->state.tick = 14399;
    EXPECT_TRUE(sim->withdrawPromise());
    EXPECT_FALSE(sim->state.promise);

    ASSERT_EQ(sim->makePromise(Rations::normal), std::nullopt);
    sim->state.tick = 28800; // the promise has begun
    const RationPromise running = *sim->state.promise;
    EXPECT_FALSE(sim->withdrawPromise());
    EXPECT_EQ(sim->state.promise, running);
}

} // namespace
} // namespace om
