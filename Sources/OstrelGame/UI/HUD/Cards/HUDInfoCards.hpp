// HUDInfoCards: the cards that explain rather than play: the controls reference and the developer card.
#pragma once

#include "OstrelGame/UI/HUD/HUDPart.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace om {

class HUDInfoCards : HUDPart {
  public:
    HUDInfoCards(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    // The controls reference's rows: keys and what they do.
    static const std::array<std::pair<std::string_view, std::string_view>, 29>& helpRows();
    int helpPanel(int x, int y, int width);
    // The developer card from (x, y); with a bottom, it scrolls above it.
    int devStats(int x, int y, std::optional<int> maxBottom = std::nullopt);
};

} // namespace om
