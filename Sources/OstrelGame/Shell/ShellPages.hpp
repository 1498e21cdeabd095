// ShellPages: the rows and titles of the shell's pages (the main menu, the pause menu, the load and save
// pages, a deletion's confirmation, the relations page and a war's confirmation, the new-game page with
// its table of realms and the settings page with its tabs), built afresh from the shell's state on each
// call. Main thread only.
#pragma once

#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/NewGameSetup.hpp"
#include "OstrelGame/Shell/ShellItems.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class GameShell;

class ShellPages : public ShellNames {
  public:
    explicit ShellPages(GameShell& shell) : shell_(shell) {}

    // The open page's rows.
    std::vector<Item> items() const;
    std::string title() const;
    std::vector<std::string> menuTitles() const;
    // The rows the settings page shows on each of its tabs, so that its card can take the size of the
    // tallest and stay in place from tab to tab.
    std::vector<std::vector<Item>> settingsTabRows() const;
    std::optional<std::string> focusedTitle() const;
    std::optional<Hit::Rect> rowRect(std::string_view title) const;

  private:
    void pageItems(std::vector<Item>& rows) const;
    void mainMenuItems(std::vector<Item>& rows) const;
    void pauseItems(std::vector<Item>& rows) const;
    void slotItems(std::vector<Item>& rows, bool savePage) const;
    void confirmDeleteItems(std::vector<Item>& rows, const std::string& file) const;
    void relationsItems(std::vector<Item>& rows) const;
    void confirmWarItems(std::vector<Item>& rows, std::int64_t realm) const;
    void newGameItems(std::vector<Item>& rows) const;
    void realmTableItems(std::vector<Item>& rows) const;
    void settingsItems(std::vector<Item>& rows, std::int64_t tab) const;
    std::vector<Item> resumeItems(const HostJoin::ResumeOffer& offer) const;
    Item startItem(const NewGameSetup& setup) const;
    // "d MMM HH:mm" in the local time zone, English month names.
    static std::string dateLabel(double secondsSince2001);

    GameShell& shell_;
};

} // namespace om
