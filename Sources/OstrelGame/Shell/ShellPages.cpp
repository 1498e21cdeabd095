// The menu pages: the page title, the rows of the main menu and of the pause, load, save, confirm-delete
// and relations pages, the queries over the rows, and the date label of the slot rows.
#include "OstrelGame/Shell/ShellPages.hpp"

#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelCore/MatchView/RelationChanges.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace om {

namespace {

const SaveSlotInfo* firstCurrent(const std::vector<SaveSlotInfo>& saves) {
    for (const SaveSlotInfo& slot : saves)
        if (!slot.damage && !slot.isSquareGrid()) return &slot;
    return nullptr;
}

std::string capitalised(std::string_view text) {
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

} // namespace

std::string ShellPages::title() const {
    if (!shell_.overlay_) return "Ostrelmoor";
    switch (shell_.overlay_->kind) {
    case Overlay::Case::pause:
        // A shared world does not stop for one player's menu.
        return shell_.session_->link().lockstep() ? "Match Menu" : "Paused";
    case Overlay::Case::newGame:
        return "New Settlement";
    case Overlay::Case::load:
        return "Load Settlement";
    case Overlay::Case::save:
        return "Save Settlement";
    case Overlay::Case::settings:
        return "Settings";
    case Overlay::Case::relations:
        return "Relations";
    case Overlay::Case::confirmDelete:
        return "Delete Save";
    case Overlay::Case::confirmWar:
        return "Declare War";
    }
    return "Ostrelmoor";
}

std::vector<ShellItem> ShellPages::items() const {
    std::vector<Item> rows;
    rows.reserve(48);
    pageItems(rows);
    return rows;
}

void ShellPages::pageItems(std::vector<Item>& rows) const {
    if (!shell_.overlay_) return mainMenuItems(rows);
    switch (shell_.overlay_->kind) {
    case Overlay::Case::pause:
        return pauseItems(rows);
    case Overlay::Case::newGame:
        return newGameItems(rows);
    case Overlay::Case::load:
        return slotItems(rows, false);
    case Overlay::Case::save:
        return slotItems(rows, true);
    case Overlay::Case::settings:
        return settingsItems(rows, shell_.choices_.settingsTab());
    case Overlay::Case::relations:
        return relationsItems(rows);
    case Overlay::Case::confirmDelete:
        return confirmDeleteItems(rows, shell_.overlay_->file);
    case Overlay::Case::confirmWar:
        return confirmWarItems(rows, shell_.overlay_->realm);
    }
}

std::vector<std::string> ShellPages::menuTitles() const {
    std::vector<std::string> titles;
    for (Item& item : items())
        titles.push_back(std::move(item.title));
    return titles;
}

std::optional<std::string> ShellPages::focusedTitle() const {
    const std::vector<Item> rows = items();
    if (shell_.focus_ < 0 || shell_.focus_ >= static_cast<std::int64_t>(rows.size())) return std::nullopt;
    return rows[static_cast<std::size_t>(shell_.focus_)].title;
}

std::optional<ShellHit::Rect> ShellPages::rowRect(std::string_view title) const {
    const std::vector<Item> rows = items();
    for (const Hit& h : shell_.menu_.hits) {
        if (h.part.kind != HitPart::Case::row || h.item < 0 ||
            h.item >= static_cast<std::int64_t>(rows.size()))
            continue;
        if (rows[static_cast<std::size_t>(h.item)].title == title) return h.rect;
    }
    return std::nullopt;
}

std::string ShellPages::dateLabel(double secondsSince2001) {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto unix = static_cast<std::time_t>(std::floor(secondsSince2001)) + std::time_t{978307200};
    const std::tm* local = std::localtime(&unix);
    if (!local) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%d %s %02d:%02d", local->tm_mday, months[local->tm_mon % 12],
                  local->tm_hour, local->tm_min);
    return text;
}

void ShellPages::mainMenuItems(std::vector<Item>& rows) const {
    if (const SaveSlotInfo* latest = firstCurrent(shell_.saving_.saves_)) {
        Item item = Item::button("Continue", Action::of(Action::Case::continueLatest));
        item.detail = latest->name + " \u00b7 Day " + std::to_string(latest->day) + " \u00b7 " +
                      std::to_string(latest->population) + " settlers";
        rows.push_back(std::move(item));
    }
    rows.push_back(Item::button("New Settlement", Action::of(Action::Case::newGame)));
    rows.push_back(Item::button("Visit Demo Settlement", Action::of(Action::Case::visitDemo)));
    Item load = Item::button("Load", Action::of(Action::Case::load));
    load.enabled = !shell_.saving_.saves_.empty();
    rows.push_back(std::move(load));
    rows.push_back(Item::button("Settings", Action::of(Action::Case::settings)));
    rows.push_back(Item::button("Quit", Action::of(Action::Case::quit)));
}

void ShellPages::pauseItems(std::vector<Item>& rows) const {
    const Simulation& world = shell_.session_->world();
    if (const auto outcome = world.matchOutcome(shell_.session_->seat()))
        rows.push_back(Item::note(*outcome == FrontierOutcome::victory
                                      ? "Victory \u2014 every rival hall is occupied"
                                      : "Defeat \u2014 your Ostrel Hall was occupied"));
    if (world.state.diplomacy) rows.push_back(Item::button("Relations", Action::of(Action::Case::relations)));
    rows.push_back(Item::button("Resume", Action::of(Action::Case::resume)));
    rows.push_back(Item::button("Save", Action::of(Action::Case::save)));
    rows.push_back(Item::button("Load", Action::of(Action::Case::load)));
    rows.push_back(Item::button("Settings", Action::of(Action::Case::settings)));
    rows.push_back(Item::button("Main Menu", Action::of(Action::Case::mainMenu)));
    rows.push_back(Item::button("Quit", Action::of(Action::Case::quit)));
}

void ShellPages::slotItems(std::vector<Item>& rows, bool savePage) const {
    if (savePage) {
        Item name;
        name.title = "Name this save";
        name.kind = Item::FieldRow{Field::of(Field::Case::saveName), shell_.saving_.saveName_};
        rows.push_back(std::move(name));
        Item commit = Item::button("Save", Action::of(Action::Case::commitSave));
        commit.primary = true;
        rows.push_back(std::move(commit));
    }
    if (shell_.saving_.saves_.empty()) rows.push_back(Item::note("No saved settlements yet."));
    for (const SaveSlotInfo& slot : shell_.saving_.saves_) {
        Item row = Item::button(
            slot.name,
            Action::slot(savePage ? Action::Case::overwriteSlot : Action::Case::loadSlot, slot.file));
        if (slot.damage) {
            row.detail = "Its summary is damaged - can't be opened";
        } else if (slot.isSquareGrid()) {
            row.detail = "From the old square map - can't be opened \u00b7 " + dateLabel(slot.date);
        } else {
            row.detail = "Day " + std::to_string(slot.day) + " \u00b7 " + std::to_string(slot.population) +
                         " settlers \u00b7 " + std::to_string(slot.buildings) + " buildings \u00b7 seed " +
                         std::to_string(slot.seed) + " \u00b7 " + dateLabel(slot.date);
        }
        row.enabled = savePage || !slot.isSquareGrid();
        row.secondary = Item::Secondary{"Delete", Action::slot(Action::Case::deleteSlot, slot.file)};
        rows.push_back(std::move(row));
    }
    if (shell_.saving_.revealSaves_)
        rows.push_back(
            Item::button(shell_.saving_.revealSaves_->title, Action::of(Action::Case::revealSaves)));
    rows.push_back(Item::note("Saves are kept in " + shell_.saving_.savesFolderLabel_ +
                              (savePage ? " - pick a row to overwrite it" : "")));
    rows.push_back(Item::button("Back", Action::of(Action::Case::back)));
}

void ShellPages::confirmDeleteItems(std::vector<Item>& rows, const std::string& file) const {
    std::string name = file;
    for (const SaveSlotInfo& slot : shell_.saving_.saves_)
        if (slot.file == file) {
            name = slot.name;
            break;
        }
    rows.push_back(Item::note("Delete \u201c" + name + "\u201d?"));
    rows.push_back(Item::note("This can't be undone."));
    rows.push_back(Item::button("Delete", Action::of(Action::Case::confirmDelete)));
    Item cancel = Item::button("Cancel", Action::of(Action::Case::back));
    cancel.primary = true;
    rows.push_back(std::move(cancel));
}

void ShellPages::relationsItems(std::vector<Item>& rows) const {
    const Simulation& world = shell_.session_->world();
    const std::int64_t seat = shell_.session_->seat();
    const std::int64_t n = world.neighbourCount();
    const std::size_t before = rows.size();
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t r = i < seat ? i : i + 1;
        const auto relation = world.diploRelation(seat, r);
        if (!relation) continue;
        rows.push_back(Item::heading(shell_.session_->link().neighbourName(i)));
        if (world.areTeammates(seat, r)) {
            rows.push_back(Item::note("Your teammate"));
            continue;
        }
        std::string status = capitalised(caseName(relation->status));
        if (relation->expiresTick) {
            const std::int64_t left = std::max<std::int64_t>(0, *relation->expiresTick - world.state.tick);
            const std::int64_t t = (left + 19) / 20;
            status += " \u00b7 " + std::to_string(t / 60) + "m " + std::to_string(t % 60) + "s remaining";
        }
        rows.push_back(Item::note(std::move(status)));
        // Only the changes the relation allows are offered.
        const auto change = [&](std::string title, Action::Case kind, DiploStatus to) {
            Item button = Item::button(std::move(title), Action::realm(kind, i));
            button.enabled = MatchView::canTurnTo(relation->status, to);
            rows.push_back(std::move(button));
        };
        change("Declare war", Action::Case::declareWar, DiploStatus::war);
        change("Make peace", Action::Case::makePeace, DiploStatus::peace);
        change("Sign treaty", Action::Case::signTreaty, DiploStatus::treaty);
    }
    if (rows.size() == before) rows.push_back(Item::note("No neighbouring realms."));
    rows.push_back(Item::button("Back", Action::of(Action::Case::back)));
}

void ShellPages::confirmWarItems(std::vector<Item>& rows, std::int64_t realm) const {
    const std::string name = shell_.session_->link().neighbourName(realm);
    rows.push_back(Item::note("Declare war on " + name + "?"));
    rows.push_back(Item::note("Their soldiers may cross the border into your land."));
    rows.push_back(Item::button("Declare war", Action::realm(Action::Case::confirmWar, realm)));
    Item cancel = Item::button("Cancel", Action::of(Action::Case::back));
    cancel.primary = true;
    rows.push_back(std::move(cancel));
}

} // namespace om
