// The few words of the program's texts that name the platform it was built for; every other text is
// the same on every build.
#pragma once

#include <string_view>

namespace om::PlatformWords {

#ifdef _WIN32
inline constexpr std::string_view usageTitle =
    "OstrelWin \u2014 Ostrelmoor for Windows. Opens on the main menu (Continue, New Settlement, Visit Demo";
inline constexpr std::string_view savesFolder = "Documents\\Ostrelmoor\\Saves";
// How a window host without a swap chain puts a CPU frame on the screen.
inline constexpr std::string_view cpuBlit = " (GDI blit of the CPU surface, not a swap chain)";
inline constexpr std::string_view audioDevice = "winmm waveOut, 44.1 kHz stereo";
#else
inline constexpr std::string_view usageTitle =
    "OstrelWin \u2014 Ostrelmoor for Linux. Opens on the main menu (Continue, New Settlement, Visit Demo";
inline constexpr std::string_view savesFolder = "~/Documents/Ostrelmoor/Saves";
inline constexpr std::string_view cpuBlit = " (SDL2 blit of the CPU surface, not a swap chain)";
inline constexpr std::string_view audioDevice = "sdl2, 44.1 kHz stereo";
#endif

} // namespace om::PlatformWords
