// An X server of the test program's own for the window tests: Xvfb on a free display at 96 dpi, started
// once and stopped when the program ends; the display of the session when Xvfb is not installed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace om::test {

// Points DISPLAY at the private server (starting it on the first call); false when there is no X server.
bool usePrivateDisplay();
// The pixels of an SDL window as the X server holds them, 0xRRGGBB row after row; empty when they cannot
// be read.
std::vector<std::uint32_t> readWindowPixels(void* sdlWindow, int width, int height);

} // namespace om::test
