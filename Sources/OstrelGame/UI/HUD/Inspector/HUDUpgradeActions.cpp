// The enlargement sections of the inspector's actions: the Great Hall rebuild, a home's next tier, a
// farm's large form and the stone watchtower, each as an offer with its price or as progress with a
// cancel button.
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

namespace om {

namespace {

std::string percent(const ConstructionState& state) {
    return std::to_string(static_cast<std::int64_t>(state.fraction() * 100)) + "%";
}

} // namespace

void HUDBuildingActions::upgradeProgress(const Building& b, std::string text, PlayerCommand cancel, int x,
                                         int& y, int width) {
    line(x, y, width, text + " \u00B7 " + percent(*b.upgrade), 0x6B5745, 3);
    flowRow(x, y, width, {{"Cancel upgrade", Style::plain, true, cmd(std::move(cancel)), "cancel-upgrade"}},
            6);
}

void HUDBuildingActions::hallUpgradeSection(const Building& b, int x, int& y, int width) {
    if (b.upgrade) {
        upgradeProgress(b, "Rebuilding into a Great Hall", PlayerCommand(Orders::HallUpgrade{false}), x, y,
                        width);
        return;
    }
    if (b.level != 0) return;
    // The shortfall and the texts, in storage kept from frame to frame.
    static std::vector<GoodAmount> shortfall;
    static std::string text;
    sim().hallUpgradeShortfall(shortfall);
    flowButton(x, y, width, "Rebuild into a Great Hall", "upgrade-building", Style::prominent,
               shortfall.empty(), cmd(PlayerCommand(Orders::HallUpgrade{true})), 3);
    text = "Needs ";
    MatchView::appendGoodsList(text, MatchView::greatHallCost(), false);
    text += " in the hall \u00B7 +40 settlers, wider land, bigger pantry";
    line(x, y, width, text, 0x6B5745, 3);
    if (!shortfall.empty()) {
        text = "Still missing ";
        MatchView::appendGoodsList(text, shortfall, false);
        line(x, y, width, text, 0xC78521, 3);
    }
}

void HUDBuildingActions::homeUpgradeSection(const Building& b, int x, int& y, int width) {
    const std::optional<std::string_view> upgradeName = b.upgradeName();
    if (b.upgrade) {
        upgradeProgress(b, "Enlarging into a " + std::string(upgradeName.value_or("bigger home")),
                        PlayerCommand(Orders::HomeUpgrade{b.id, false}), x, y, width);
        return;
    }
    const std::optional<std::vector<GoodAmount>> cost = b.upgradeCost();
    if (b.construction || !upgradeName || !cost) return;
    const std::optional<std::string> blocker = sim().homeUpgradeBlocker(b.id);
    flowRow(x, y, width,
            {{"Enlarge into a " + std::string(*upgradeName), Style::prominent, !blocker,
              cmd(PlayerCommand(Orders::HomeUpgrade{b.id, true})), "upgrade-building"}},
            3);
    const MatchView::HomeTier* nextTier = b.nextHomeTier();
    const std::int64_t gain = (nextTier ? nextTier->housing : b.housing()) - b.housing();
    line(x, y, width,
         "Needs " + HUDBuildMenu::costList(*cost) + " delivered \u00B7 +" + std::to_string(gain) +
             " settlers on the same plot",
         0x6B5745, 3);
    if (blocker) line(x, y, width, *blocker, 0xC78521, 3);
}

void HUDBuildingActions::workplaceUpgradeSection(const Building& b, int x, int& y, int width) {
    const std::optional<std::string_view> upgradeName = b.upgradeName();
    if (b.upgrade) {
        upgradeProgress(b, "Enlarging into a " + std::string(upgradeName.value_or("bigger farm")),
                        PlayerCommand(Orders::WorkplaceUpgrade{b.id, false}), x, y, width);
        return;
    }
    const std::optional<std::vector<GoodAmount>> cost = b.upgradeCost();
    if (b.level != 0 || !upgradeName || !cost) return;
    flowRow(x, y, width,
            {{"Enlarge into a " + std::string(*upgradeName), Style::prominent,
              !sim().workplaceUpgradeBlocker(b.id), cmd(PlayerCommand(Orders::WorkplaceUpgrade{b.id, true})),
              "upgrade-building"}},
            3);
    line(x, y, width,
         "Needs " + HUDBuildMenu::costList(*cost) +
             " delivered \u00B7 room for a second worker, about twice the output",
         0x6B5745, 3);
}

void HUDBuildingActions::towerUpgradeSection(const Building& b, int x, int& y, int width) {
    const std::string stone(MatchView::stoneWatchtowerName);
    if (b.upgrade) {
        upgradeProgress(b, "Raising the " + stone, PlayerCommand(Orders::TowerUpgrade{b.id, false}), x, y,
                        width);
        return;
    }
    const std::optional<std::vector<GoodAmount>> cost = b.upgradeCost();
    if (b.level != 0 || !cost) return;
    flowRow(x, y, width,
            {{"Enlarge into a " + stone, Style::prominent, !sim().towerUpgradeBlocker(b.id),
              cmd(PlayerCommand(Orders::TowerUpgrade{b.id, true})), "upgrade-building"}},
            3);
    line(x, y, width,
         "Needs " + HUDBuildMenu::costList(*cost) + " delivered \u00B7 room for " +
             std::to_string(HUDBuildMenu::stoneTowerArchers) + " archers, longer reach, +" +
             std::to_string(HUDBuildMenu::stoneTowerLand) + " tiles of land",
         0x6B5745, 3);
}

} // namespace om
