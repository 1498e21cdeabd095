// Making the platform's window host: an SDL2 window on Linux.
#pragma once

#include "OstrelWin/FrameHost.hpp"

#include <memory>
#include <string>

namespace om {

struct WindowRequest {
    std::string title;
    std::int64_t width = 1280;
    std::int64_t height = 720;
    bool fullScreen = false;
    bool escapeCloses = false; // Escape closes the window instead of reaching the game
};

// The window, shown; throws an exception whose what() is the one-line reason it could not be made.
std::unique_ptr<FrameHost> makeWindowHost(const WindowRequest& request);

} // namespace om
