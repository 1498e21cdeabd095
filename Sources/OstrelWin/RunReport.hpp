// The frame part of the run summary on the console, and the --dump-frame image it writes.
#pragma once

#include "OstrelWin/Options.hpp"

#include <optional>

namespace om {

struct FrameReport {
    std::int64_t frames = 0;
    double seconds = 0;
    RenderStats totals;
    RenderStats last;
    std::optional<Float4> lastClear;
    std::int64_t shown = 0;
    bool closedByUser = false;
};

// Prints the frame summary and writes the frame dump; a dump that cannot be written ends the process
// with status 1, after the lines before it.
void reportFrames(const FrameReport& report, RenderBackend& backend, const Options& options);

} // namespace om
