// The platform helpers on Linux: DPI and refresh rate from SDL2's display queries, sleeping on the
// monotonic clock to an absolute deadline (interrupted sleeps resume).
#include "OstrelWin/PlatformHelpers.hpp"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <ctime>

namespace om::PlatformHelpers {

std::uint32_t dpi(void* window) {
    if (!window) return 0;
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window));
    float horizontal = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) != 0 || !(horizontal >= 1))
        return 96;
    return static_cast<std::uint32_t>(std::lround(horizontal));
}

std::uint32_t refreshHz(void* window) {
    if (!window) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(static_cast<SDL_Window*>(window), &mode) != 0 || mode.refresh_rate < 2) {
        const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window));
        if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    }
    return mode.refresh_rate >= 2 ? static_cast<std::uint32_t>(mode.refresh_rate) : 0;
}

void sleepSeconds(double seconds) {
    if (!(seconds > 0)) return;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const double whole = std::floor(seconds);
    deadline.tv_sec += static_cast<time_t>(whole);
    deadline.tv_nsec += static_cast<long>(std::lround((seconds - whole) * 1e9));
    while (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_nsec -= 1000000000L;
        ++deadline.tv_sec;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

} // namespace om::PlatformHelpers
