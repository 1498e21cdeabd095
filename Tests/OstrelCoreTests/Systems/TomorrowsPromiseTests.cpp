// The rations promise: kept at its end, broken by cut rations or by empty stores, its forecast and
// the words for its outcome.
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/TomorrowsPromise.hpp"
#include "OstrelCoreTests/Systems/ContentmentFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::quietRealm;
using test::store;

// A realm with a promise of the level made at tick 20000 (day 2) and running from 28800 to 43200.
std::shared_ptr<Simulation> promised(Rations level, std::int64_t population = 10) {
    auto sim = quietRealm(population);
    sim->state.tick = 20000;
    EXPECT_EQ(sim->makePromise(level), std::nullopt);
    return sim;
}

TEST(TomorrowsPromise, PendingPromiseIsNotChecked) {
    const auto sim = promised(Rations::extra);
    sim->setRations(Rations::half);
    sim->state.starving = true;
    sim->state.tick = 28799;
    TomorrowsPromise::check(*sim);
    EXPECT_EQ(sim->state.promise->hungryChecks, std::nullopt);
    EXPECT_FALSE(sim->state.promiseOutcome);
}

TEST(TomorrowsPromise, KeptAtItsEnd) {
    const auto sim = promised(Rations::normal);
    sim->setRations(Rations::extra); // better than promised is fine
    for (const std::int64_t t : {28829, 35029, 43129}) {
        sim->state.tick = t;
        TomorrowsPromise::check(*sim);
        ASSERT_TRUE(sim->state.promise) << t;
    }
    sim->state.tick = 43229;
    TomorrowsPromise::check(*sim);
    EXPECT_FALSE(sim->state.promise);
    EXPECT_EQ(sim->state.promiseOutcome,
              (PromiseOutcome{Rations::normal, 3, true, 43229, 57629, std::nullopt}));
    EXPECT_EQ(sim->state.counters.promisesKept, 1);
    EXPECT_FALSE(sim->state.counters.promisesBroken);
    EXPECT_EQ(TomorrowsPromise::outcomeText(*sim->state.promiseOutcome),
              "Promise kept on day 3 — the settlers trust you (+4 for a day)");
}

TEST(TomorrowsPromise, BrokenByCutRations) {
    const auto sim = promised(Rations::extra);
    sim->state.tick = 30029;
    TomorrowsPromise::check(*sim); // absent rations count as normal, below extra
    EXPECT_FALSE(sim->state.promise);
    EXPECT_EQ(sim->state.promiseOutcome,
              (PromiseOutcome{Rations::extra, 3, false, 30029, 44429, std::string("rations were cut")}));
    EXPECT_EQ(sim->state.counters.promisesBroken, 1);
    EXPECT_EQ(TomorrowsPromise::outcomeText(*sim->state.promiseOutcome),
              "Promise broken — rations were cut (\u22124 for a day)");
}

TEST(TomorrowsPromise, BrokenByThreeStarvingChecksInARow) {
    const auto sim = promised(Rations::normal);
    sim->state.tick = 30029;
    const std::pair<bool, std::optional<std::int64_t>> checks[] = {
        {true, 1}, {true, 2}, {false, std::nullopt}, {true, 1}, {true, 2},
    };
    for (const auto& [starving, count] : checks) {
        sim->state.starving = starving ? std::optional<bool>(true) : std::nullopt;
        TomorrowsPromise::check(*sim);
        ASSERT_TRUE(sim->state.promise);
        EXPECT_EQ(sim->state.promise->hungryChecks, count);
        sim->state.tick += 100;
    }
    sim->state.starving = true;
    TomorrowsPromise::check(*sim);
    EXPECT_FALSE(sim->state.promise);
    ASSERT_TRUE(sim->state.promiseOutcome);
    EXPECT_FALSE(sim->state.promiseOutcome->kept);
    EXPECT_EQ(sim->state.promiseOutcome->cause, "the stores ran empty");
    EXPECT_EQ(sim->state.promiseOutcome->day, 3);
    EXPECT_EQ(sim->state.promiseOutcome->untilTick, sim->state.tick + Simulation::dayTicks);
    EXPECT_EQ(sim->state.counters.promisesBroken, 1);
}

TEST(TomorrowsPromise, EmptyStoresBreakItThroughTheContentmentPeriod) {
    // 180 settlers owe a meal every period and the stores are empty while the promise waits for dawn.
    const auto sim = promised(Rations::normal, 180);
    sim->systems = &test::contentmentOnly();
    sim->run(28800 - 20000);
    EXPECT_EQ(sim->state.starving, true);
    ASSERT_TRUE(sim->state.promise);
    // Two loaves feed the first period of the running promise; then the stores stay empty.
    store(*sim, Good::bread, 2);
    sim->run(30);
    ASSERT_TRUE(sim->state.promise);
    EXPECT_EQ(sim->state.promise->hungryChecks, std::nullopt);
    sim->run(2 * 100);
    ASSERT_TRUE(sim->state.promise);
    EXPECT_EQ(sim->state.promise->hungryChecks, 2);
    sim->run(100);
    EXPECT_FALSE(sim->state.promise);
    EXPECT_EQ(sim->state.promiseOutcome,
              (PromiseOutcome{Rations::normal, 3, false, 29129, 43529, std::string("the stores ran empty")}));
    // The broken promise weighs on the mood for a day.
    EXPECT_EQ(Contentment::factors(*sim).back().name, "Promise");
}

TEST(TomorrowsPromise, OutcomeWithoutCause) {
    const PromiseOutcome outcome{Rations::normal, 4, false, 50000, 64400, std::nullopt};
    EXPECT_EQ(TomorrowsPromise::outcomeText(outcome),
              "Promise broken — rations fell short (\u22124 for a day)");
}

TEST(TomorrowsPromise, ForecastUntilThePromisedDayEnds) {
    const auto sim = quietRealm(22);
    store(*sim, Good::fish, 5);
    store(*sim, Good::fruit, 3);
    sim->state.tick = 20000;
    // No promise: to the end of the day after the next dawn, 43200; 23200 ticks are 19⅓ minutes.
    // Normal: 22 × 19⅓ ÷ 15 = 28.36 → 29; extra: 22 × 19⅓ ÷ 10 = 42.53 → 43.
    EXPECT_EQ(TomorrowsPromise::forecast(*sim, Rations::normal), (TomorrowsPromise::Forecast{29, 6}));
    EXPECT_EQ(TomorrowsPromise::forecast(*sim, Rations::extra), (TomorrowsPromise::Forecast{43, 6}));
    EXPECT_EQ(TomorrowsPromise::forecast(*sim, Rations::none), (TomorrowsPromise::Forecast{0, 6}));

    // 180 settlers from this dawn to the end of the next day, 24 minutes at normal rations: 288 meals.
    sim->state.buildings.find(sim->state.hall)->population = 180;
    sim->state.tick = 14400;
    EXPECT_EQ(TomorrowsPromise::forecast(*sim, Rations::normal).need, 288);
    ASSERT_EQ(sim->makePromise(Rations::normal), std::nullopt);
    sim->state.tick = 28800 + 7200; // half the promised day left
    EXPECT_EQ(TomorrowsPromise::forecast(*sim, Rations::normal).need, 72);
    sim->state.tick = 43300; // past its end, not yet settled: never negative
    EXPECT_EQ(TomorrowsPromise::forecast(*sim, Rations::normal).need, 0);
}

TEST(TomorrowsPromise, NextDawnIsTheNextDayBoundary) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 14400}, {14399, 14400}, {14400, 28800}, {28799, 28800}};
    for (const auto& [tick, dawn] : cases)
        EXPECT_EQ(TomorrowsPromise::nextDawn(tick), dawn) << tick;
}

} // namespace
} // namespace om
