// The authored settlement of the main menu's visit left to itself: per game day, the share of samples in
// which its stores held food and planks, the lowest food stock, and its people. Reports as counters the
// share of the worst day after the first on which food and planks were in store. One pass: this measures
// behaviour, not speed.
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace om;

struct LarderDay {
    std::int64_t samples = 0;
    std::int64_t food = 0;   // samples with food in store
    std::int64_t planks = 0; // samples with planks in store
    std::int64_t lowestFood = -1;
};

void settlementLarder(benchmark::State& state) {
    for (auto _ : state) {
        auto sim = PresentationSettlement::make(static_cast<std::uint64_t>(state.range(0)));
        RivalHand hand(*sim, *sim);
        const std::int64_t days = state.range(1);
        double worstFood = 1.0;
        double worstPlank = 1.0;
        std::fprintf(stderr, "== settlement seed %lld, made at tick %lld\n",
                     static_cast<long long>(state.range(0)), static_cast<long long>(sim->state.tick));
        for (std::int64_t day = sim->day(); day <= days; ++day) {
            LarderDay d;
            while (sim->day() == day) {
                sim->run(200);
                std::int64_t food = 0;
                for (const Good g : Goods::food)
                    food += hand.stored(g);
                ++d.samples;
                d.food += food > 0 ? 1 : 0;
                d.planks += hand.stored(Good::plank) > 0 ? 1 : 0;
                d.lowestFood = d.lowestFood < 0 ? food : std::min(d.lowestFood, food);
            }
            std::fprintf(
                stderr,
                "day %lld: food %lld/%lld (lowest %lld), planks %lld/%lld, bread %lld, fish %lld, grain "
                "%lld, flour %lld, water %lld, log %lld, plank %lld, settlers %lld/%lld, idle %lld, "
                "mood %.0f, bakeries %lld, farms %lld, fisheries %lld\n",
                static_cast<long long>(day), static_cast<long long>(d.food),
                static_cast<long long>(d.samples), static_cast<long long>(d.lowestFood),
                static_cast<long long>(d.planks), static_cast<long long>(d.samples),
                static_cast<long long>(hand.stored(Good::bread)),
                static_cast<long long>(hand.stored(Good::fish)),
                static_cast<long long>(hand.stored(Good::grain)),
                static_cast<long long>(hand.stored(Good::flour)),
                static_cast<long long>(hand.stored(Good::water)),
                static_cast<long long>(hand.stored(Good::log)),
                static_cast<long long>(hand.stored(Good::plank)), static_cast<long long>(hand.population()),
                static_cast<long long>(hand.populationCap()), static_cast<long long>(hand.idleSettlers()),
                hand.mood(), static_cast<long long>(hand.count(BuildingType::bakery)),
                static_cast<long long>(hand.count(BuildingType::farm)),
                static_cast<long long>(hand.count(BuildingType::fishery)));
            for (const RivalHand::Site& s : hand.sites()) {
                const Building* b = sim->state.buildings.find(s.id);
                if (!b || !s.constructed || !b->spec().production.isProducer()) continue;
                std::fprintf(stderr, "    %s #%lld staff %zu/%lld level %lld made %lld fields %lld \"%s\"\n",
                             std::string(caseName(s.type)).c_str(), static_cast<long long>(s.id),
                             b->workers.size(), static_cast<long long>(b->staffWanted()),
                             static_cast<long long>(b->level), static_cast<long long>(b->producedCount),
                             static_cast<long long>(hand.fields(s.id)), b->status.detail.c_str());
            }
            if (day >= 2 && d.samples > 0) {
                worstFood = std::min(worstFood, static_cast<double>(d.food) / static_cast<double>(d.samples));
                worstPlank =
                    std::min(worstPlank, static_cast<double>(d.planks) / static_cast<double>(d.samples));
            }
        }
        state.counters["worstFoodShare"] = worstFood;
        state.counters["worstPlankShare"] = worstPlank;
    }
}
// The shown seed, then seeds 1 to 8 for settlements laid out on other land, and the shown seed over ten
// days, by when a wood without a forester has run out.
BENCHMARK(settlementLarder)
    ->Args({static_cast<std::int64_t>(PresentationSettlement::shownSeed), 5})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 8, 1), {5}})
    ->Args({static_cast<std::int64_t>(PresentationSettlement::shownSeed), 10})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
