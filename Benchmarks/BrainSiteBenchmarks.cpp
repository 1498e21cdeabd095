// The AI's site choice on a mature realm (the middle-game estate of Support/MidGameMatch.hpp around one
// hall, stepped a while): one call of RivalBrain::site for the types with the widest searches: the
// forage square of a pasture or apiary, the meadow disc of an orchard, rock for a quarry, trees for a
// woodcutter.
#include "MatureRealm.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

using bench::matureRealm;

// Arg: the building type's index.
void brainSite(benchmark::State& state) {
    const auto type = static_cast<BuildingType>(state.range(0));
    auto sim = Simulation::load(matureRealm());
    RivalHand hand(*sim, *sim);
    const Tile hall = *hand.hallTile();
    bool found = false;
    for (auto _ : state) {
        const std::optional<Tile> anchor = RivalBrain::site(type, hand, hall);
        benchmark::DoNotOptimize(anchor);
        found = anchor.has_value();
    }
    state.SetLabel(std::string(caseName(type)));
    state.counters["found"] = found ? 1 : 0;
    state.counters["buildings"] = static_cast<double>(sim->state.buildings.count());
}
BENCHMARK(brainSite)
    ->Arg(static_cast<int>(BuildingType::cattlePasture))
    ->Arg(static_cast<int>(BuildingType::apiary))
    ->Arg(static_cast<int>(BuildingType::orchard))
    ->Arg(static_cast<int>(BuildingType::quarry))
    ->Arg(static_cast<int>(BuildingType::woodcutter))
    ->Unit(benchmark::kMicrosecond);

} // namespace
