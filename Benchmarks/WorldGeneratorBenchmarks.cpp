// World generator: making a whole valley, from the noise fields to the deposits.
#include "OstrelCore/World/WorldGenerator/MapSize.hpp"
#include "OstrelCore/World/WorldGenerator/WorldGenerator.hpp"

#include <benchmark/benchmark.h>

namespace {

// A huge (256 × 256) valley for six realms on a ring, the largest a match makes.
void worldGeneratorHugeRing6(benchmark::State& state) {
    const std::int64_t side = om::tiles(om::MapSize::huge);
    const om::WorldGenerator generator{7, side, side, om::WorldLayout::ring(6)};
    for (auto _ : state) {
        auto result = generator.generate();
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(worldGeneratorHugeRing6)->Unit(benchmark::kMillisecond);

// A standard (128 × 128) valley for one realm.
void worldGeneratorStandardSingle(benchmark::State& state) {
    const std::int64_t side = om::tiles(om::MapSize::standard);
    const om::WorldGenerator generator{7, side, side, om::WorldLayout::single()};
    for (auto _ : state) {
        auto result = generator.generate();
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(worldGeneratorStandardSingle)->Unit(benchmark::kMillisecond);

} // namespace
