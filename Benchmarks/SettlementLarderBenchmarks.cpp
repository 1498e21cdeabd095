// A player's settlement left to itself: the authored settlement of the main menu's visit, and a new
// game with the first sites staked out (the new-game path's preplanned opening). Per game day, the share
// of samples in which its stores held food and planks, the lowest food stock, its people and how many of
// them stood idle, with its producers' staff, output and status. Reports as counters the share of the
// worst day on which food and planks were in store, and the longest time in ticks for which more than a
// quarter of the people stood idle while no food was in store. One pass: this measures behaviour, not
// speed.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace om;

constexpr std::int64_t sampleTicks = 200;

struct LarderDay {
    std::int64_t samples = 0;
    std::int64_t food = 0;   // samples with food in store
    std::int64_t planks = 0; // samples with planks in store
    std::int64_t lowestFood = -1;
    std::int64_t idleHigh = 0; // samples with more than a quarter of the people idle
};

struct LarderFigures {
    double worstFood = 1.0;
    double worstPlank = 1.0;
    std::int64_t longestIdleHungry = 0; // ticks
};

void printDay(std::int64_t day, const LarderDay& d, RivalHand& hand) {
    std::fprintf(
        stderr,
        "day %lld: food %lld/%lld (lowest %lld), planks %lld/%lld, idle above a quarter %lld, bread "
        "%lld, fish %lld, grain %lld, flour %lld, water %lld, log %lld, plank %lld, stone %lld, "
        "settlers %lld/%lld, idle %lld, mood %.0f, bakeries %lld, farms %lld, fisheries %lld\n",
        static_cast<long long>(day), static_cast<long long>(d.food), static_cast<long long>(d.samples),
        static_cast<long long>(d.lowestFood), static_cast<long long>(d.planks),
        static_cast<long long>(d.samples), static_cast<long long>(d.idleHigh),
        static_cast<long long>(hand.stored(Good::bread)), static_cast<long long>(hand.stored(Good::fish)),
        static_cast<long long>(hand.stored(Good::grain)), static_cast<long long>(hand.stored(Good::flour)),
        static_cast<long long>(hand.stored(Good::water)), static_cast<long long>(hand.stored(Good::log)),
        static_cast<long long>(hand.stored(Good::plank)), static_cast<long long>(hand.stored(Good::stone)),
        static_cast<long long>(hand.population()), static_cast<long long>(hand.populationCap()),
        static_cast<long long>(hand.idleSettlers()), hand.mood(),
        static_cast<long long>(hand.count(BuildingType::bakery)),
        static_cast<long long>(hand.count(BuildingType::farm)),
        static_cast<long long>(hand.count(BuildingType::fishery)));
}

void printProducers(const Simulation& sim, RivalHand& hand) {
    for (const RivalHand::Site& s : hand.sites()) {
        const Building* b = sim.state.buildings.find(s.id);
        if (!b || !s.constructed || !b->spec().production.isProducer()) continue;
        std::fprintf(stderr, "    %s #%lld staff %zu/%lld level %lld made %lld fields %lld \"%s\"\n",
                     std::string(caseName(s.type)).c_str(), static_cast<long long>(s.id), b->workers.size(),
                     static_cast<long long>(b->staffWanted()), static_cast<long long>(b->level),
                     static_cast<long long>(b->producedCount), static_cast<long long>(hand.fields(s.id)),
                     std::string(b->status.text()).c_str());
    }
}

// The sites the opening staked out, in order, and how many roads leave the hall's flag.
void printOpening(const Simulation& sim, const std::vector<std::int64_t>& opening) {
    std::string sites;
    for (const std::int64_t id : opening)
        if (const Building* b = sim.state.buildings.find(id)) sites += " " + std::string(caseName(b->type));
    std::size_t hallRoads = 0;
    if (const Building* hall = sim.state.buildings.find(sim.state.hall))
        if (const RoadNode* flag = sim.state.nodes.find(hall->flagNode)) hallRoads = flag->segments.size();
    std::fprintf(stderr, "opening:%s; roads at the hall's flag %zu\n", sites.c_str(), hallRoads);
}

// Runs the realm to the end of the last day, a sample every 200 ticks; the worst shares count the days
// from `firstCounted` on.
LarderFigures runDays(Simulation& sim, std::int64_t lastDay, std::int64_t firstCounted) {
    RivalHand hand(sim, sim);
    LarderFigures figures;
    std::int64_t idleHungry = 0;
    for (std::int64_t day = sim.day(); day <= lastDay; ++day) {
        LarderDay d;
        while (sim.day() == day) {
            sim.run(sampleTicks);
            std::int64_t food = 0;
            for (const Good g : Goods::food)
                food += hand.stored(g);
            const bool idleHigh = 4 * hand.idleSettlers() > hand.population();
            ++d.samples;
            d.food += food > 0 ? 1 : 0;
            d.planks += hand.stored(Good::plank) > 0 ? 1 : 0;
            d.lowestFood = d.lowestFood < 0 ? food : std::min(d.lowestFood, food);
            d.idleHigh += idleHigh ? 1 : 0;
            idleHungry = idleHigh && food == 0 ? idleHungry + sampleTicks : 0;
            figures.longestIdleHungry = std::max(figures.longestIdleHungry, idleHungry);
        }
        printDay(day, d, hand);
        printProducers(sim, hand);
        if (day >= firstCounted && d.samples > 0) {
            const auto samples = static_cast<double>(d.samples);
            figures.worstFood = std::min(figures.worstFood, static_cast<double>(d.food) / samples);
            figures.worstPlank = std::min(figures.worstPlank, static_cast<double>(d.planks) / samples);
        }
    }
    return figures;
}

void report(benchmark::State& state, const LarderFigures& figures) {
    state.counters["worstFoodShare"] = figures.worstFood;
    state.counters["worstPlankShare"] = figures.worstPlank;
    state.counters["idleHungryTicks"] = static_cast<double>(figures.longestIdleHungry);
}

// The authored settlement; the shares count from day 2.
void settlementLarder(benchmark::State& state) {
    for (auto _ : state) {
        auto sim = PresentationSettlement::make(static_cast<std::uint64_t>(state.range(0)));
        std::fprintf(stderr, "== settlement seed %lld, made at tick %lld\n",
                     static_cast<long long>(state.range(0)), static_cast<long long>(sim->state.tick));
        report(state, runDays(*sim, state.range(1), 2));
    }
}
// The shown seed over five days, then seeds 1 to 16 for settlements laid out on other land over ten
// days, by when a wood without a forester has run out.
BENCHMARK(settlementLarder)
    ->Args({static_cast<std::int64_t>(PresentationSettlement::shownSeed), 5})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 16, 1), {10}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A new one-realm game on a standard map with the preplanned opening, as the new-game path stakes it out;
// the shares count from day 1.
void preplannedLarder(benchmark::State& state) {
    for (auto _ : state) {
        const auto seed = static_cast<std::uint64_t>(state.range(0));
        auto sim = Simulation::newGame(seed, MapSize::standard, std::nullopt, false);
        const std::vector<std::int64_t> opening = AutoPlanner::stakeOutNewGame(*sim);
        std::fprintf(stderr, "== preplanned new game, seed %lld\n", static_cast<long long>(state.range(0)));
        printOpening(*sim, opening);
        report(state, runDays(*sim, state.range(1), 1));
    }
}
BENCHMARK(preplannedLarder)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 16, 1), {5}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
