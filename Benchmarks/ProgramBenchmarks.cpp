// The program's outer layer without a window: writing a 1280 × 720 frame as PNG (aim: 10 ms or less) and
// as PPM, and the headless bring-up frame (scene step, frame build and CPU render) as the program runs it.
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"
#include "OstrelWin/BringUpScene.hpp"
#include "OstrelWin/FrameDump.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

HostSurface frameSurface() {
    HostSurface surface(1280, 720);
    surface.withUnsafeMutablePixels([](std::span<std::uint32_t> p) {
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    });
    return surface;
}

void BM_FrameDumpPng(benchmark::State& state) {
    const HostSurface surface = frameSurface();
    for (auto _ : state)
        benchmark::DoNotOptimize(FrameDump::png(surface));
    state.counters["bytes"] = static_cast<double>(FrameDump::png(surface).size());
}
BENCHMARK(BM_FrameDumpPng)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameDumpPpm(benchmark::State& state) {
    const HostSurface surface = frameSurface();
    for (auto _ : state)
        benchmark::DoNotOptimize(FrameDump::ppm(surface));
}
BENCHMARK(BM_FrameDumpPpm)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the headless bring-up run at 1280 × 720: a tick of the 64 × 64 world, the frame and its
// render on the CPU renderer (all threads). Frames per second is the headless bring-up frame rate.
void BM_BringUpHeadlessFrame(benchmark::State& state) {
    BringUpScene scene(7);
    const auto backend = Direct3D12RenderBackend::hostClear(true);
    scene.upload(*backend);
    std::int64_t frame = 0;
    for (auto _ : state) {
        scene.step(1);
        benchmark::DoNotOptimize(
            backend->render(scene.frame(static_cast<double>(frame++) / 60.0, 1280, 720)));
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BringUpHeadlessFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
