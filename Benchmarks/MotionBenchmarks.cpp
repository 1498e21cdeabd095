// Goods and settlers in motion: a realm on a 64 × 64 meadow whose roads and stores hold 3000 goods on
// their way to other stores while 300 settlers (carriers on every road, the rest walking home) move.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"
#include "Support/TilePaths.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

constexpr std::int64_t motionSide = 64;
constexpr std::int64_t settlers = 300;
constexpr std::int64_t goods = 3000;
constexpr std::int64_t ticksPerRun = 100;

std::shared_ptr<Simulation> meadow(Tile hall) {
    return test::flatMeadowRealm(motionSide, motionSide, hall, 5);
}

std::shared_ptr<Simulation> movingRealm() {
    const Tile hallTile{4, 4};
    auto sim = meadow(hallTile);
    const std::int64_t rows[] = {10, 20, 30, 40, 50, 60};
    for (const std::int64_t y : rows)
        sim->buildRoad(test::rowTiles(y, 2, 61));
    for (std::size_t i = 0; i + 1 < std::size(rows); ++i)
        for (const std::int64_t x : {2, 15, 28, 41, 54})
            sim->buildRoad(test::columnTiles(x, rows[i], rows[i + 1]));
    sim->buildRoad(test::columnTiles(hallTile.x, hallTile.y + 1, rows[0]));

    std::vector<std::int64_t> stores;
    for (const std::int64_t y : rows)
        for (const std::int64_t x : {8, 21, 34, 47, 59})
            stores.push_back(
                sim->placeBuildingUnchecked(BuildingType::storehouse, {x, y - 1}, true, Facing::south));

    const std::int64_t hall = sim->state.hall;
    sim->state.buildings.find(hall)->population = settlers;
    for (const std::int64_t segment : sim->state.segments.ids()) {
        if (sim->state.workers.count() == settlers) break;
        const RoadSegment& road = *sim->state.segments.find(segment);
        const Vec2 post = road.tiles[road.tiles.size() / 2].center();
        const std::int64_t w = *sim->spawnWorker(Profession::carrier, WorkerJob::carrier(segment), hall,
                                                 {post}, "Walking to the road");
        sim->state.workers.find(w)->pos = post;
        sim->state.segments.find(segment)->carriers.push_back(w);
    }
    for (std::int64_t k = 0; sim->state.workers.count() < settlers; ++k) {
        const std::int64_t w =
            *sim->spawnWorker(Profession::carrier, WorkerJob::none(), hall, {}, "Out and about");
        sim->state.workers.find(w)->pos = Tile(8 + (k * 37) % 54, 12 + (k * 17) % 50).center();
        sim->sendHome(w, "Walking home");
    }

    // Goods lying at the flags, eight to a flag, then goods waiting in the stores, each sent to a store
    // across the map.
    std::int64_t made = 0;
    std::size_t target = 0;
    const auto nextStore = [&](std::int64_t besides) {
        target = (target + 7) % stores.size();
        return stores[target] == besides ? stores[(target + 1) % stores.size()] : stores[target];
    };
    for (const std::int64_t flag : sim->state.nodes.ids()) {
        for (int k = 0; k < 8 && made < goods; ++k, ++made) {
            const std::int64_t id = sim->createItem(Good::plank, std::nullopt, ItemLocation::node(flag));
            sim->assign(id, nextStore(0), "Stock for the store", 10, 0);
            sim->putAtNode(id, flag);
        }
    }
    for (std::size_t s = 0; made < goods; ++made, s = (s + 1) % stores.size()) {
        const std::int64_t id =
            sim->createItem(Good::stone, std::nullopt, ItemLocation::building(stores[s], ItemSlot::storage));
        sim->state.buildings.find(stores[s])->storage.push_back(id);
        sim->assign(id, nextStore(stores[s]), "Balancing the stores", 5, 0);
    }
    return sim;
}

// Ticks of the busy realm, run in stretches of 100 from a fresh realm each time.
void motionStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto sim = movingRealm();
        state.ResumeTiming();
        sim->run(ticksPerRun);
        benchmark::DoNotOptimize(sim->state.tick);
    }
    state.SetItemsProcessed(state.iterations() * ticksPerRun); // items per second = ticks per second
}
BENCHMARK(motionStep)->Unit(benchmark::kMillisecond);

} // namespace
