// FrameLoop: the bring-up scene's own loop: pump the host, step the world, build, render and show a
// frame, log, and pace to the frame cap in a window.
#pragma once

#include "OstrelWin/BringUpScene.hpp"
#include "OstrelWin/Console.hpp"
#include "OstrelWin/FrameHost.hpp"
#include "OstrelWin/Options.hpp"

#include <functional>
#include <optional>
#include <string>

namespace om {

struct FrameLoop {
    struct Summary {
        std::int64_t frames = 0;
        std::int64_t shown = 0;
        RenderStats totals;
        RenderStats last;
        std::optional<Float4> lastClear; // none when no frame was rendered
        double seconds = 0;
        bool closedByUser = false;
    };

    FrameHost& host;
    RenderBackend& backend;
    BringUpScene& scene;
    const Options& options;
    std::function<void(const std::string&)> log = [](const std::string& line) { Console::printLine(line); };

    // Runs to the frame count or until the window closes; a render error goes on (no summary).
    Summary run();

    // Seconds per frame the loop paces to: 1 / fps in a window with a cap, unless the renderer presents
    // with vertical sync on; 0 (unpaced) otherwise.
    static double frameInterval(const Options& options, const FrameHost& host, const RenderBackend& backend);
};

} // namespace om
