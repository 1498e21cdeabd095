// What the frame loops need of the operating system beyond the window: a window's DPI and refresh rate,
// and a high-resolution sleep for frame pacing.
#pragma once

#include <cstdint>

namespace om::PlatformHelpers {

// The DPI of the display the window is on; 0 for no window, 96 when the display reports none.
std::uint32_t dpi(void* window);
// The refresh rate of the window's display in hertz; 0 when it cannot be read or is reported below 2.
std::uint32_t refreshHz(void* window);
// Sleeps on the monotonic clock until `seconds` have passed; returns at once for 0 or less.
void sleepSeconds(double seconds);

} // namespace om::PlatformHelpers
