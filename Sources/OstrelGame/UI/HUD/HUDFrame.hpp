// HUDFrame: the frame laid out: the top row, the bars, the columns of cards, the popups, the large map and
// the tooltips at their places; and the side column with the selected thing's card, the toast, the hint, the
// outcome banner, the confirmation card and the context menu.
#pragma once

#include "OstrelGame/UI/HUD/HUDPart.hpp"

namespace om {

class HUDFrame : HUDPart {
  public:
    HUDFrame(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    void paintAll();
    void outcomeBanner(FrontierOutcome outcome);

  private:
    // The side column; the selected entity's card leaves `leave` pixels free below it.
    void sideColumn(int top, int bottom, int leave = 0);
    // The side column's cards with the selected entity's card body taken as `inspectorBody` high; the
    // body height it then laid out (-1: none).
    int sideColumnCards(int top, int bottom, int width, int inspectorBody, int leave);
    int toast(std::string_view text, int bottom);
    int hintPanel(std::string_view text, int bottom);
    // The card of the order waiting for the player's confirmation (a demolition, a war, the next chapter).
    void pendingConfirmation();
    // A card over the dimmed screen asking before an order: its title, what it does, "Cancel" and the
    // order's own button.
    void confirmCard(const std::string& title, const std::string& bodyText, std::string_view confirmLabel,
                     Style confirmStyle);
    void contextMenu(Float2 at, EntityRef ref);
};

} // namespace om
