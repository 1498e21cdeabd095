// The game loop, frame by frame in the fixed order: frame count, window events, input, autoplay, quit,
// keep-awake, frame cap, content scale, vsync off, advance, renderer settings, audio, scene frame, the
// interface's draw list, render with the list laid over the scene, timings, show, frame log, pacing.
#include "OstrelWin/GameLoop.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"
#include "OstrelPlatform/Render/HostSurface.hpp"
#include "OstrelWin/D3D12Device.hpp"
#include "OstrelWin/PlatformHelpers.hpp"
#include "OstrelWin/RendererRoles.hpp"

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

namespace om {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

} // namespace

void GameLoop::TimedInterface::composite(HostSurface& surface) {
    const auto start = Clock::now();
    list.composite(surface);
    seconds = since(start, Clock::now());
}

GameLoop::GameLoop(FrameHost& host_, RenderBackend& backend_, GameShell& shell_, const Options& options_,
                   AutoplayScript* autoplay_)
    : host(host_), backend(backend_), shell(shell_), options(options_), autoplay(autoplay_) {}

GameLoop::Summary GameLoop::run() {
    Summary summary;
    // The interface is built as a draw list before each render call and handed to the renderer: as quads
    // where the GPU draws it, else composited into the CPU frame.
    auto* inspectable = dynamic_cast<HostClearInspectable*>(&backend);
    auto* uiPass = dynamic_cast<UIPassPresenting*>(&backend);
    if (uiPass && !uiPass->sceneMode()) uiPass = nullptr;
    if (uiPass) inspectable = nullptr;
    auto* scaling = dynamic_cast<RenderScaling*>(&backend);
    auto* vsync = dynamic_cast<VSyncPresenting*>(&backend);
    auto* d3d12 = dynamic_cast<D3D12DeviceBackend*>(&backend);
    bool awake = false;
    struct Undo {
        GameLoop& loop;
        HostClearInspectable* inspectable;
        UIPassPresenting* uiPass;
        bool& awake;
        ~Undo() {
            if (awake) loop.host.keepAwake(false);
            if (inspectable) inspectable->setHostOverlay(nullptr);
            if (uiPass) uiPass->setUIList(nullptr);
        }
    } undo{*this, inspectable, uiPass, awake};

    const auto start = Clock::now();
    auto previousFrame = start;
    auto previousAdvance = start;
    auto deadline = start;
    const bool fixedStep = options.frames.has_value() || host.windowHandle() == nullptr;
    bool first = true;
    char line[200];
    std::vector<InputEvent> input; // kept from frame to frame with its storage
    for (;;) {
        if (options.frames && summary.frames >= *options.frames) break;
        const auto frameStart = Clock::now();
        if (!first) summary.pacing.addInterval(since(previousFrame, frameStart));
        previousFrame = frameStart;
        if (!host.pumpEvents()) {
            summary.closedByUser = true;
            break;
        }
        host.drainInputInto(input);
        for (const InputEvent& event : input)
            shell.handle(event);
        if (autoplay && !shell.menuOpen())
            for (const InputEvent& event : autoplay->events(summary.frames + 1, shell.session()))
                shell.handle(event);
        if (shell.quitRequested()) {
            summary.quitByPlayer = true;
            break;
        }
        host.setTextInput(shell.fields().textFieldFocused());
        const bool wanted = shell.screen() == GameShell::Screen::playing;
        if (wanted != awake) {
            host.keepAwake(wanted);
            awake = wanted;
        }
        const std::int64_t cap = options.fpsExplicit ? options.fps : shell.choices().settings().frameCap;
        const std::uint32_t dpi = host.dpi();
        PortableHUD::setContentScale(dpi > 0 ? static_cast<double>(dpi) / 96.0 : 1.0);
        // Presents never wait for the display: the frame cap alone paces the loop.
        if (vsync) {
            vsync->setVsync(false);
            vsync->setSyncInterval(0);
        }

        const auto simStart = Clock::now();
        const double dt = fixedStep ? 1.0 / 60.0 : since(previousAdvance, simStart);
        previousAdvance = simStart;
        const float alpha = shell.advance(dt);
        if (scaling) scaling->setRenderScale(shell.choices().settings().renderScale);
        if (d3d12) d3d12->shadowQuality = shell.choices().settings().shadows;
        if (audio)
            audio->update(shell.session(), shell.choices().settings(),
                          shell.session().clock().speed() == 0 || shell.menuOpen(), dt);
        const DrawableSize size = host.drawableSize();
        const auto sceneStart = Clock::now();
        RenderFrame& frame = frame_;
        shell.session().view().frame(frame, size.width, size.height, alpha);
        const auto hudStart = Clock::now();
        if (uiPass || inspectable)
            shell.paintInterface(interface_.list, static_cast<int>(size.width), static_cast<int>(size.height),
                                 hud);
        if (uiPass) {
            Canvas quads = Canvas::recording(interface_.list.width, interface_.list.height);
            quads.list.floats.swap(quads_.floats);
            quads.list.floats.clear();
            interface_.list.paint(quads);
            quads.list.floats.swap(quads_.floats);
            hud.inkedPixels = quads.inked;
            uiPass->setUIList(&quads_);
        } else if (inspectable) {
            interface_.seconds = 0;
            inspectable->setHostOverlay(&interface_);
        }
        const auto renderStart = Clock::now();
        const RenderStats stats = backend.render(frame);
        const auto renderEnd = Clock::now();
        // The shadow map follows the shadow setting; the scene snaps its light to that map's texels.
        if (d3d12 && d3d12->sceneMode())
            shell.session().view().scene().settings().shadowMapSize =
                static_cast<std::int64_t>(d3d12->shadowSize());
        if (inspectable) hud.inkedPixels = interface_.list.inked;
        hudSeconds = since(hudStart, renderStart) + interface_.seconds;
        summary.pacing.addFrame(since(simStart, sceneStart), since(sceneStart, hudStart), hudSeconds,
                                since(renderStart, renderEnd) - interface_.seconds);

        ++summary.frames;
        summary.last = stats;
        summary.lastClear = frame.resolvedClearColor();
        summary.totals.drawCalls += stats.drawCalls;
        summary.totals.instances += stats.instances;
        summary.totals.triangles += stats.triangles;
        if (host.show(backend)) ++summary.shown;

        if (!options.quiet && (summary.frames == 1 || summary.frames % 60 == 0)) {
            const Simulation& sim = shell.session().realm();
            std::snprintf(
                line, sizeof line,
                "frame %5lld  day %lld tick %6lld  draws %lld  instances %lld  tris %lld  buildings %lld  "
                "settlers %lld",
                static_cast<long long>(summary.frames), static_cast<long long>(sim.day()),
                static_cast<long long>(sim.state.tick), static_cast<long long>(stats.drawCalls),
                static_cast<long long>(stats.instances), static_cast<long long>(stats.triangles),
                static_cast<long long>(sim.state.buildings.count()),
                static_cast<long long>(sim.state.workers.count()));
            log(line);
            if (summary.frames == 1) {
                std::snprintf(line, sizeof line,
                              "  hud scale: contentScale %.2f (DPI), interfaceScale %.2f, unit(h=%lld)=%.2f",
                              PortableHUD::contentScale(), shell.choices().settings().uiScale,
                              static_cast<long long>(size.height),
                              PortableHUD::unit(static_cast<int>(size.height)));
                log(line);
            }
        }

        if (cap > 0 && host.windowHandle() != nullptr) {
            deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
            const auto now = Clock::now();
            if (now >= deadline)
                deadline = now;
            else if (since(now, deadline) > 0.0005)
                shell.coop().idle(since(now, deadline), PlatformHelpers::sleepSeconds);
        }
        first = false;
    }
    summary.seconds = since(start, Clock::now());
    if (vsync) {
        const VSyncPresenting::BlockedMs blocked = vsync->blockedMs();
        summary.pacing.blocked = FramePacing::Blocked{blocked.present, blocked.gpu};
        summary.pacing.refreshHz = vsync->refreshHz();
        summary.pacing.syncInterval = vsync->vsync() ? vsync->syncInterval() : 0;
    }
    summary.hudInk = hud.inkedPixels;
    summary.hudLines = hud.lines;
    return summary;
}

} // namespace om
