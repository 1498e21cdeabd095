// A freshly founded six-realm match on a huge map: stepping it, saving it and loading it.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<om::Simulation> sixRealmMatch() {
    std::vector<om::FactionSlot> seats{om::FactionSlot::human()};
    for (int i = 0; i < 5; ++i)
        seats.push_back(om::FactionSlot::ai(om::RivalDifficulty::steady));
    om::GameRules rules(2026, om::MapSize::huge, std::move(seats));
    rules.tradeEnabled = true;
    rules.diplomacyEnabled = true;
    return om::Simulation::newGame(rules, false);
}

void matchNewGame(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sixRealmMatch().get());
}
BENCHMARK(matchNewGame)->Unit(benchmark::kMillisecond);

void matchStep(benchmark::State& state) {
    const auto world = sixRealmMatch();
    for (auto _ : state)
        world->step();
    state.SetItemsProcessed(state.iterations()); // world ticks, each stepping all six realms
}
BENCHMARK(matchStep)->Unit(benchmark::kMicrosecond);

void matchSave(benchmark::State& state) {
    const auto world = sixRealmMatch();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = om::json::write(om::json::toJson(world->saveState()));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(matchSave)->Unit(benchmark::kMillisecond);

void matchLoad(benchmark::State& state) {
    const std::string text = om::json::write(om::json::toJson(sixRealmMatch()->saveState()));
    for (auto _ : state)
        benchmark::DoNotOptimize(om::Simulation::load(om::WorldStateLoading::decode(text)).get());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(matchLoad)->Unit(benchmark::kMillisecond);

} // namespace
