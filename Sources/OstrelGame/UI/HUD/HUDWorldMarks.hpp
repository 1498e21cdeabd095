// HUDWorldMarks: what the interface draws over the world: the box selection, rings, trails, labels, soldiers'
// bars, combat numbers, road traffic, priority and one-way marks, jammed flags, the path to the hall and the
// survey marks.
#pragma once

#include "OstrelGame/UI/HUD/HUDPart.hpp"

#include <optional>
#include <vector>

namespace om {

class HUDWorldMarks : HUDPart {
  public:
    HUDWorldMarks(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    void ring(Float2 p, int r, std::uint32_t rgb, int width);
    void boxSelect();
    void world2D();
    void overlays2D();

  private:
    void trail(const std::vector<Tile>& tiles, std::uint32_t rgb, int radius, int spacing, float alpha);
    std::optional<Float2> figurePoint(Vec2 ground, float lift) const;
    float wallWalkHeight(const Simulation& realm, Tile at) const;
    void soldierBar(Float2 q, double fraction);
    void playerSoldiers();
    void neighbourSoldiers();
    void wallBars();
    void combatNumbers();
    void roadTraffic();
    void priorityMarks();
    void jammedFlags();
    void hallPath();
    void surveyMarks();
    void buildingLabels();
    void oneWayMarks();
};

} // namespace om
