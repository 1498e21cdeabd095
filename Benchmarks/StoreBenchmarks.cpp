// Store: iterating the live entities of a store whose ids were mostly handed out and removed long ago.
#include "OstrelCore/Core/Basics/Store.hpp"

#include <benchmark/benchmark.h>

namespace {

struct Entity {
    std::int64_t id = 0;
    std::int64_t value = 0;
};

// 1,000,000 ids issued, 10,000 of them alive (every hundredth).
om::Store<Entity> sparseStore() {
    om::Store<Entity> store;
    for (std::int64_t i = 0; i < 1'000'000; ++i) {
        const auto id = store.insert([&](std::int64_t newId) { return Entity{newId, i}; });
        if (id % 100 != 0) store.remove(id);
    }
    return store;
}

void storeIterateLive(benchmark::State& state) {
    const om::Store<Entity> store = sparseStore();
    for (auto _ : state) {
        std::int64_t sum = 0;
        store.forEach([&](std::int64_t, const Entity& e) { sum += e.value; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * store.count());
}
BENCHMARK(storeIterateLive);

void storeIdsCopy(benchmark::State& state) {
    const om::Store<Entity> store = sparseStore();
    for (auto _ : state) {
        auto ids = store.ids();
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(storeIdsCopy);

void storeLookup(benchmark::State& state) {
    const om::Store<Entity> store = sparseStore();
    std::int64_t id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.find(id));
        id = id * 7919 % 1'000'000 + 1;
    }
}
BENCHMARK(storeLookup);

} // namespace
