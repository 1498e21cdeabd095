// The inspector's card rebuilt as the interface does every frame for the selected thing: the hall of
// the six-realm mid-game match (Support/MidGameMatch.hpp) after a warm-up, its stock grown to some
// hundreds of goods with goods on their way to it, and one of its storehouses.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/MidGameMatch.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

constexpr std::int64_t warmUpTicks = 600;

// The world realm with 300 more goods in the hall and 40 goods at the flags bound for it.
const std::shared_ptr<Simulation>& busyRealm() {
    static const std::shared_ptr<Simulation> world = [] {
        std::shared_ptr<Simulation> w = test::midGameMatch(warmUpTicks);
        WorldState& s = w->state;
        const Good kinds[] = {Good::plank, Good::stone, Good::bread, Good::fish, Good::log, Good::grain};
        for (int i = 0; i < 300; ++i) {
            const std::int64_t id =
                w->createItem(kinds[i % 6], std::nullopt, ItemLocation::building(s.hall, ItemSlot::storage));
            s.buildings.find(s.hall)->storage.push_back(id);
        }
        std::vector<std::int64_t> flags = s.nodes.ids();
        for (int i = 0; i < 40; ++i) {
            const std::int64_t flag = flags[static_cast<std::size_t>(i * 7) % flags.size()];
            const std::int64_t id = w->createItem(Good::plank, std::nullopt, ItemLocation::node(flag));
            s.items.find(id)->destination = s.hall;
            s.buildings.find(s.hall)->incoming.push_back(id);
        }
        return w;
    }();
    return world;
}

void count(benchmark::State& state, const InspectorModel& model, const Building& b) {
    std::size_t rows = 0;
    for (const InspectorSection& section : model.sections)
        rows += section.rows.size();
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["storedGoods"] = static_cast<double>(b.storage.size());
    state.counters["incomingGoods"] = static_cast<double>(b.incoming.size());
}

// One card of the hall, every section built (the debug section's demand list included).
void hallCard(benchmark::State& state) {
    RouteReader routes;
    Simulation& sim = *busyRealm();
    std::optional<InspectorModel> model;
    for (auto _ : state) {
        model = Inspector::inspectBuilding(sim, routes, sim.state.hall);
        benchmark::DoNotOptimize(model);
    }
    count(state, *model, *sim.state.buildings.find(sim.state.hall));
}
BENCHMARK(hallCard)->Unit(benchmark::kMicrosecond);

// One card of the fullest storehouse.
void storehouseCard(benchmark::State& state) {
    RouteReader routes;
    Simulation& sim = *busyRealm();
    std::int64_t fullest = 0;
    std::size_t most = 0;
    sim.state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (b.type == BuildingType::storehouse && b.storage.size() > most) {
            most = b.storage.size();
            fullest = id;
        }
    });
    std::optional<InspectorModel> model;
    for (auto _ : state) {
        model = Inspector::inspectBuilding(sim, routes, fullest);
        benchmark::DoNotOptimize(model);
    }
    count(state, *model, *sim.state.buildings.find(fullest));
}
BENCHMARK(storehouseCard)->Unit(benchmark::kMicrosecond);

} // namespace
