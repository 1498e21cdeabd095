// HUDSettlementCards: the cards of the settlement's life: its mood, the transport priorities and the roads
// waiting for carriers.
#pragma once

#include "OstrelGame/UI/HUD/HUDPart.hpp"

namespace om {

class HUDSettlementCards : HUDPart {
  public:
    HUDSettlementCards(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    int moodPanel(int x, int y, int width);
    int prioritiesPanel(int x, int y, int width);
    int waitingRoadPanel(int x, int y, int width);
};

} // namespace om
