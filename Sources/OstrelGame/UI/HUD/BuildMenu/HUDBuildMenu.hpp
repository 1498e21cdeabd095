// HUDBuildMenu: the build menu: its tabs and grid of buildings with their counts, the details card of a type
// and the settlement overview; the buildings' pictures rendered ahead.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelGame/UI/HUD/HUDPart.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace om {

class HUDBuildMenu : HUDPart {
  public:
    HUDBuildMenu(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    // Buildings of one type: finished, and sites or blueprints.
    struct BuildCount {
        std::int64_t built = 0;
        std::int64_t building = 0;
    };
    using BuildCounts = std::array<BuildCount, enumCount<BuildingType>>;

    // The fixed numbers the details card and the tower's offer print.
    static constexpr std::int64_t keepGarrison = 4, keepMeals = 8, keepBeer = 8;
    static constexpr std::int64_t towerArchers = 2, stoneTowerArchers = 4, stoneTowerLand = 6;

    // The buildings' pictures at the sizes the quick bar, the build menu, its details card and the
    // inspector show them, rendered ahead on a worker once per layout unit (from the first frame at it).
    void prepareBuildingIcons() const;
    // Each type's finished and unfinished buildings, in one pass over the realm's buildings.
    BuildCounts buildCounts() const;
    // The count pill of a build card: "3", "1 building", "3 + 1 building".
    static std::string countPill(BuildCount count);
    // A fact row of the details card: its label and its text.
    struct Fact {
        std::string_view label;
        std::string value;
    };
    using Facts = std::vector<Fact>;
    // The details card's fact rows of a type, in their order, written over the rows of `into` (whose texts
    // keep their storage).
    static void detailFacts(BuildingType type, BuildCount count, Facts& into);
    // The build menu at its place in the frame.
    int buildPanel(int top, int height);

    // "2 planks, 1 stone": each count, a blank and the good in lower case, its singular for one.
    static std::string costList(std::span<const GoodAmount> cost);

  private:
    int buildDetails(BuildingType type, int x, int y, int width, BuildCount count);
    void buildOverview(int x, int y, int wd, int hgt);
    // The status dot colour and text of a building's row in the settlement overview.
    std::pair<std::uint32_t, std::string> overviewStatus(const Building& b) const;
    void buildGrid(const std::vector<BuildingType>& types, int gridX, int cy, int gridW, int bottom,
                   const std::array<std::int64_t, enumCount<Good>>& stock, const BuildCounts& counts);
};

} // namespace om
