// Population cap and growth: the cap and its breakdown, the migration pace, the welcome the hall
// gives newcomers, and the fading of road traffic.
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;

// The growth run of one period; the newcomers it brought.
std::int64_t growAt(Simulation& sim, std::int64_t cycle) {
    sim.state.tick = cycle * EconomySystem::growthTicks + 17;
    const std::int64_t before = hallOf(sim).population;
    EconomySystem::growPopulation(sim);
    return hallOf(sim).population - before;
}

std::int64_t countIn(Simulation& sim, const std::vector<std::int64_t>& list, Good good) {
    std::int64_t n = 0;
    for (const std::int64_t id : list)
        if (sim.state.items.find(id) && item(sim, id).good == good) n += 1;
    return n;
}

TEST(Population, CapAndBreakdown) {
    auto sim = bareRealm();
    EXPECT_EQ(EconomySystem::effectivePopulationCap(*sim), 60);
    EXPECT_EQ(EconomySystem::capacityBreakdown(*sim), "60 to start");

    sim->state.populationCap = 76;
    stockHall(*sim, Good::gold, 3);
    hallOf(*sim).level = 1;
    EXPECT_EQ(EconomySystem::capacityBreakdown(*sim), "60 to start · +16 homes · +6 gold · +40 Great Hall");
    EXPECT_EQ(EconomySystem::effectivePopulationCap(*sim), 122);

    stockHall(*sim, Good::gold, 22); // 25 gold add 40, not 50
    EXPECT_EQ(EconomySystem::effectivePopulationCap(*sim), 76 + 40 + 40);

    // Below the start allowance there is no homes part; a gold id whose item is gone counts nothing.
    hallOf(*sim).storage.resize(4);
    sim->consumeItem(hallOf(*sim).storage.front(), "Test");
    hallOf(*sim).level = 0;
    sim->state.populationCap = 50;
    EXPECT_EQ(EconomySystem::capacityBreakdown(*sim), "50 to start · +6 gold");

    sim->state.hall = 0;
    EXPECT_EQ(EconomySystem::effectivePopulationCap(*sim), 50);
    EXPECT_EQ(EconomySystem::capacityBreakdown(*sim), "50 to start");
}

TEST(Population, PantryGrowsWithTheHall) {
    auto sim = bareRealm();
    EXPECT_EQ(EconomySystem::pantrySize(hallOf(*sim)), 8);
    hallOf(*sim).level = 1;
    EXPECT_EQ(EconomySystem::pantrySize(hallOf(*sim)), 12);
    hallOf(*sim).level = 3;
    EXPECT_EQ(EconomySystem::pantrySize(hallOf(*sim)), 12);
}

TEST(Population, ThePaceOfArrivalsFollowsPopularityAndProvisions) {
    struct Case {
        std::optional<double> popularity;
        bool provisions;
        std::vector<std::int64_t> arrivals; // cycles 0 … 12 that bring newcomers
    };
    const std::vector<Case> cases{
        {std::nullopt, false, {0, 2, 4, 6, 8, 10, 12}},
        {50.0, false, {0, 2, 4, 6, 8, 10, 12}},
        {49.9, false, {0, 4, 8, 12}},
        {35.0, false, {0, 4, 8, 12}},
        {34.9, false, {0, 6, 12}},
        {std::nullopt, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {49.9, true, {0, 2, 4, 6, 8, 10, 12}},
        {34.9, true, {0, 3, 6, 9, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.popularity.value_or(-1) << (c.provisions ? " with bread" : ""));
        auto sim = bareRealm();
        sim->state.popularity = c.popularity;
        if (c.provisions) stockHall(*sim, Good::bread, 20);
        std::vector<std::int64_t> arrivals;
        for (std::int64_t cycle = 0; cycle <= 12; ++cycle)
            if (growAt(*sim, cycle) > 0) arrivals.push_back(cycle);
        EXPECT_EQ(arrivals, c.arrivals);
        EXPECT_EQ(hallOf(*sim).lastArrivalFed, c.provisions);
    }
}

TEST(Population, NewcomersAreWelcomedWithWhatTheHallCanSpare) {
    struct Case {
        const char* name;
        std::vector<GoodAmount> hall;
        std::int64_t newcomers; // at cycle 1 (odd, so no unfed arrival)
        std::vector<GoodAmount> left;
    };
    const std::vector<Case> cases{
        {"a single fruit stays", {{Good::fruit, 1}}, 0, {{Good::fruit, 1}}},
        {"two fruit", {{Good::fruit, 2}}, 1, {{Good::fruit, 0}}},
        {"bread before fruit", {{Good::fruit, 2}, {Good::bread, 1}}, 1, {{Good::fruit, 2}, {Good::bread, 0}}},
        {"mead first without venues",
         {{Good::cider, 1}, {Good::bread, 1}, {Good::mead, 1}},
         2,
         {{Good::mead, 0}, {Good::cider, 1}, {Good::bread, 1}}},
        {"cider before food", {{Good::bread, 1}, {Good::cider, 1}}, 1, {{Good::cider, 0}, {Good::bread, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = bareRealm();
        for (const GoodAmount& a : c.hall)
            stockHall(*sim, a.good, a.count);
        EXPECT_EQ(growAt(*sim, 1), c.newcomers);
        for (const GoodAmount& a : c.left)
            EXPECT_EQ(countIn(*sim, hallOf(*sim).storage, a.good), a.count) << name(a.good);
        EXPECT_EQ(hallOf(*sim).lastArrivalFed, c.newcomers > 0);
    }
}

TEST(Population, DrinksAreGivenOnlyWhileTheVenuesHoldTheirs) {
    auto sim = bareRealm();
    stockHall(*sim, Good::mead, 1);
    stockHall(*sim, Good::cider, 1);
    const std::int64_t tavern = place(*sim, BuildingType::tavern, {20, 8});
    const std::int64_t green = place(*sim, BuildingType::villageGreen, {24, 8});
    stockItem(*sim, tavern, Good::cider);

    // The green lacks mead: the cider is given, one newcomer.
    EXPECT_EQ(growAt(*sim, 0), 1);
    EXPECT_EQ(countIn(*sim, hallOf(*sim).storage, Good::cider), 0);
    EXPECT_EQ(countIn(*sim, hallOf(*sim).storage, Good::mead), 1);
    EXPECT_EQ(sim->state.counters.eaten.at("cider"), 1);
    EXPECT_TRUE(hallOf(*sim).lastArrivalFed);

    // Once the green holds mead, the mead is given and two arrive.
    stockItem(*sim, green, Good::mead);
    EXPECT_EQ(growAt(*sim, 1), 2);
    EXPECT_EQ(countIn(*sim, hallOf(*sim).storage, Good::mead), 0);
    EXPECT_EQ(sim->state.counters.eaten.at("mead"), 1);
}

TEST(Population, ATavernSiteWantsItsDrinksButABlueprintDoesNot) {
    for (const bool blueprint : {false, true}) {
        SCOPED_TRACE(blueprint ? "blueprint" : "site");
        auto sim = bareRealm();
        stockHall(*sim, Good::mead, 1);
        stockHall(*sim, Good::cider, 1);
        const std::int64_t tavern = place(*sim, BuildingType::tavern, {20, 8}, false);
        building(*sim, tavern).construction->isBlueprint = blueprint;
        EXPECT_EQ(growAt(*sim, 1), blueprint ? 2 : 0);
        EXPECT_EQ(growAt(*sim, 2), blueprint ? 1 : 1); // cider after the mead, or an unfed arrival
        EXPECT_EQ(hallOf(*sim).lastArrivalFed, blueprint);
    }
}

TEST(Population, TheCapStopsArrivalsAndGoldOrTheGreatHallRaisesItAtOnce) {
    auto sim = bareRealm();
    stockHall(*sim, Good::mead, 1);
    hallOf(*sim).population = 59;
    EXPECT_EQ(growAt(*sim, 0), 2); // one below the cap: two arrive, one above it
    EXPECT_EQ(hallOf(*sim).population, 61);

    hallOf(*sim).population = 60;
    EXPECT_EQ(growAt(*sim, 2), 0);
    stockHall(*sim, Good::gold, 1);
    EXPECT_EQ(growAt(*sim, 4), 1);

    // Workers count toward the total.
    hallOf(*sim).population = 1;
    for (int k = 0; k < 61; ++k) {
        hallOf(*sim).population += 1;
        settler(*sim);
    }
    EXPECT_EQ(sim->state.workers.count(), 61);
    EXPECT_EQ(growAt(*sim, 6), 0);
    hallOf(*sim).level = 1;
    EXPECT_EQ(growAt(*sim, 8), 1);
}

TEST(Population, TrafficFades) {
    auto sim = bareRealm();
    const std::int64_t road = lay(*sim, rowTiles(9, 8, 12)).front();
    sim->state.segments.find(road)->traffic = 10.0;
    EconomySystem::decayTraffic(*sim);
    EXPECT_DOUBLE_EQ(sim->state.segments.find(road)->traffic, 9.837);
}

} // namespace
} // namespace om
