// HUDInspector: the selected thing's card: its picture, title and sections with their rows, and its actions
// below (the building's controls, with the other action parts' sections at their places).
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelGame/UI/HUD/HUDPart.hpp"

#include <string>
#include <vector>

namespace om {

class HUDInspector : HUDPart {
  public:
    HUDInspector(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    // The inspector card of an entity; the entity's actions below it.
    int inspector(EntityRef ref, int x, int y, int width);
    int controls(EntityRef ref, int x, int y, int width);

  private:
    int inspectorRow(const InspectorRow& row, int x, int y, int width, bool compact);
    int buildingControls(const Building& b, int x, int y, int width);
    void hallExtras(int x, int& y, int width);
    void outputChoices(const Building& b, const std::vector<Good>& allowed, int x, int& y, int width);
};

} // namespace om
