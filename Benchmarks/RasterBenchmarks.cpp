// The CPU renderer: 1280 × 720 frames of box instances, a busy one of about 41,700 boxes and a smaller
// one of 2,000 (vertex-instances and covered pixels per second, heap allocations per frame), a thin
// diagonal triangle near the camera, and the clear with the depth reset alone; each at 1 and at 8
// threads. Time per iteration is one whole frame.
#include "OstrelPlatform/Render/HostClearRenderer.hpp"

#include "AllocationCounter.hpp"
#include "Support/BoxScenes.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

constexpr std::int64_t kWidth = 1280, kHeight = 720;

void reportFrame(benchmark::State& state, const HostClearRenderer& r, std::int64_t vertexInstances) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["vertexInstances/s"] =
        benchmark::Counter(static_cast<double>(vertexInstances) * frames, benchmark::Counter::kIsRate);
    state.counters["coveredPixels/s"] =
        benchmark::Counter(static_cast<double>(r.lastCoveredPixels()) * frames, benchmark::Counter::kIsRate);
    state.counters["coveredPixels"] = static_cast<double>(r.lastCoveredPixels());
    state.counters["frameHash"] = static_cast<double>(test::frameHash(r.surface().pixels()) >> 12);
}

// Arguments: threads, box count.
void BM_RasterBoxField(benchmark::State& state) {
    HostClearRenderer r(true, static_cast<int>(state.range(0)));
    const MeshHandle box = r.makeMesh(test::boxMesh(), "box");
    const RenderFrame frame = test::boxWallFrame(box, state.range(1), kWidth, kHeight);
    r.render(frame); // the first frame sizes the buffers that later frames reuse
    const std::uint64_t allocations = bench::allocationsSoFar().count;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.render(frame));
    state.counters["allocationsPerFrame"] =
        static_cast<double>(bench::allocationsSoFar().count - allocations) /
        static_cast<double>(state.iterations());
    reportFrame(state, r, state.range(1) * 24);
}
BENCHMARK(BM_RasterBoxField)
    ->Args({1, 41667})
    ->Args({8, 41667})
    ->Args({1, 2000})
    ->Args({8, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A sliver from corner to corner of the view just beyond the near plane: a large pixel box, few pixels.
void BM_RasterThinTriangle(benchmark::State& state) {
    HostClearRenderer r(true, static_cast<int>(state.range(0)));
    MeshData sliver;
    for (const Float3 p : {Float3(-1, -1, 0.01f), Float3(1, 1, 0.01f), Float3(1, 0.98f, 0.01f)})
        sliver.vertices.push_back(test::vertex(p, {0, 1, 0}, {0.7f, 0.6f, 0.5f}));
    sliver.indices = {0, 1, 2};
    const MeshHandle mesh = r.makeMesh(std::move(sliver), "sliver");
    RenderFrame frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    frame.batches.push_back({mesh, RenderPass::opaque, {DrawInstance{Mat4::identity(), {}, {}}}});
    r.render(frame); // the first frame sizes the buffers that later frames reuse
    for (auto _ : state)
        benchmark::DoNotOptimize(r.render(frame));
    reportFrame(state, r, 3);
}
BENCHMARK(BM_RasterThinTriangle)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RasterClearAndDepthReset(benchmark::State& state) {
    HostClearRenderer r(true, static_cast<int>(state.range(0)));
    RenderFrame frame;
    frame.viewportWidth = kWidth;
    frame.viewportHeight = kHeight;
    r.render(frame); // the first frame sizes the buffers that later frames reuse
    for (auto _ : state)
        benchmark::DoNotOptimize(r.render(frame));
}
BENCHMARK(BM_RasterClearAndDepthReset)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
