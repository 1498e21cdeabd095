// HUDMap: the minimap disc in the corner and the large map over the dimmed screen.
#pragma once

#include "OstrelGame/UI/HUD/HUDPart.hpp"

namespace om {

class HUDMap : HUDPart {
  public:
    HUDMap(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    int minimap(int x, int y, bool large);
    void largeMap();
};

} // namespace om
