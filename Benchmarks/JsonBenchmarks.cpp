// JSON: writing and reading a document shaped like a saved world of six realms on a huge
// (256 × 256) map, about 60 MB of text.
#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelCore/Core/Basics/Store.hpp"
#include "OstrelCore/Core/Basics/StoreJson.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Economy/Goods/Item.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int64_t jsonSide = 256;
constexpr std::int64_t tiles = jsonSide * jsonSide;
constexpr int realms = 6;

om::json::Value realmLike(std::uint64_t seed) {
    om::SplitMix64 rng(seed);
    const std::string_view biomes[] = {"meadow", "forest", "water", "mountain", "desert", "swamp"};
    om::json::Array biome, fertility, corners, ownership, explored, flora;
    biome.reserve(tiles);
    fertility.reserve(tiles);
    ownership.reserve(tiles);
    explored.reserve(tiles);
    flora.reserve(tiles);
    corners.reserve((jsonSide + 1) * (jsonSide + 1));
    for (std::int64_t i = 0; i < tiles; ++i) {
        biome.emplace_back(biomes[rng.nextInt(6)]);
        fertility.emplace_back(static_cast<double>(static_cast<float>(rng.nextDouble())));
        ownership.emplace_back(rng.nextInt(4));
        explored.emplace_back(rng.chance(0.5));
        if (rng.chance(0.3)) {
            om::json::Object plant;
            plant.emplace("kind", "oak");
            plant.emplace("growth", rng.nextDouble());
            plant.emplace("plantedTick", rng.nextInt(100000));
            flora.emplace_back(std::move(plant));
        } else {
            flora.emplace_back(nullptr);
        }
    }
    for (std::int64_t i = 0; i < (jsonSide + 1) * (jsonSide + 1); ++i)
        corners.emplace_back(static_cast<double>(static_cast<float>(rng.nextDouble() * 40.0 - 5.0)));

    om::Store<om::Item> items;
    for (int i = 0; i < 15000; ++i) {
        const auto id = items.insert([&](std::int64_t newId) {
            om::Item item;
            item.id = newId;
            item.good = static_cast<om::Good>(rng.nextInt(45));
            item.origin = rng.nextInt(500);
            item.location = om::ItemLocation::node(rng.nextInt(900));
            item.destination = rng.nextInt(500);
            item.sinceTick = item.createdTick = rng.nextInt(1'000'000);
            for (int h = 0; h < 6; ++h)
                item.log(item.createdTick + h, "Set down at node #" + std::to_string(h));
            return item;
        });
        if (rng.chance(0.25)) items.remove(id);
    }

    om::json::Object realm;
    realm.emplace("rng", om::json::toJson(rng));
    realm.emplace("biomes", std::move(biome));
    realm.emplace("elevations", std::move(corners));
    realm.emplace("fertility", std::move(fertility));
    realm.emplace("ownership", std::move(ownership));
    realm.emplace("explored", std::move(explored));
    realm.emplace("flora", std::move(flora));
    realm.emplace("items", om::json::toJson(items));
    return realm;
}

const om::json::Value& savedWorld() {
    static const om::json::Value world = [] {
        om::json::Array list;
        for (int r = 0; r < realms; ++r)
            list.push_back(realmLike(static_cast<std::uint64_t>(r) + 1));
        om::json::Object root;
        root.emplace("formatVersion", 7);
        root.emplace("realms", std::move(list));
        return om::json::Value(std::move(root));
    }();
    return world;
}

const std::string& savedText() {
    static const std::string text = om::json::write(savedWorld());
    return text;
}

void jsonWriteWorld(benchmark::State& state) {
    const om::json::Value& world = savedWorld();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = om::json::write(world);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(jsonWriteWorld)->Unit(benchmark::kMillisecond);

void jsonWriteWorldSorted(benchmark::State& state) {
    const om::json::Value& world = savedWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(om::json::writeSorted(world).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * savedText().size()));
}
BENCHMARK(jsonWriteWorldSorted)->Unit(benchmark::kMillisecond);

void jsonReadWorld(benchmark::State& state) {
    const std::string& text = savedText();
    for (auto _ : state) {
        const om::json::Value world = om::json::parse(text);
        benchmark::DoNotOptimize(&world);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(jsonReadWorld)->Unit(benchmark::kMillisecond);

// Decoding the typed records of a realm's items store (after parsing).
void jsonDecodeItemStores(benchmark::State& state) {
    const om::json::Value world = om::json::parse(savedText());
    for (auto _ : state) {
        for (const auto& realm : world.at("realms").as_array())
            benchmark::DoNotOptimize(om::json::fromJson<om::Store<om::Item>>(realm.at("items")).count());
    }
}
BENCHMARK(jsonDecodeItemStores)->Unit(benchmark::kMillisecond);

} // namespace
