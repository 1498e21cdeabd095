// The model library at start-up speed: building every model once (the realm scene's upload does it once
// when detail models are first wanted), and each built model alone with its vertex and index counts; a
// model above 50,000 vertices is labelled for review.
#include "OstrelModels/Library/ModelLibrary.hpp"

#include <benchmark/benchmark.h>

namespace {

using om::ModelDef;
namespace ModelLibrary = om::ModelLibrary;

void BM_ModelLibraryForEach(benchmark::State& state) {
    std::int64_t vertices = 0, indices = 0, models = 0;
    for (auto _ : state) {
        vertices = indices = models = 0;
        ModelLibrary::forEach([&](const std::string&, const ModelDef& def) {
            vertices += static_cast<std::int64_t>(def.builder->vertices.size());
            indices += static_cast<std::int64_t>(def.builder->indices.size());
            ++models;
        });
    }
    state.counters["models"] = static_cast<double>(models);
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["indices"] = static_cast<double>(indices);
}
BENCHMARK(BM_ModelLibraryForEach)->Unit(benchmark::kMillisecond);

// One benchmark per key, in registration order.
const int registered = [] {
    for (const ModelLibrary::Row& row : ModelLibrary::rows())
        for (int i = 0; i < row.count; ++i) {
            const std::string key = row.key(i);
            benchmark::RegisterBenchmark(("BM_Model/" + key).c_str(), [&row, i](benchmark::State& state) {
                std::size_t vertices = 0, indices = 0;
                for (auto _ : state) {
                    const ModelDef def = row.build(i);
                    vertices = def.builder->vertices.size();
                    indices = def.builder->indices.size();
                    benchmark::DoNotOptimize(def.builder->vertices.data());
                }
                state.counters["vertices"] = static_cast<double>(vertices);
                state.counters["indices"] = static_cast<double>(indices);
                if (vertices > 50000) state.SetLabel("over 50,000 vertices: review");
            })->Unit(benchmark::kMicrosecond);
        }
    return 0;
}();

} // namespace
