// Start-up in its order: console, command line, folders, settings, host, renderer walk and header, then
// the bring-up scene (the game itself is not built yet).
#include "OstrelWin/Startup.hpp"

#include "OstrelGame/Shell/SaveLibrary.hpp"
#include "OstrelGame/Shell/ShellFiles.hpp"
#include "OstrelGame/Shell/ShellSettings.hpp"
#include "OstrelPlatform/Render/RenderBackends.hpp"
#include "OstrelPlatform/Services/PlatformServices.hpp"
#include "OstrelWin/BringUpScene.hpp"
#include "OstrelWin/Console.hpp"
#include "OstrelWin/FrameLoop.hpp"
#include "OstrelWin/RunReport.hpp"
#include "OstrelWin/WindowHost.hpp"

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

    // 6. Not built yet: the Direct3D 12 device factory of the Windows renderer; until it exists the default
    // factory answers no device and the walk falls back to the CPU renderer.
    const DrawableSize size = host->drawableSize();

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

    // Not built yet: the game path (the first game session, the shell, the realm scene's models, audio, the
    // game loop and the run summary); until the game session exists a game run ends here.
    Console::fail(
        "OstrelWin: game loop failed \u2014 the game is not built yet; --bring-up runs the bring-up scene",
        1);
}

} // namespace om
