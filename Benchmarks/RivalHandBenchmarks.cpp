// The rival hand's site finder on a mature realm (the middle-game estate of Support/MidGameMatch.hpp
// around one hall, stepped a while): one call of RivalHand::build, placing and joining one site, with
// the realm put back between calls (untimed).
#include "MatureRealm.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

using bench::matureRealm;

// Arg 0: a storehouse with no score (24 candidates); arg 1: a farm scored by its open meadow (60).
void rivalHandBuild(benchmark::State& state) {
    const bool scored = state.range(0) == 1;
    const BuildingType type = scored ? BuildingType::farm : BuildingType::storehouse;
    std::int64_t placed = 0;
    std::int64_t buildings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = Simulation::load(matureRealm());
        RivalHand hand(*sim, *sim);
        const Tile near = *hand.hallTile();
        RivalHand::Score score;
        if (scored) score = [&hand](Tile t) { return hand.openMeadow(t); };
        buildings = sim->state.buildings.count();
        state.ResumeTiming();
        const auto id = hand.build(type, near, 3, 10, score, 3.0);
        benchmark::DoNotOptimize(id);
        placed += id ? 1 : 0;
    }
    state.counters["placedShare"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
    state.counters["buildings"] = static_cast<double>(buildings);
}
BENCHMARK(rivalHandBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
