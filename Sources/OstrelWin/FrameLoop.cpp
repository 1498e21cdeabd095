// The bring-up loop: frames at exactly 1/60 s of scene time each, paced to the frame cap only in a window
// and only when the renderer does not wait for vertical sync.
#include "OstrelWin/FrameLoop.hpp"

#include "OstrelWin/RendererRoles.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

namespace om {

double FrameLoop::frameInterval(const Options& options, const FrameHost& host, const RenderBackend& backend) {
    // A renderer that presents with vertical sync is paced by the display.
    const auto* sync = dynamic_cast<const VSyncPresenting*>(&backend);
    if (options.fps <= 0 || host.windowHandle() == nullptr || (sync && sync->vsync())) return 0.0;
    return 1.0 / static_cast<double>(options.fps);
}

FrameLoop::Summary FrameLoop::run() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double interval = frameInterval(options, host, backend);
    Summary summary;
    char line[160];
    for (std::int64_t i = 0;;) {
        if (options.frames && i >= *options.frames) break;
        const auto frameStart = Clock::now();
        if (!host.pumpEvents()) {
            summary.closedByUser = true;
            break;
        }
        scene.step(options.simTicksPerFrame);
        const DrawableSize size = host.drawableSize();
        const RenderFrame& frame = scene.frame(static_cast<double>(i) / 60.0, size.width, size.height);
        const RenderStats stats = backend.render(frame);
        ++i;
        summary.frames = i;
        summary.totals.drawCalls += stats.drawCalls;
        summary.totals.instances += stats.instances;
        summary.totals.triangles += stats.triangles;
        summary.last = stats;
        const Float4 clear = frame.resolvedClearColor();
        summary.lastClear = clear;
        if (host.show(backend)) ++summary.shown;
        if (!options.quiet && (i == 1 || i % 60 == 0)) {
            std::snprintf(
                line, sizeof line,
                "frame %5lld  tick %6lld  draws %lld  instances %lld  tris %lld  clear (%.2f, %.2f, %.2f)",
                static_cast<long long>(i), static_cast<long long>(scene.sim().state.tick),
                static_cast<long long>(stats.drawCalls), static_cast<long long>(stats.instances),
                static_cast<long long>(stats.triangles), clear.x, clear.y, clear.z);
            log(line);
        }
        if (interval > 0) {
            const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(interval));
            if (Clock::now() < due) std::this_thread::sleep_until(due);
        }
    }
    summary.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return summary;
}

} // namespace om
