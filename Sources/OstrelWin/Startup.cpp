// Start-up in its order: console, command line, folders, settings, host, renderer walk and header, then
// the game (the first session, the shell, the realm models, audio, the loop and the run summary) or the
// bring-up scene.
#include "OstrelWin/Startup.hpp"

#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/Shell/SaveLibrary.hpp"
#include "OstrelGame/Shell/ShellFiles.hpp"
#include "OstrelGame/Shell/ShellSeeds.hpp"
#include "OstrelGame/Shell/ShellSettings.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"
#include "OstrelPlatform/Render/RenderBackends.hpp"
#include "OstrelPlatform/Services/PlatformServices.hpp"
#include "OstrelWin/BringUpScene.hpp"
#include "OstrelWin/Console.hpp"
#include "OstrelWin/D3D12Device.hpp"
#include "OstrelWin/FrameLoop.hpp"
#include "OstrelWin/GameLoop.hpp"
#include "OstrelWin/PlatformWords.hpp"
#include "OstrelWin/RunReport.hpp"
#include "OstrelWin/WindowHost.hpp"

#include <chrono>
#include <cstdio>
#include <exception>

namespace om {

namespace {

std::string exceptionText(const std::exception& error) {
    if (const auto* render = dynamic_cast<const RenderBackendError*>(&error)) return render->description();
    return error.what();
}

// The folder that holds the saves folder: "a/Saves/" and "a/Saves" both give "a".
std::filesystem::path folderAround(const std::filesystem::path& saves) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(saves, ec);
    if (ec) folder = saves;
    folder = folder.lexically_normal();
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
    return folder.parent_path();
}

int runBringUp(FrameHost& host, RenderBackend& backend, const Options& runOptions) {
    try {
        BringUpScene scene(runOptions.seed);
        scene.upload(backend);
        FrameLoop loop{host, backend, scene, runOptions};
        const FrameLoop::Summary summary = loop.run();
        scene.release(backend);
        reportFrames({summary.frames, summary.seconds, summary.totals, summary.last, summary.lastClear,
                      summary.shown, summary.closedByUser},
                     backend, runOptions);
        const WorldState& state = scene.sim().state;
        Console::printLine("  world: tick " + std::to_string(state.tick) + ", " +
                           std::to_string(state.buildings.count()) + " buildings, " +
                           std::to_string(state.workers.count()) + " settlers");
    } catch (const std::exception& error) {
        Console::fail("OstrelWin: render loop failed \u2014 " + exceptionText(error), 1);
    }
    return 0;
}

// The realm line printed whenever a game starts.
void describeRealm(const Simulation& sim, const std::string& label) {
    const Terrain& terrain = sim.state.terrain;
    std::string mapName;
    switch (terrain.width) {
    case 128:
        mapName = "Standard";
        break;
    case 192:
        mapName = "Large";
        break;
    case 256:
        mapName = "Huge";
        break;
    default:
        mapName = std::to_string(terrain.width);
    }
    std::string rivals;
    for (const FrontierState& f : sim.frontierStates())
        rivals += (rivals.empty() ? "" : ", ") + f.rivalName;
    const Building* hall = sim.hall();
    Console::printLine("  realm: " + label + ", seed " + std::to_string(terrain.seed) + ", " + mapName + " " +
                       std::to_string(terrain.width) + "x" + std::to_string(terrain.height) + ", rivals " +
                       (rivals.empty() ? "none" : rivals) + ", Ostrel Hall at " +
                       (hall ? hall->tile.description() : "-") + ", chapter " +
                       std::string(name(MatchView::currentChapter(sim))));
}

int runGame(FrameHost& host, const std::shared_ptr<RenderBackend>& backend, Options& runOptions,
            const std::filesystem::path& saveDir, const std::filesystem::path& settingsURL, bool settingsLive,
            const ShellSettings& settings) {
    const Options& options = runOptions;
    // 10. The first game session.
    const bool inMenu = options.startsInMenu();
    const std::uint64_t presentationSeed = options.settlement && options.seed == 7 ? 26 : options.seed;
    std::shared_ptr<GameSession> session;
    if (inMenu)
        session =
            std::make_shared<GameSession>(std::shared_ptr<Simulation>(ShellSeeds::backdrop(options.seed)));
    else if (options.settlement)
        session = std::make_shared<GameSession>(
            std::shared_ptr<Simulation>(PresentationSettlement::make(presentationSeed)));
    else
        session = std::make_shared<GameSession>(options.rules(), options.preplanned);

    // 11. The shell.
    GameShell shell(session, settings, saveDir,
                    inMenu ? GameShell::Screen::mainMenu : GameShell::Screen::playing);
    if (settingsLive) shell.choices().setSettingsURL(settingsURL);
    shell.choices().setPinnedDaytime(options.daytime);
    shell.saving().setSavesFolderLabel(ShellFiles::utf8Text(saveDir));

    // 12. Window hooks.
    if (host.fullScreen()) {
        FrameHost* window = &host;
        shell.choices().setFullScreen(GameShell::FullScreenHook{
            [window] { return window->fullScreen().value_or(false); },
            [window] { window->setFullScreen(!window->fullScreen().value_or(false)); }});
    }
    {
        FrameHost* window = &host;
        shell.fields().setClipboard([window] { return window->clipboardText(); });
    }
    if (const auto title = host.revealTitle()) {
        FrameHost* window = &host;
        shell.saving().setRevealSaves(ShellSaves::RevealHook{
            *title, [window](const std::filesystem::path& folder) { window->reveal(folder); }});
    }

    // 13, 14. Zoom, speed, the realm line and the log hooks.
    if (options.zoom) {
        session->view().camera().zoom = *options.zoom;
        session->view().camera().targetZoom = *options.zoom;
    }
    std::string label = "main menu backdrop";
    if (!inMenu) {
        session->clock().setSpeed(options.speed);
        label = options.settlement ? "presentation settlement" : "new game";
    }
    describeRealm(session->realm(), label);
    shell.setOnStart([session](const std::string& kind) { describeRealm(session->realm(), kind); });
    if (!options.quiet) {
        const auto print = [](const std::string& line) { Console::printLine("  " + line); };
        shell.setLog(print);
        session->setLog(print);
        UIIcons::setLog(print);
    }

    // 15. Menu or script.
    std::optional<AutoplayScript> autoplay;
    if (inMenu) {
        std::string titles;
        for (const std::string& t : shell.pages().menuTitles())
            titles += (titles.empty() ? "" : " / ") + t;
        Console::printLine("  shell: main menu - " + titles);
    } else if (options.autoplay) {
        autoplay.emplace();
        if (runOptions.frames && *runOptions.frames < AutoplayScript::length)
            runOptions.frames = AutoplayScript::length;
    }

    // 16. Realm models: the full library by default only where the GPU draws the scene, and the
    // scene's shadow texel snapping at the size of the GPU's shadow map; the model library is the
    // source of the interface's pictures.
    UIIcons::useModelLibrary();
    const auto* d3d12 = dynamic_cast<const D3D12DeviceBackend*>(backend.get());
    const bool gpuMeshPass = d3d12 && d3d12->sceneMode();
    if (gpuMeshPass) session->view().scene().settings().shadowMapSize = d3d12->shadowSize();
    // The command line's detail, else the one the player chose in the settings, else the renderer's.
    session->view().scene().settings().detail =
        options.detail.value_or(enumFromName<RealmDetail>(settings.modelDetail)
                                    .value_or(gpuMeshPass ? RealmDetail::full : RealmDetail::simple));
    const auto attachStart = std::chrono::steady_clock::now();
    try {
        session->view().attach(backend);
    } catch (const std::exception& error) {
        Console::fail("OstrelWin: game loop failed \u2014 " + exceptionText(error), 1);
    }
    char line[160];
    std::snprintf(line, sizeof line, "  realm models: %s detail, %lld library meshes (%.2fs)",
                  session->view().scene().settings().detail == RealmDetail::full ? "full" : "simple",
                  static_cast<long long>(session->view().scene().detailModelCount()),
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - attachStart).count());
    Console::printLine(line);

    // 17, 18. The loop, and audio for interactive windowed runs.
    GameLoop loop(host, *backend, shell, runOptions, autoplay ? &*autoplay : nullptr);
    std::unique_ptr<GameAudio> audio;
    std::shared_ptr<AudioSink> sink;
    if (host.windowHandle() && !options.autoplay && !options.headless && !options.frames)
        sink = host.audioSink();
    if (sink) {
        audio = std::make_unique<GameAudio>(sink);
        audio->start();
        Console::printLine(std::string("  audio: ") + (audio->engine.running()
                                                           ? std::string(PlatformWords::audioDevice)
                                                           : "unavailable, playing silent"));
        loop.audio = audio.get();
    }

    // 19. Run.
    GameLoop::Summary summary;
    try {
        summary = loop.run();
    } catch (const std::exception& error) {
        if (!shell.coop().shutDown(2.0)) {
            Console::printError("OstrelWin: game loop failed \u2014 " + exceptionText(error));
            Console::exitNow(1);
        }
        Console::fail("OstrelWin: game loop failed \u2014 " + exceptionText(error), 1);
    }
    // A window closed during play keeps the match as the menu's "Quit" does. A match still running when the
    // run ends is ended first, so its shared save is written; then the shell's threads are given a moment
    // to end.
    if (summary.closedByUser) shell.saving().keepMatchLeft();
    const bool threadsEnded = shell.coop().shutDown(2.0);

    // 20. Tear-down.
    if (audio) audio->stop();
    session->view().detach();

    // 21. The run summary.
    reportFrames({summary.frames, summary.seconds, summary.totals, summary.last, summary.lastClear,
                  summary.shown, summary.closedByUser},
                 *backend, runOptions);
    const Simulation& sim = session->realm();
    const WorldState& state = sim.state;
    std::int64_t underConstruction = 0;
    state.buildings.forEach(
        [&](std::int64_t, const Building& b) { underConstruction += b.construction ? 1 : 0; });
    const Building* hall = sim.hall();
    Console::printLine("  realm: day " + std::to_string(sim.day()) + ", tick " + std::to_string(state.tick) +
                       ", " + std::to_string(state.buildings.count()) + " buildings (" +
                       std::to_string(underConstruction) + " under construction), " +
                       std::to_string(state.segments.count()) + " road segments, " +
                       std::to_string(state.workers.count()) + " settlers at work, " +
                       std::to_string(hall ? hall->population : 0) + " idle");
    Console::printLine("  stock: " + HUDPainter::stockLine(sim));
    const InputTools::Counters& c = session->tools().counters();
    Console::printLine("  player: " + std::to_string(c.buildingsPlaced) + " placed, " +
                       std::to_string(c.roadsBuilt) + " roads, " + std::to_string(c.selections) +
                       " selections, " + std::to_string(c.demolished) + " demolished");
    std::string hudLine = "  hud: " + std::to_string(summary.hudInk) + " text pixels on the last frame";
    if (!summary.hudLines.empty()) hudLine += " \u2014 \"" + summary.hudLines.front() + "\"";
    Console::printLine(hudLine);
    for (const std::string& l : summary.pacing.report())
        Console::printLine("  " + l);
    if (summary.quitByPlayer) Console::printLine("  quit by player (menu)");
    const std::string where = !shell.menuOpen()                               ? "game"
                              : shell.screen() == GameShell::Screen::mainMenu ? "main menu"
                                                                              : "pause menu";
    const std::size_t slots = shell.saving().saves().size();
    Console::printLine("  shell: ended on the " + where + ", " + std::to_string(slots) + " save slot" +
                       (slots == 1 ? "" : "s") + " in " + ShellFiles::utf8Text(saveDir));
    if (autoplay)
        for (const std::string& l : autoplay->report)
            Console::printLine("  " + l);

    // 22. The verdict.
    int status = 0;
    if (autoplay && !autoplay->passed()) {
        std::string failures;
        for (const std::string& f : autoplay->failures)
            failures += (failures.empty() ? "" : "; ") + f;
        Console::printError("OstrelWin: autoplay failed \u2014 " + failures);
        status = 3;
    }
    // A thread still blocked in the system cannot be joined: leave without running the static destructors
    // under it.
    if (!threadsEnded) Console::exitNow(status);
    return status;
}
} // namespace

int runProgram(std::span<const std::string> arguments) {
    // 2. The command line.
    Options options;
    try {
        options = Options::parse(arguments);
    } catch (const Options::ParseError& error) {
        if (error.isHelp()) {
            Console::printLine(error.description());
            return 0;
        }
        Console::fail("OstrelWin: " + error.description(), 2);
    }

    // 3. Folders: the settings sit beside the saves folder when it is given.
    std::filesystem::path saveDir;
    std::filesystem::path settingsURL;
    if (options.saveDir) {
        saveDir = ShellFiles::utf8Path(*options.saveDir);
        settingsURL = folderAround(saveDir) / ShellSettings::fileName;
    } else {
        saveDir = SaveLibrary::defaultDirectory();
        settingsURL = ShellSettings::defaultURL();
    }

    // 4. Settings, read only for interactive runs and --menu.
    const bool scripted = options.frames || options.autoplay || options.headless;
    const bool settingsLive = !scripted || options.menu.value_or(false);
    ShellSettings settings;
    if (settingsLive) {
        ShellSettings::Loaded loaded = ShellSettings::loadKeepingDamaged(settingsURL);
        settings = loaded.settings;
        if (loaded.problem) {
            std::string line = "  settings: " + ShellFiles::utf8Text(settingsURL) + " could not be read (" +
                               *loaded.problem + "); ";
            if (loaded.keptAs) line += "kept as " + ShellFiles::utf8Text(*loaded.keptAs) + ", ";
            Console::printLine(line + "using the defaults");
        }
    }

    // 5. The host.
    std::unique_ptr<FrameHost> host;
    if (options.headless) {
        host = std::make_unique<HeadlessHost>(options.width, options.height);
    } else {
        WindowRequest request;
        request.title = options.bringUp ? "Ostrelmoor (bring-up)" : "Ostrelmoor";
        request.width = options.width;
        request.height = options.height;
        request.fullScreen =
            settings.startFullScreen && !options.frames && !options.autoplay && !options.bringUp;
        request.escapeCloses = options.bringUp;
        try {
            host = makeWindowHost(request);
        } catch (const std::exception& error) {
            Console::printLine("window: " + std::string(error.what()) + " \u2014 continuing headless");
            host = std::make_unique<HeadlessHost>(options.width, options.height);
        }
    }
    Options runOptions = options;
    if (!host->windowHandle() && !options.frames) runOptions.frames = 120;

    // 6. The Direct3D 12 device factory, where the platform has the renderer.
    const DrawableSize size = host->drawableSize();
    if (const OmD3D12Api* api = WindowsGraphics::nativeApi())
        WindowsGraphics::installDeviceFactory(*api, {size.width, size.height, options.rasterize,
                                                     options.gpuScene, options.dumpFrame.has_value(),
                                                     options.warp, options.gpuDebug, options.fps != 0});

    // 7. The backend walk.
    const std::vector<RenderBackendKind> kinds =
        options.backends ? *options.backends
                         : std::vector<RenderBackendKind>(RenderBackends::preferredOnThisPlatform.begin(),
                                                          RenderBackends::preferredOnThisPlatform.end());
    const RenderBackendSelection selection =
        RenderBackends::select(kinds, host->windowHandle(), options.allowHostClear, options.rasterize);
    RenderBackend& backend = *selection.backend;

    // 8. The header.
    Console::printLine("OstrelWin " + std::string(options.bringUp ? "bring-up" : "game") + " on " +
                       std::string(rawValue(currentPlatformKind())) + ", host " + host->name() + " " +
                       std::to_string(size.width) + "x" + std::to_string(size.height));
    for (const std::string& attempt : selection.attempts)
        Console::printLine("  backend " + attempt);
    const RenderBackendInfo& info = backend.info();
    Console::printLine("  using " + std::string(rawValue(info.kind)) + " / " +
                       std::string(rawValue(info.mode)) + " \u2014 " + info.deviceName +
                       ", presents: " + (info.presents ? "true" : "false"));

    // 9. The bring-up scene leaves the game path here.
    if (options.bringUp) return runBringUp(*host, backend, runOptions);

    return runGame(*host, selection.backend, runOptions, saveDir, settingsURL, settingsLive, settings);
}

} // namespace om
