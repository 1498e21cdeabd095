// HUDRouteActions: the actions of a flag and a road, and the trade card: its offers and routes, inside a
// building's actions and as a card of its own.
#pragma once

#include "OstrelGame/UI/HUD/HUDPart.hpp"

namespace om {

class HUDRouteActions : HUDPart {
  public:
    HUDRouteActions(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    int flagControls(std::int64_t id, int x, int y, int width);
    int roadControls(std::int64_t id, int x, int y, int width);
    void trade(std::int64_t id, int x, int& y, int width);
    int tradePanel(int x, int y, int width);
};

} // namespace om
