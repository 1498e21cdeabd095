// The shell's row and state vocabulary: the overlay pages, the menu rows and what they carry, and the
// hit areas of a painted menu.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace om {

// What the shell shows under its menus: the main menu's backdrop, or the game being played.
enum class ShellScreen : std::uint8_t { mainMenu, playing };

// The overlay page open over the screen; `confirmDelete` carries the base file name of the slot,
// `confirmWar` the neighbour's position on the relations page.
struct ShellOverlay {
    enum class Case : std::uint8_t {
        confirmDelete,
        pause,
        newGame,
        load,
        save,
        settings,
        relations,
        confirmWar
    };
    Case kind = Case::pause;
    std::string file;
    std::int64_t realm = 0;
    static ShellOverlay confirmDelete(std::string file) {
        return ShellOverlay{Case::confirmDelete, std::move(file), 0};
    }
    static ShellOverlay confirmWar(std::int64_t realm) { return ShellOverlay{Case::confirmWar, {}, realm}; }
    static ShellOverlay of(Case c) { return ShellOverlay{c, {}, 0}; }
    friend bool operator==(const ShellOverlay& a, const ShellOverlay& b) {
        return a.kind == b.kind && (a.kind != Case::confirmDelete || a.file == b.file) &&
               (a.kind != Case::confirmWar || a.realm == b.realm);
    }
};

// The part of a menu row the mouse hit: an option cell (its index), the row, or the secondary button.
struct ShellHitPart {
    enum class Case : std::uint8_t { option, row, secondary };
    Case kind = Case::row;
    std::int64_t option = 0;
    static ShellHitPart optionAt(std::int64_t n) { return ShellHitPart{Case::option, n}; }
    static ShellHitPart row() { return ShellHitPart{Case::row, 0}; }
    static ShellHitPart secondary() { return ShellHitPart{Case::secondary, 0}; }
    friend bool operator==(const ShellHitPart& a, const ShellHitPart& b) {
        return a.kind == b.kind && (a.kind != Case::option || a.option == b.option);
    }
};

// What a button carries. The first three carry a slot's base name, the next four a position on the
// relations page.
struct ShellAction {
    enum class Case : std::uint8_t {
        loadSlot,
        overwriteSlot,
        deleteSlot,
        declareWar,
        makePeace,
        signTreaty,
        confirmWar,
        continueLatest,
        newGame,
        visitDemo,
        load,
        save,
        settings,
        quit,
        resume,
        mainMenu,
        found,
        randomSeed,
        back,
        confirmDelete,
        commitSave,
        resetSettings,
        relations,
        toggleFullScreen,
        revealSaves
    };
    Case kind = Case::back;
    std::string file;
    std::int64_t index = 0;
    static ShellAction of(Case c) { return ShellAction{c, {}, 0}; }
    static ShellAction slot(Case c, std::string file) { return ShellAction{c, std::move(file), 0}; }
    static ShellAction realm(Case c, std::int64_t index) { return ShellAction{c, {}, index}; }
    friend bool operator==(const ShellAction&, const ShellAction&) = default;
};

// What an option row carries; the first five carry a slot number or a sound channel.
struct ShellChoice {
    enum class Case : std::uint8_t {
        slotKind,
        slotColour,
        slotTeam,
        difficulty,
        volume,
        valley,
        connection,
        trade,
        diplomacy,
        preplanned,
        startSpeed,
        autosave,
        hints,
        keyTips,
        invertZoom,
        panSpeed,
        dayNight,
        ink,
        weather,
        frameCap,
        settingsTab,
        buildingNames,
        standing,
        uiScale,
        startFullScreen,
        shadows,
        groundDetail,
        renderScale,
        modelDetail
    };
    Case kind = Case::valley;
    std::int64_t index = 0;
    static ShellChoice of(Case c, std::int64_t index = 0) { return ShellChoice{c, index}; }
    friend bool operator==(const ShellChoice&, const ShellChoice&) = default;
};

// An editable text; `slotName` carries the slot number.
struct ShellField {
    enum class Case : std::uint8_t { slotName, seed, saveName, playerName, address, port };
    Case kind = Case::seed;
    std::int64_t slot = 0;
    static ShellField of(Case c, std::int64_t slot = 0) { return ShellField{c, slot}; }
    friend bool operator==(const ShellField& a, const ShellField& b) {
        return a.kind == b.kind && (a.kind != Case::slotName || a.slot == b.slot);
    }
};

// One menu row, built afresh on every call of items().
struct ShellItem {
    struct Button {
        ShellAction action;
    };
    struct ChoiceRow {
        ShellChoice choice;
        std::vector<std::string> options;
        std::int64_t selected = 0;
    };
    struct FieldRow {
        ShellField field;
        std::string text;
    };
    struct Heading {};
    struct Note {};
    using Kind = std::variant<Button, ChoiceRow, FieldRow, Heading, Note>;

    struct Cell {
        enum class Column : std::uint8_t { header, label, colour, name, team, type, difficulty };
        std::int64_t row = 0;
        Column column = Column::header;
    };
    struct Secondary {
        std::string label;
        ShellAction action;
    };

    std::string title;
    std::optional<std::string> detail;
    Kind kind = Note{};
    bool enabled = true;
    std::set<std::int64_t> disabledOptions;
    std::optional<Secondary> secondary;
    bool primary = false;
    std::optional<Cell> cell;

    // A row of each kind, with its title.
    static ShellItem button(std::string title, ShellAction action);
    static ShellItem note(std::string title);
    static ShellItem heading(std::string title);
    static ShellItem choiceRow(std::string title, ShellChoice choice, std::vector<std::string> options,
                               std::int64_t selected);
    static ShellItem fieldRow(std::string title, ShellField field, std::string text);

    // Enabled and neither a heading nor a note.
    bool focusable() const;
    const ShellAction* action() const {
        return std::get_if<Button>(&kind) ? &std::get<Button>(kind).action : nullptr;
    }
    const ChoiceRow* choice() const { return std::get_if<ChoiceRow>(&kind); }
    const FieldRow* field() const { return std::get_if<FieldRow>(&kind); }
    bool isHeading() const { return std::holds_alternative<Heading>(kind); }
    bool isNote() const { return std::holds_alternative<Note>(kind); }
};

struct ShellHit {
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        friend bool operator==(const Rect&, const Rect&) = default;
    };
    Rect rect;
    std::int64_t item = 0;
    ShellHitPart part;

    // The row and part of the hit areas at the point: an option or a secondary button before its row.
    static std::optional<std::pair<std::int64_t, ShellHitPart>> find(const std::vector<ShellHit>& hits,
                                                                     Float2 point);
};

// The shell's vocabulary by the short names the shell and its parts use (GameShell::Item, ...).
struct ShellNames {
    using Screen = ShellScreen;
    using Overlay = ShellOverlay;
    using HitPart = ShellHitPart;
    using Action = ShellAction;
    using Choice = ShellChoice;
    using Field = ShellField;
    using Item = ShellItem;
    using Hit = ShellHit;
};

} // namespace om
