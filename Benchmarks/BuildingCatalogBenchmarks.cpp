// BuildingCatalog: reading one field of every type's entry, as the per-tick loops over buildings do.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_CatalogSpecLookup(benchmark::State& state) {
    const auto types = om::allCases<om::BuildingType>();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const om::BuildingType t : types)
            sum += om::BuildingCatalog::spec(t).workRadius;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(types.size()));
}
BENCHMARK(BM_CatalogSpecLookup);

} // namespace
