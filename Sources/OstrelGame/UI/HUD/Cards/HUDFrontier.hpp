// HUDFrontier: the neighbours as the player meets them: the frontier cards with their news and soldiers
// abroad, the standings panel, the squad bar and the realms' colours.
#pragma once

#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelGame/UI/HUD/HUDPart.hpp"

#include <cstddef>
#include <span>
#include <string_view>

namespace om {

class HUDFrontier : HUDPart {
  public:
    HUDFrontier(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    int frontierCards(int x, int y, int maxBottom);
    int standingPanel(int bottom);
    int squadBar(int bottom);
    // The interface colour of a realm by its colour index: the player's own realm (below 0) in red, a
    // neighbour in its seat colour when its record keeps one, else in its palette colour, packed as
    // 0xRRGGBB.
    static std::uint32_t realmRGB(std::int64_t realm, const Simulation* neighbour = nullptr);

  private:
    // One neighbour's frontier card (its newest `notes` news lines) and a soldiers-abroad line.
    int frontier(const FrontierState& state, std::int64_t realm, std::size_t notes, int x, int y, int width);
    int expeditionStats(std::span<const std::int64_t> ids, std::string_view prefix, int x, int y, int width);
};

} // namespace om
