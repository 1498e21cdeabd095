// Road routing: rebuilding a realm's cached route trees after one change of the road graph, on
// grid-like networks of 500, 2000 and 8000 flags, and a walking search that spends its whole budget.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using om::Simulation;
using om::Tile;

// A flat, owned meadow map.
std::shared_ptr<Simulation> flatRealm(std::int64_t width, std::int64_t height) {
    om::WorldState state;
    const auto n = static_cast<std::size_t>(width * height);
    state.terrain.width = width;
    state.terrain.height = height;
    state.terrain.biome.assign(n, om::Biome::meadow);
    state.terrain.cornerElevation.assign(static_cast<std::size_t>((width + 1) * (height + 1)), 0.0f);
    state.terrain.fertility.assign(n, 0.0f);
    state.flora.assign(n, om::Flora::empty);
    state.owned.assign(n, true);
    state.explored.assign(n, true);
    state.deposits.assign(n, om::Deposit{});
    state.surveyed.assign(n, false);
    state.nodeAt.assign(n, 0);
    state.roadAt.assign(n, 0);
    state.buildingAt.assign(n, 0);
    return Simulation::load(std::move(state));
}

// About `flags` flags on a lattice two tiles apart, each joined to its right and lower neighbours by
// a two-step road with one carrier; every segment has a few goods waiting so queue terms vary.
std::shared_ptr<Simulation> gridNetwork(std::int64_t flags) {
    const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(flags))));
    auto sim = flatRealm(side * 2 + 1, side * 2 + 1);
    for (std::int64_t gy = 0; gy < side; ++gy) {
        for (std::int64_t gx = 0; gx < side; ++gx) {
            const Tile at{gx * 2, gy * 2};
            if (gx + 1 < side) sim->buildRoad({at, {gx * 2 + 1, gy * 2}, {gx * 2 + 2, gy * 2}});
            if (gy + 1 < side) sim->buildRoad({at, {gx * 2, gy * 2 + 1}, {gx * 2, gy * 2 + 2}});
        }
    }
    std::int64_t k = 0;
    sim->state.segments.forEach([&](std::int64_t id, const om::RoadSegment&) {
        om::RoadSegment& road = *sim->state.segments.find(id);
        road.carriers = {id};
        road.waiting = (k++ * 7) % 4;
    });
    return sim;
}

// A change of the road graph that changes a cost, as trees that stay while their costs come out the
// same must be worked out again: the middle road loses its carrier or gets it back.
void changeOneRoad(Simulation& sim) {
    const std::vector<std::int64_t>& roads = sim.state.segments.liveIds();
    om::RoadSegment& road = *sim.state.segments.find(roads[roads.size() / 2]);
    road.carriers = road.carriers.empty() ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{};
    sim.topologyChanged();
}

// Every tenth flag is a destination, as the flags of a realm's buildings are.
void routerRebuildAfterTopologyChange(benchmark::State& state) {
    auto sim = gridNetwork(state.range(0));
    std::vector<std::int64_t> destinations;
    for (const std::int64_t id : sim->state.nodes.ids())
        if (id % 10 == 1) destinations.push_back(id);
    for (const std::int64_t d : destinations)
        sim->caches.router.tree(d, *sim, false);
    for (auto _ : state) {
        changeOneRoad(*sim);
        for (const std::int64_t d : destinations)
            benchmark::DoNotOptimize(sim->caches.router.tree(d, *sim, false).dist.data());
    }
    state.counters["flags"] = static_cast<double>(sim->state.nodes.count());
    state.counters["trees"] = static_cast<double>(destinations.size());
    state.counters["perTree_us"] =
        benchmark::Counter(static_cast<double>(destinations.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(routerRebuildAfterTopologyChange)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// A tree toward every flag of a 500-flag network, the most a realm of that size can hold.
void routerRebuildEveryFlag(benchmark::State& state) {
    auto sim = gridNetwork(state.range(0));
    const std::vector<std::int64_t> destinations = sim->state.nodes.ids();
    for (auto _ : state) {
        changeOneRoad(*sim);
        for (const std::int64_t d : destinations)
            benchmark::DoNotOptimize(sim->caches.router.tree(d, *sim, false).dist.data());
    }
    state.counters["trees"] = static_cast<double>(destinations.size());
}
BENCHMARK(routerRebuildEveryFlag)->Arg(500)->Unit(benchmark::kMillisecond);

// A settler's walk to a tile walled in by water: the search expands its whole budget of 25000 tiles.
void findPathSpendsItsBudget(benchmark::State& state) {
    auto sim = flatRealm(256, 256);
    const Tile goal{200, 200};
    for (const Tile& t : goal.ring(2))
        sim->state.terrain.biome[static_cast<std::size_t>(sim->state.terrain.index(t))] = om::Biome::water;
    for (auto _ : state) {
        const auto path = sim->caches.pathfinder.findPath(*sim, {20, 20}, goal, 25000, false, false);
        if (path) state.SkipWithError("the goal was reached");
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(findPathSpendsItsBudget)->Unit(benchmark::kMillisecond);

} // namespace
