// The contentment period's upkeep: meals from the stores, cider at home, pottery wear and the tithe.
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"
#include "OstrelCoreTests/Systems/ContentmentFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace om {
namespace {

using test::inStore;
using test::quietRealm;
using test::store;

// 180 settlers at normal rations owe exactly one meal a period (180 ÷ 15 ÷ 12).
constexpr std::int64_t oneMealAPeriod = 180;

std::int64_t eaten(const Simulation& sim, Good good) {
    const auto found = sim.state.counters.eaten.find(std::string(rawValue(good)));
    return found == sim.state.counters.eaten.end() ? 0 : found->second;
}

TEST(ContentmentEat, FoodFirstThenFruitTwoForAMeal) {
    struct Case {
        const char* name;
        std::int64_t population;
        std::int64_t bread, fruit;
        std::int64_t breadLeft, fruitLeft;
        std::optional<double> hunger;
        bool starving;
    };
    const Case cases[] = {
        {"food", oneMealAPeriod, 2, 3, 1, 3, std::nullopt, false},
        {"fruit only", oneMealAPeriod, 0, 3, 0, 1, std::nullopt, false},
        {"one last fruit", oneMealAPeriod, 0, 1, 0, 0, 0.5, false},
        {"nothing", oneMealAPeriod, 0, 0, 0, 0, 1.0, true},
        {"two meals: a bread, then two fruit", 2 * oneMealAPeriod, 1, 3, 0, 1, std::nullopt, false},
        {"nothing due yet", oneMealAPeriod / 2, 1, 0, 1, 0, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sim = quietRealm(c.population);
        store(*sim, Good::bread, c.bread);
        store(*sim, Good::fruit, c.fruit);
        Contentment::eat(*sim);
        EXPECT_EQ(inStore(*sim, Good::bread), c.breadLeft);
        EXPECT_EQ(inStore(*sim, Good::fruit), c.fruitLeft);
        EXPECT_EQ(eaten(*sim, Good::bread), c.bread - c.breadLeft);
        EXPECT_EQ(eaten(*sim, Good::fruit), c.fruit - c.fruitLeft);
        EXPECT_EQ(sim->state.hunger, c.hunger);
        EXPECT_EQ(sim->state.starving, c.starving ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(sim->state.items.count(), c.breadLeft + c.fruitLeft); // eaten goods are gone
    }
}

TEST(ContentmentEat, HungerCarriesAtMostTwoMealsAndFoodEndsStarving) {
    const auto sim = quietRealm(oneMealAPeriod);
    for (const double expected : {1.0, 2.0, 2.0, 2.0}) {
        Contentment::eat(*sim);
        EXPECT_EQ(sim->state.hunger, expected);
        EXPECT_EQ(sim->state.starving, true);
    }
    // Three meals due, two fish in store: both are eaten and one meal is still owed.
    store(*sim, Good::fish, 2);
    Contentment::eat(*sim);
    EXPECT_EQ(inStore(*sim, Good::fish), 0);
    EXPECT_EQ(eaten(*sim, Good::fish), 2);
    EXPECT_EQ(sim->state.hunger, 1.0);
    EXPECT_FALSE(sim->state.starving);
}

TEST(ContentmentEat, StoresInBuildingOrderAndNoRationsNoMeal) {
    const auto sim = quietRealm(oneMealAPeriod);
    const std::int64_t depot =
        sim->placeBuildingUnchecked(BuildingType::storehouse, {14, 8}, true, Facing::south);
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::storehouse, {20, 8}, false, Facing::south);
    store(*sim, Good::bread, 1, depot);
    store(*sim, Good::fish, 1, site); // a site is no store
    store(*sim, Good::meat, 1);       // the hall comes first
    Contentment::eat(*sim);
    EXPECT_EQ(eaten(*sim, Good::meat), 1);
    Contentment::eat(*sim);
    EXPECT_EQ(eaten(*sim, Good::bread), 1);
    EXPECT_TRUE(sim->state.buildings.find(depot)->storage.empty());
    Contentment::eat(*sim);
    EXPECT_EQ(eaten(*sim, Good::fish), 0);
    EXPECT_EQ(sim->state.starving, true);

    // With no food issued nothing more falls due; the hunger already owed stays owed.
    sim->setRations(Rations::none);
    Contentment::eat(*sim);
    EXPECT_EQ(sim->state.hunger, 1.0);
}

// Over a whole day of the running game the settlers eat what their rations say: 84 settlers at a meal
// every 30, 15 or 10 minutes of a 12-minute day eat 33.6, 67.2 or 100.8 meals; the part of a meal still
// due is carried as hunger.
TEST(ContentmentEat, ADayOfMealsIsWhatTheRationsSay) {
    struct Case {
        Rations rations;
        std::int64_t meals;
        std::optional<double> hunger;
    };
    const Case cases[] = {
        {Rations::none, 0, std::nullopt},
        {Rations::half, 33, 0.6},
        {Rations::normal, 67, 0.2},
        {Rations::extra, 100, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.rations)));
        const auto sim = quietRealm(84);
        sim->systems = &test::contentmentOnly();
        sim->setRations(c.rations);
        store(*sim, Good::bread, 150);
        sim->run(Simulation::dayTicks);
        EXPECT_EQ(eaten(*sim, Good::bread), c.meals);
        EXPECT_EQ(inStore(*sim, Good::bread), 150 - c.meals);
        ASSERT_EQ(sim->state.hunger.has_value(), c.hunger.has_value());
        if (c.hunger) {
            EXPECT_NEAR(*sim->state.hunger, *c.hunger, 1e-6);
        }
        EXPECT_FALSE(sim->state.starving);
    }
}

// Workers living in homes, waiting at the hall.
void housedWorkers(Simulation& sim, std::int64_t count) {
    Building* hall = sim.state.buildings.find(sim.state.hall);
    hall->population += count;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t id = test::settler(sim, WorkerJob::carrier(1));
        sim.state.workers.find(id)->home = 99;
    }
}

// A finished tavern whose innkeeper is at work in the given phase.
std::int64_t tavern(Simulation& sim, Tile at, WorkerPhase innkeeperPhase) {
    const std::int64_t id = sim.placeBuildingUnchecked(BuildingType::tavern, at, true, Facing::south);
    sim.state.buildings.find(sim.state.hall)->population += 1;
    const std::int64_t innkeeper = test::settler(sim, WorkerJob::staff(id));
    sim.state.workers.find(innkeeper)->phase = innkeeperPhase;
    sim.state.buildings.find(id)->workers.push_back(innkeeper);
    return id;
}

TEST(ContentmentDrinkAtHome, OnceAMinuteACiderPerTwentyUncoveredSettlers) {
    const auto sim = quietRealm(0);
    housedWorkers(*sim, 45);
    store(*sim, Good::cider, 5);
    store(*sim, Good::mead, 2);

    sim->state.tick = 129; // not the minute's period
    Contentment::drinkAtHome(*sim);
    EXPECT_EQ(inStore(*sim, Good::cider), 5);

    sim->state.tick = 1229; // period 12: 45 at home drink ⌈45 ÷ 20⌉ = 3
    Contentment::drinkAtHome(*sim);
    EXPECT_EQ(inStore(*sim, Good::cider), 2);
    EXPECT_EQ(inStore(*sim, Good::mead), 2);
    EXPECT_EQ(eaten(*sim, Good::cider), 3);

    // A pouring tavern serves 40 of them: 5 (+ its innkeeper, who has no home) are left for one cider.
    tavern(*sim, {14, 8}, WorkerPhase::crafting);
    sim->state.tick = 2429;
    Contentment::drinkAtHome(*sim);
    EXPECT_EQ(inStore(*sim, Good::cider), 1);

    // A second pouring tavern covers everyone.
    tavern(*sim, {18, 8}, WorkerPhase::crafting);
    sim->state.tick = 3629;
    Contentment::drinkAtHome(*sim);
    EXPECT_EQ(inStore(*sim, Good::cider), 1);
    EXPECT_EQ(eaten(*sim, Good::cider), 4);
}

TEST(ContentmentPottery, PotsCrackAsWearAddsUp) {
    const auto sim = quietRealm(600); // half a pot of wear a period
    Contentment::wearPottery(*sim);
    EXPECT_FALSE(sim->state.potteryWear); // nothing to wear without pots

    store(*sim, Good::pottery, 2);
    Contentment::wearPottery(*sim);
    EXPECT_EQ(sim->state.potteryWear, 0.5);
    EXPECT_EQ(inStore(*sim, Good::pottery), 2);
    Contentment::wearPottery(*sim);
    EXPECT_EQ(sim->state.potteryWear, 0.0);
    EXPECT_EQ(inStore(*sim, Good::pottery), 1);
    EXPECT_EQ(sim->state.counters.potsCracked, 1);
    Contentment::wearPottery(*sim);
    Contentment::wearPottery(*sim);
    EXPECT_EQ(inStore(*sim, Good::pottery), 0);
    EXPECT_EQ(sim->state.counters.potsCracked, 2);
    Contentment::wearPottery(*sim);
    EXPECT_FALSE(sim->state.potteryWear);
}

TEST(ContentmentTithe, TitheMakesGoldInTheHall) {
    const auto sim = quietRealm(360); // light: 360 ÷ 60 × 0.5 = 3 bars a minute, a quarter a period
    Contentment::collectTithe(*sim);
    EXPECT_FALSE(sim->state.titheGold); // no tithe set: nothing changes
    sim->state.tithe = Tithe::light;
    for (int i = 0; i < 3; ++i)
        Contentment::collectTithe(*sim);
    EXPECT_EQ(sim->state.titheGold, 0.75);
    EXPECT_EQ(inStore(*sim, Good::gold), 0);
    Contentment::collectTithe(*sim);
    EXPECT_EQ(sim->state.titheGold, 0.0);
    ASSERT_EQ(inStore(*sim, Good::gold), 1);
    const Item& bar = *sim->state.items.find(sim->hall()->storage.back());
    EXPECT_EQ(bar.location, ItemLocation::building(sim->state.hall, ItemSlot::storage));
    EXPECT_EQ(bar.origin, std::nullopt);
    ASSERT_EQ(bar.history.size(), 1u);
    EXPECT_EQ(bar.history[0].text, "Tithe from the settlers");

    sim->state.tithe = Tithe::heavy; // 12 bars a minute: one a period
    Contentment::collectTithe(*sim);
    EXPECT_EQ(inStore(*sim, Good::gold), 2);
}

TEST(ContentmentTithe, GiftsSpendFreeGoldAndWaitAtMinusOneWithout) {
    const auto sim = quietRealm(720); // gifts: 720 ÷ 60 × 0.5 = 6 bars a minute, half a bar a period
    sim->state.tithe = Tithe::gifts;
    store(*sim, Good::gold, 2);
    const std::int64_t claimed = sim->hall()->storage.front();
    sim->state.items.modify(claimed, [](Item& item) { item.claimedBy = 5; });

    Contentment::collectTithe(*sim);
    EXPECT_EQ(sim->state.titheGold, -0.5);
    Contentment::collectTithe(*sim);
    EXPECT_EQ(sim->state.titheGold, 0.0);
    EXPECT_EQ(inStore(*sim, Good::gold), 1);
    EXPECT_TRUE(sim->state.items.find(claimed)); // the claimed bar is not given away

    for (int i = 0; i < 5; ++i)
        Contentment::collectTithe(*sim);
    EXPECT_EQ(sim->state.titheGold, -1.0);
    EXPECT_EQ(inStore(*sim, Good::gold), 1);
}

} // namespace
} // namespace om
