// MenuPainter: draws the open menu of the application shell (the main-menu column over the backdrop
// world, or an overlay card with its rows and the new-game realm table), scrolled to keep the focused row
// in view, and hands the row hit areas back to the shell.
#pragma once

#include "OstrelGame/UI/HUD/HUDPainter.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"

namespace om {

class GameShell;

namespace MenuPainter {

// Paints one frame of the shell's open menu; writes the shell's `scrollOffset` and `hits`. A canvas of
// 64 pixels or less either way draws nothing and empties `hits`.
HUDPainter::Result paint(GameShell& shell, Canvas& canvas);

} // namespace MenuPainter
} // namespace om
