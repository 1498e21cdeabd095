// A busy realm's tick: 300 carriers walking their roads and 3000 goods at the flags on their way
// to the storehouses at the ends of the roads, over runs long enough for goods to be carried in.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"

#include <benchmark/benchmark.h>

#include <variant>

namespace {

using namespace om;

constexpr std::int64_t roadsSide = 96;
constexpr std::int64_t roadRows = 20;
constexpr std::int64_t goodsOnRoads = 3000;
// A carrier needs about 180 ticks to fetch a good from the far end of its road and bring it back, so
// a run of 100 ticks delivered nothing; each run now sees many goods handed over and stored.
constexpr std::int64_t stepTicksPerRun = 1000;

// The saved state of the busy realm, built once: every row of the map a road from a storehouse at its
// west end, a carrier on every segment, and the goods spread over the flags, each bound for its row's
// storehouse.
const WorldState& busyRoadsRealm() {
    static const WorldState saved = [] {
        const auto world = test::flatMeadowWorld(roadsSide, roadsSide, Tile(roadsSide / 2, roadsSide - 6), 5);
        Simulation sim(world, 5, world.starts[0]);
        sim.state.owned.assign(sim.state.tileCount(), true);
        sim.state.explored.assign(sim.state.tileCount(), true);
        sim.state.buildings.modify(sim.state.hall, [](Building& hall) { hall.population = 1000; });

        std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> roads; // storehouse, its flags
        for (std::int64_t r = 0; r < roadRows; ++r) {
            const std::int64_t y = 2 + r * 4;
            const std::int64_t store =
                sim.placeBuildingUnchecked(BuildingType::storehouse, {2, y}, true, Facing::south);
            std::vector<Tile> path;
            for (std::int64_t x = 2; x < roadsSide - 2; ++x)
                path.emplace_back(x, y + 1);
            const auto laid = sim.buildRoad(path);
            if (!std::holds_alternative<std::vector<std::int64_t>>(laid)) continue;
            std::vector<std::int64_t> flags;
            for (const std::int64_t segment : std::get<std::vector<std::int64_t>>(laid)) {
                RoadSegment& road = *sim.state.segments.find(segment);
                const Vec2 middle = road.tiles[road.tiles.size() / 2].center();
                const auto carrier = sim.spawnWorker(Profession::carrier, WorkerJob::carrier(segment),
                                                     sim.state.hall, {middle}, "Carrying");
                if (!carrier) continue;
                road.carriers.push_back(*carrier);
                sim.state.workers.find(*carrier)->pos = middle; // already at its post
                flags.push_back(road.b);
            }
            roads.emplace_back(store, std::move(flags));
        }
        for (std::int64_t k = 0; k < goodsOnRoads; ++k) {
            const auto& [store, flags] = roads[static_cast<std::size_t>(k) % roads.size()];
            const std::int64_t flag =
                flags[static_cast<std::size_t>(k / static_cast<std::int64_t>(roads.size())) % flags.size()];
            const std::int64_t item =
                sim.createItem(k % 2 ? Good::plank : Good::stone, std::nullopt, ItemLocation::node(flag));
            sim.putAtNode(item, flag);
            sim.assign(item, store, "Stock for the store", 10, 0);
        }
        return sim.saveState();
    }();
    return saved;
}

void realmStep300Walkers3000Goods(benchmark::State& state) {
    std::int64_t walking = 0, delivered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = Simulation::load(busyRoadsRealm());
        const std::int64_t before = sim->state.counters.deliveries;
        state.ResumeTiming();
        sim->run(stepTicksPerRun);
        state.PauseTiming();
        walking = sim->state.workers.count();
        delivered = sim->state.counters.deliveries - before;
        sim.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * stepTicksPerRun); // items per second = ticks per second
    state.counters["workers"] = static_cast<double>(walking);
    state.counters["goods"] = static_cast<double>(busyRoadsRealm().items.count());
    state.counters["deliveredPerRun"] = static_cast<double>(delivered);
}
BENCHMARK(realmStep300Walkers3000Goods)->Unit(benchmark::kMillisecond);

} // namespace
