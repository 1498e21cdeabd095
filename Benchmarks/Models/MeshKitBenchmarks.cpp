// The mesh kit at start-up speed: boxes (the most used primitive) per second, blobs per second, and a
// street of houses built from the architectural parts, with the mesh data taken at the end.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <benchmark/benchmark.h>

namespace {

using om::Float3;
using om::MeshBuilder;
namespace Pal = om::Pal;

// Starts over when the arrays grow large, keeping their capacity, so that the figure is of steady building.
void keepSmall(MeshBuilder& b) {
    if (b.vertices.size() < (1u << 16)) return;
    b.vertices.clear();
    b.indices.clear();
}

void BM_MeshKitBox(benchmark::State& state) {
    MeshBuilder b(1);
    for (auto _ : state) {
        b.box({0, 0.5f, 0}, {0.3f, 0.2f, 0.4f}, 0.012f, 0.004f);
        keepSmall(b);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshKitBox);

void BM_MeshKitBlob(benchmark::State& state) {
    MeshBuilder b(1);
    for (auto _ : state) {
        b.blob({0, 0.5f, 0}, {0.2f, 0.15f, 0.2f});
        keepSmall(b);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshKitBlob);

// One house of every kind of part: walls, half-timbering, windows, a door, a roof with a dormer and a
// chimney, and a yard with props.
int buildHouse(MeshBuilder& b, float variant) {
    const float halfW = 0.45f + 0.05f * variant, halfD = 0.32f, h = 0.42f;
    b.stonePlinth(halfW + 0.02f, halfD + 0.02f, 0.06f);
    b.walls(halfW, halfD, h, Pal::plaster, 0.06f);
    b.onFace(om::Face::south, halfW, halfD, [&] {
        b.timberFrame(2 * halfW, h, 4, true, MeshBuilder::Gap{0, 0.18f});
        b.door(0, 0.06f, 0.16f, 0.28f);
        b.window(-0.28f, 0.3f, 0.12f, 0.14f);
        b.window(0.28f, 0.3f, 0.12f, 0.14f);
        b.flowerBox(0.28f, 0.2f, 0.16f);
    });
    b.onFace(om::Face::east, halfW, halfD, [&] { b.boarding(2 * halfD, h, 0.06f, Pal::woodDark); });
    b.with(om::Mat4::translation({0, h + 0.06f, 0}), [&] {
        b.shingledGable(2 * halfW, 2 * halfD, 0.4f, 0.08f, Pal::roofRed);
        b.dormer(0.1f, halfD, 0.08f, 0.4f, 0.18f, Pal::roofRed);
        b.chimney({-0.25f, 0.1f, -0.1f}, 0.4f);
    });
    b.barrel({0.6f, 0, 0.4f});
    b.crate({0.7f, 0, 0.2f}, 0.1f, 0.3f);
    b.logPile({-0.7f, 0, 0.3f});
    b.fence({-0.8f, 0, 0.6f}, {0.8f, 0, 0.6f}, 8);
    b.grassClump({0.3f, 0, 0.7f}, 0.1f);
    return 16; // parts called
}

// Argument 0: houses; argument 1: vertices reserved in each builder before building (0: none).
void BM_MeshKitStreetOfHouses(benchmark::State& state) {
    const int houses = static_cast<int>(state.range(0));
    const auto reserved = static_cast<std::size_t>(state.range(1));
    std::int64_t parts = 0, vertices = 0;
    for (auto _ : state) {
        for (int i = 0; i < houses; ++i) {
            MeshBuilder b(static_cast<std::uint64_t>(i));
            b.vertices.reserve(reserved);
            b.indices.reserve(reserved * 3 / 2);
            parts += buildHouse(b, static_cast<float>(i % 3));
            const om::MeshData mesh = b.takeMeshData();
            vertices += static_cast<std::int64_t>(mesh.vertices.size());
            benchmark::DoNotOptimize(mesh.indices.data());
        }
    }
    state.SetItemsProcessed(parts);
    state.counters["houses/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * houses), benchmark::Counter::kIsRate);
    state.counters["vertices/house"] =
        static_cast<double>(vertices) / static_cast<double>(state.iterations() * houses);
}
BENCHMARK(BM_MeshKitStreetOfHouses)->Args({50, 0})->Args({50, 32768})->Unit(benchmark::kMillisecond);

} // namespace
