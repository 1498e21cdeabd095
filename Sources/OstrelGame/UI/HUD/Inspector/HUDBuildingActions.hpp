// HUDBuildingActions: the sections of a building's actions beyond its own controls: the barracks' training, a
// store's accepted goods, the garrisons of lodges, keeps and towers, a soldier's orders and the enlargements.
#pragma once

#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelGame/UI/HUD/HUDPart.hpp"

#include <optional>
#include <string>
#include <vector>

namespace om {

class HUDBuildingActions : HUDPart {
  public:
    HUDBuildingActions(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    // A stockpile button's label: the kind's plural with each word capitalised ("Swordsmen").
    static std::string stockpileLabel(Profession kind);
    // The kinds a barracks stockpiles after a click on a kind's button (none: the default kinds);
    // `sends` is false when the click would leave no kind.
    static std::optional<std::vector<Profession>> trainingAfterClick(const std::vector<Profession>& allowed,
                                                                     Profession kind, bool* sends);
    // "v Accepted goods · 43 of 45" (open) or "> …" (closed), written into `into`.
    static void acceptedHeading(const Building& building, bool open, std::string& into);

    // Cards inside a building's actions; each advances y past what it drew.
    void barracks(std::int64_t id, int x, int& y, int width);
    void storage(std::int64_t id, const Building& building, int x, int& y, int width);
    int soldierControls(const Worker& worker, int x, int y, int width);
    void lodgeSection(const Building& b, int x, int& y, int width);
    void keepSection(const Building& b, int x, int& y, int width);
    void towerSection(const Building& b, int x, int& y, int width);
    void hallUpgradeSection(const Building& b, int x, int& y, int width);
    void homeUpgradeSection(const Building& b, int x, int& y, int width);
    void workplaceUpgradeSection(const Building& b, int x, int& y, int width);
    void towerUpgradeSection(const Building& b, int x, int& y, int width);
    // The help of the garrison buttons of a building that posts soldiers.
    void postingHelp(const Building& b);

  private:
    void upgradeProgress(const Building& b, std::string text, PlayerCommand cancel, int x, int& y, int width);
    std::vector<std::int64_t> lodgeChosen(std::int64_t lodge) const;
};

} // namespace om
