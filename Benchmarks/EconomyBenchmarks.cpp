// The economy's matching: one goods dispatch pass over 5,000 free goods and 300 open requests on a
// 96 × 96 meadow with a grid of manned roads (with warm and with cold route trees, and with 900 more
// requests for goods no free good is of), and the build of the demand list itself.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "Support/FlatMeadow.hpp"
#include "Support/TilePaths.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

constexpr std::int64_t economySide = 96;
constexpr std::int64_t freeGoods = 5000;

// Roads along every fourth row from x = 2 to 92 (flags every 6 tiles) joined by columns at those
// flags, every road manned; 150 workplaces of one input, 75 sites, 8 storehouses; free goods lying
// at every flag (8 a flag) and the rest in the storehouses. With `idle`, as many workplaces again
// whose inputs no free good supplies (each asking for 2 goods).
std::shared_ptr<Simulation> market(std::int64_t idle) {
    auto sim = test::flatMeadowRealm(economySide, economySide, {2, 1}, 9);
    std::vector<std::int64_t> rows;
    for (std::int64_t y = 6; y <= 90; y += 4)
        rows.push_back(y);
    for (const std::int64_t y : rows)
        sim->buildRoad(test::rowTiles(y, 2, 92));
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (std::int64_t x = 2; x <= 92; x += 6)
            sim->buildRoad(test::columnTiles(x, rows[i], rows[i + 1]));
    sim->buildRoad(test::columnTiles(2, 2, rows.front()));

    // Building flags at the grid's flags, the buildings on the tile above.
    std::vector<Tile> spots;
    for (const std::int64_t y : rows)
        for (std::int64_t x = 8; x <= 92; x += 6)
            spots.push_back({x, y - 1});
    std::size_t next = 0;
    const auto place = [&](BuildingType type, bool constructed) {
        return sim->placeBuildingUnchecked(type, spots[next++ % spots.size()], constructed, Facing::south);
    };
    std::vector<std::int64_t> stores;
    for (int k = 0; k < 8; ++k)
        stores.push_back(place(BuildingType::storehouse, true));
    const BuildingType oneInput[] = {BuildingType::sawmill, BuildingType::windmill, BuildingType::butcher};
    for (int k = 0; k < 150; ++k)
        place(oneInput[k % 3], true);
    for (int k = 0; k < 75; ++k)
        place(BuildingType::cottage, false);
    for (std::int64_t k = 0; k < idle; ++k)
        place(k % 2 ? BuildingType::smelter : BuildingType::goldsmith, true);

    const std::int64_t hall = sim->state.hall;
    sim->state.buildings.find(hall)->population = static_cast<std::int64_t>(sim->state.segments.count());
    for (const std::int64_t id : sim->state.segments.ids()) {
        const auto w = sim->spawnWorker(Profession::carrier, WorkerJob::carrier(id), hall, {}, "Carrying");
        sim->state.segments.find(id)->carriers.push_back(*w);
    }

    const Good kinds[] = {Good::log,  Good::grain, Good::pig,   Good::plank,  Good::stone,
                          Good::wool, Good::honey, Good::cloth, Good::bricks, Good::leather};
    std::int64_t made = 0;
    for (const std::int64_t flag : sim->state.nodes.ids()) {
        for (int k = 0; k < 8 && made < freeGoods * 3 / 5; ++k, ++made) {
            const std::int64_t id = sim->createItem(kinds[made % 10], std::nullopt, ItemLocation::node(flag));
            sim->putAtNode(id, flag);
        }
    }
    for (; made < freeGoods; ++made) {
        const std::int64_t store = stores[static_cast<std::size_t>(made) % stores.size()];
        const std::int64_t id =
            sim->createItem(kinds[made % 10], std::nullopt, ItemLocation::building(store, ItemSlot::storage));
        sim->state.buildings.find(store)->storage.push_back(id);
    }
    sim->state.routeCheckDue.reset();
    return sim;
}

void dispatchPass(benchmark::State& st, bool coldTrees) {
    auto sim = market(st.range(0));
    const WorldState pristine = sim->state;
    st.counters["requests"] = static_cast<double>(EconomySystem::requests(*sim).size());
    st.counters["freeGoods"] = static_cast<double>(freeGoods);
    st.counters["flags"] = static_cast<double>(sim->state.nodes.count());
    for (auto _ : st) {
        st.PauseTiming();
        sim->state = pristine;
        if (coldTrees) sim->caches.router.invalidate();
        st.ResumeTiming();
        EconomySystem::dispatch(*sim);
    }
    std::int64_t assigned = 0;
    for (const std::int64_t id : sim->state.items.ids())
        if (sim->state.items.find(id)->destination) assigned += 1;
    st.counters["assigned"] = static_cast<double>(assigned);
}

void BM_DispatchPass(benchmark::State& st) { dispatchPass(st, false); }
void BM_DispatchPassColdTrees(benchmark::State& st) { dispatchPass(st, true); }

void BM_DemandList(benchmark::State& st) {
    auto sim = market(st.range(0));
    std::size_t n = 0;
    for (auto _ : st) {
        const auto list = EconomySystem::requests(*sim);
        n = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    st.counters["requests"] = static_cast<double>(n);
}

} // namespace

BENCHMARK(BM_DispatchPass)->Arg(0)->Arg(450)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatchPassColdTrees)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemandList)->Arg(0)->Arg(450)->Unit(benchmark::kMicrosecond);
