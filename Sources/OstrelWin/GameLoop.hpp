// GameLoop: the game's frame loop: pump the host, hand input (and the autoplay script's) to the shell,
// advance, build the scene's frame and the interface's draw list, render the frame with the list laid over
// it, show it, record timings, log, and pace to the frame cap in a window.
#pragma once

#include "OstrelGame/Session/AutoplayScript.hpp"
#include "OstrelGame/Session/FramePacing.hpp"
#include "OstrelGame/Session/GameAudio.hpp"
#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"
#include "OstrelWin/Console.hpp"
#include "OstrelWin/FrameHost.hpp"
#include "OstrelWin/Options.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace om {

class GameLoop {
  public:
    struct Summary {
        std::int64_t frames = 0;
        std::int64_t shown = 0;
        RenderStats totals;
        RenderStats last;
        std::optional<Float4> lastClear;
        double seconds = 0;
        bool closedByUser = false;
        bool quitByPlayer = false;
        std::int64_t hudInk = 0;
        std::vector<std::string> hudLines;
        FramePacing pacing;
    };

    GameLoop(FrameHost& host, RenderBackend& backend, GameShell& shell, const Options& options,
             AutoplayScript* autoplay);

    FrameHost& host;
    RenderBackend& backend;
    GameShell& shell;
    const Options& options;
    AutoplayScript* autoplay;
    std::function<void(const std::string&)> log = [](const std::string& line) { Console::printLine(line); };
    GameAudio* audio = nullptr;
    HUDPainter::Result hud;
    double hudSeconds = 0;

    // Runs to the frame count, the window's close or the player's quit; rethrows what building or
    // rendering a frame threw, after giving back its hooks and the keep-awake request.
    Summary run();

  private:
    // The interface's draw list as the CPU renderer composites it, timing the compositing.
    struct TimedInterface final : SurfaceOverlay {
        UIPaintList list;
        double seconds = 0;
        void composite(HostSurface& surface) override;
    };

    // The frame the scene fills every frame, its lists keeping their capacity.
    RenderFrame frame_;
    // The interface's draw list, built before each render and kept, and its quads for a GPU pass.
    TimedInterface interface_;
    UIDrawList quads_;
};

} // namespace om
