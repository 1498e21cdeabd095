// HUDBars: the bars along the screen's edges: the time controls and view switches of the top row with the
// more menu, the stock bar and the build bar with its quick buildings.
#pragma once

#include "OstrelGame/UI/HUD/HUDPart.hpp"

#include <string>
#include <vector>

namespace om {

class HUDBars : HUDPart {
  public:
    HUDBars(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    int timeControlsWidth() const;
    int timeControlsHeight() const;
    void timeControls(int x, int y);
    // The view switches of the top row, in a list kept from frame to frame.
    const std::vector<ToggleItem>& viewToggleItems();
    void viewToggles(int x, int y, const std::vector<ToggleItem>& items);
    int stockBar(int x, int y, int maxWidth);
    // The picture size of a building on the quick bar, smaller with a recommendation's line under it.
    int quickIconSize(bool recommended) const;
    int buildBar();

  private:
    void moreMenu(int x, int y);
    // The caption under the build bar for the tool in hand, written into `into`.
    void barCaption(int maxWidth, std::string& into) const;
};

} // namespace om
