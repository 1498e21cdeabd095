// The SDL2 window and sound on Linux: showing a 1280 × 720 CPU frame in a window on a private Xvfb display
// (texture upload, copy and present; aim: 2 ms or less), and the audio callback on SDL's dummy driver,
// which must allocate nothing.
#include "AllocationCounter.hpp"
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"
#include "OstrelWin/AudioSinkSdl.hpp"
#include "OstrelWin/HostSdl.hpp"
#include "Support/PrivateDisplaySdl.hpp"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace om;

void BM_SdlShowFrame(benchmark::State& state) {
    if (!test::usePrivateDisplay()) {
        state.SkipWithError("no X server (install Xvfb)");
        return;
    }
    SdlHost host("benchmark", 1280, 720, false);
    const auto backend = Direct3D12RenderBackend::hostClear(false);
    RenderFrame frame;
    frame.viewportWidth = 1280;
    frame.viewportHeight = 720;
    frame.clearColor = Float4{0.3f, 0.5f, 0.2f, 1};
    backend->render(frame);
    host.pumpEvents();
    host.show(*backend); // the first show makes the texture
    std::int64_t shown = 0;
    for (auto _ : state)
        shown += host.show(*backend);
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_SdlShowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Allocations per 1024-frame buffer while the sink runs on the dummy driver (the engine's render
// callback stands in as a loop that writes a tone).
void BM_SdlAudioCallbackAllocations(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        SdlAudioSink sink;
        float phase = 0;
        sink.start([&](float* left, float* right, std::int64_t frames) {
            for (std::int64_t i = 0; i < frames; ++i) {
                phase += 0.01f;
                left[i] = right[i] = phase - static_cast<float>(static_cast<int>(phase));
            }
        });
        // Let the first buffers pass, then count over the next ones.
        while (sink.framesRendered() < 2 * SdlAudioSink::bufferFrames)
            SDL_Delay(1);
        const std::int64_t from = sink.framesRendered();
        const bench::Allocations before = bench::allocationsSoFar();
        while (sink.framesRendered() < from + 16 * SdlAudioSink::bufferFrames)
            SDL_Delay(1);
        const bench::Allocations after = bench::allocationsSoFar();
        const std::int64_t buffers = (sink.framesRendered() - from) / SdlAudioSink::bufferFrames;
        sink.stop();
        state.counters["allocationsPerBuffer"] = static_cast<double>(after.count - before.count) /
                                                 static_cast<double>(std::max<std::int64_t>(buffers, 1));
    }
}
BENCHMARK(BM_SdlAudioCallbackAllocations)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
