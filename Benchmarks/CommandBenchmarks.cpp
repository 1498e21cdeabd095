// Player commands: reading and running 10,000 mixed order texts on a realm, and placing a mine whose
// site is carved into a slope.
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace om;
namespace O = Orders;

constexpr std::int64_t side = 96;

// 10,000 texts of the orders a busy session gives: buildings (many refused), roads, wayposts, walls,
// priorities, storage stances, work orders, undo and a few realm-wide settings.
std::vector<std::string> mixedTexts() {
    std::vector<std::string> texts;
    texts.reserve(10000);
    const BuildingType types[] = {BuildingType::woodcutter, BuildingType::well, BuildingType::sawmill,
                                  BuildingType::storehouse, BuildingType::cottage};
    for (std::int64_t i = 0; texts.size() < 10000; ++i) {
        const Tile at{4 + (i * 7) % (side - 8), 4 + (i * 13) % (side - 8)};
        const std::int64_t id = 1 + i % 40;
        switch (i % 10) {
        case 0:
            texts.push_back(PlayerCommand(O::Build{types[i % 5], at, Facing(i % 6)}).text());
            break;
        case 1:
            texts.push_back(PlayerCommand(O::Road{at, {at.x + 5, at.y + 2}, i % 3 == 0}).text());
            break;
        case 2:
            texts.push_back(PlayerCommand(O::Waypost{{at.x + 2, at.y + 1}}).text());
            break;
        case 3:
            texts.push_back(PlayerCommand(O::Wall{at, {at.x, at.y + 4}, WallKind::palisade}).text());
            break;
        case 4:
            texts.push_back(PlayerCommand(O::Priority{id, BuildingPriority(i % 4)}).text());
            break;
        case 5:
            texts.push_back(PlayerCommand(O::Policy{id, Good::plank, StoragePolicy::prefer}).text());
            break;
        case 6:
            texts.push_back(PlayerCommand(O::Work{id, i % 4 == 0}).text());
            break;
        case 7:
            texts.push_back(PlayerCommand(O::Undo{}).text());
            break;
        case 8:
            texts.push_back(
                PlayerCommand(O::GlobalPriority{PriorityCategory::food, PriorityLevel::high}).text());
            break;
        default:
            texts.push_back(PlayerCommand(O::Demolish{id}).text());
            break;
        }
    }
    return texts;
}

void BM_DecodeOrderTexts(benchmark::State& state) {
    const std::vector<std::string> texts = mixedTexts();
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(PlayerCommand::fromText(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_DecodeOrderTexts)->Unit(benchmark::kMillisecond);

void BM_DecodeAndRunOrderTexts(benchmark::State& state) {
    const std::vector<std::string> texts = mixedTexts();
    std::int64_t ok = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto realm = test::flatMeadowRealm(side, side, {side / 2, side / 2}, 7);
        realm->state.chapter.reset();
        state.ResumeTiming();
        for (const std::string& text : texts)
            if (const auto order = PlayerCommand::fromText(text)) ok += order->run(0, *realm).ok ? 1 : 0;
        state.PauseTiming();
        realm.reset();
        state.ResumeTiming();
    }
    state.counters["acceptedPerRun"] = static_cast<double>(ok) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_DecodeAndRunOrderTexts)->Unit(benchmark::kMillisecond);

// A rocky slope rising to the north; each iteration places a mine on it (checked, carved, built) and
// pulls it down again.
void BM_PlaceMineWithReshaping(benchmark::State& state) {
    auto realm = test::flatMeadowRealm(64, 64, {10, 10}, 9);
    realm->state.chapter.reset();
    WorldState& s = realm->state;
    for (std::int64_t y = 20; y < 50; ++y)
        for (std::int64_t x = 20; x < 50; ++x)
            s.terrain.biome[*s.tileIndex({x, y})] = Biome::rocky;
    for (std::int64_t j = 0; j <= 64; ++j)
        for (std::int64_t i = 0; i <= 64; ++i)
            s.terrain.cornerElevation[static_cast<std::size_t>(j * 65 + i)] =
                j < 50 ? 0.2f * static_cast<float>(50 - std::max<std::int64_t>(j, 20)) : 0.0f;
    const std::vector<float> ground = s.terrain.cornerElevation;
    state.counters["carvedCorners"] = static_cast<double>(realm->mineSiteReshape({34, 34}).size());
    std::int64_t placed = 0;
    for (auto _ : state) {
        const auto result = realm->placeBuilding(BuildingType::ironMine, {34, 34}, false, Facing::south);
        if (const auto* id = std::get_if<std::int64_t>(&result)) {
            ++placed;
            state.PauseTiming();
            realm->demolishBuilding(*id);
            realm->undoLog.clear();
            s.terrain.cornerElevation = ground;
            state.ResumeTiming();
        }
    }
    state.counters["placedShare"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlaceMineWithReshaping)->Unit(benchmark::kMicrosecond);

} // namespace
