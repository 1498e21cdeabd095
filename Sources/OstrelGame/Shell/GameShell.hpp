// GameShell: the application shell around the one game session: the main menu and the overlay pages,
// input dispatch and focus, the menu actions and the game's lifecycle, choices and settings changes,
// text fields, autosave and hints, and the co-op lobby and match on their background threads.
#pragma once

#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/NewGameSetup.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/SaveLibrary.hpp"
#include "OstrelGame/Shell/ShellSettings.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace om {

class HostSurface;
class UIPaintList;

namespace HostJoin {
class Network;
class Lockstep;
class Listener;
} // namespace HostJoin

class LobbyAttempt;
class WorldHop;

// The shell's row and state vocabulary, named inside GameShell (GameShell::Item, GameShell::Action, ...).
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
};

class GameShell {
  public:
    enum class Screen : std::uint8_t { mainMenu, playing };

    using Overlay = ShellOverlay;
    using HitPart = ShellHitPart;
    using Action = ShellAction;
    using Choice = ShellChoice;
    using Field = ShellField;
    using Item = ShellItem;
    using Hit = ShellHit;

    // A saved shared match offered for hosting again.
    struct ResumeSave {
        std::string name;
        std::string data;
        std::shared_ptr<Simulation> sim;
    };

    struct FullScreenHook {
        std::function<bool()> isOn;
        std::function<void()> toggle;
    };
    struct RevealHook {
        std::string title;
        std::function<void(const std::filesystem::path&)> open;
    };

    // The twelve hints shown in turn during play.
    static const std::vector<std::string>& tips();
    // The name an empty name field shows greyed, under which a new game is then founded.
    static constexpr std::string_view unnamedPlayer = "You";
    // What an empty seed field shows greyed: founding draws a fresh seed.
    static constexpr std::string_view emptySeed = "Random";

    GameShell(std::shared_ptr<GameSession> session, ShellSettings settings,
              std::filesystem::path savesDirectory, Screen screen);
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // ---- Readable state ----
    GameSession& session() { return *session_; }
    const ShellSettings& settings() const { return settings_; }
    const std::vector<SaveSlotInfo>& saves() const { return saves_; }
    Screen screen() const { return screen_; }
    bool quitRequested() const { return quitRequested_; }
    std::int64_t settingsTab() const { return settingsTab_; }
    std::int64_t connection() const { return connection_; }
    const std::optional<std::string>& joinedName() const { return joinedName_; }
    const std::optional<HostJoin::Lobby>& remoteLobby() const { return remoteLobby_; }
    std::int64_t focus() const { return focus_; }
    const std::optional<std::string>& notice() const { return notice_; }
    const std::optional<Overlay>& overlay() const { return overlay_; }

    // ---- Settable state ----
    std::optional<std::filesystem::path> settingsURL;
    std::function<void(const std::string&)> log;
    std::function<void(const std::string&)> onStart;
    std::string seedText;
    NewGameSetup newGameSetup;
    std::optional<FullScreenHook> fullScreen;
    std::optional<RevealHook> revealSaves;
    std::string address = "127.0.0.1";
    std::string port;
    bool preplanned = true;
    std::string saveName;
    // How the load and save pages name the saves folder.
    std::string savesFolderLabel = "Documents / Ostrelmoor / Saves";
    // The sockets the lobby uses; the platform's own unless a test gives others.
    HostJoin::Network* network = nullptr;
    // The painter's: first row shown, and the hit areas of the last painted menu frame.
    std::int64_t scrollOffset = 0;
    std::vector<Hit> hits;
    // The pointer over an open menu, the whole text of the cut label under it and the tooltip's wait.
    std::optional<Float2> pointer;
    UICutText cutText;
    std::optional<InterfaceState::Tooltip> tooltip;

    void setOverlay(std::optional<Overlay> overlay);
    void setPinnedDaytime(std::optional<double> daytime);

    bool menuOpen() const { return screen_ == Screen::mainMenu || overlay_.has_value(); }
    bool lobbyBusy() const { return lobbyAttempt_ != nullptr; }

    // ---- Input, step and paint ----
    void handle(const InputEvent& event);
    float advance(double dt);
    // Builds the frame's interface (the game's HUD while playing, the open menu over it) into the list,
    // emptied for a frame of that size; the shown texts go to `into`. Done before the frame is rendered.
    void paintInterface(UIPaintList& list, int width, int height, HUDPainter::Result& into);
    // Paints the frame's interface onto the canvas by way of a kept draw list.
    HUDPainter::Result paint(Canvas& canvas);

    void back();
    std::optional<std::pair<std::int64_t, HitPart>> hit(Float2 point) const;
    void refreshSaves();

    // ---- Actions and lifecycle ----
    void perform(const Action& action);
    void begin(std::shared_ptr<Simulation> world, const std::string& kind, std::optional<std::string> message,
               std::optional<float> zoom, std::optional<CameraView> view);
    void quickLoad();
    static std::unique_ptr<Simulation> backdrop(std::uint64_t seed);
    // The seed a seed text founds: its decimal value, else a fold of its characters.
    static std::uint64_t seedFrom(std::string_view text);

    // ---- Pages ----
    std::vector<Item> items() const;
    std::string title() const;
    std::vector<std::string> menuTitles() const;
    // The rows the settings page shows on each of its tabs, so that its card can take the size of the
    // tallest and stay in place from tab to tab.
    std::vector<std::vector<Item>> settingsTabRows() const;
    std::optional<std::string> focusedTitle() const;
    std::optional<Hit::Rect> rowRect(std::string_view title) const;

    // ---- Choices and settings ----
    void choose(const Choice& choice, std::int64_t index);
    void update(const std::function<void(ShellSettings&)>& change);

    // ---- Keys and text fields ----
    // The caret of a text field: before which of its characters (counted as the player sees them) it
    // stands, and whether the whole text is selected. A field not edited since it took the focus has its
    // caret at the end.
    struct Caret {
        std::int64_t at = 0;
        bool all = false;
    };
    Caret caret(const Field& field, std::string_view text) const;
    // The longest text a field takes, in characters as the player sees them.
    static std::int64_t fieldLimit(const Field& field);
    // The text on the system's clipboard (the host's), for Ctrl+V in a text field; none without one.
    std::function<std::optional<std::string>()> clipboard;
    // Puts text into the focused text field at its caret (over its selection), as far as the field takes
    // its characters and has room; line breaks and tabs become spaces.
    void paste(std::string_view text);
    // Whether a held key's repeat acts: the editing keys (Backspace, Delete and the caret keys) of a
    // focused text field.
    bool repeats(const KeyDownEvent& down) const;
    void key(const GameKey& key, InputModifiers modifiers);
    bool edit(const Field& field, const GameKey& key, InputModifiers modifiers);
    // One character of typed text: added to the focused text field when it takes it; a shortcut's
    // character, a control character and the space (which comes as its key) add nothing.
    void type(const TextInputEvent& text);
    // Whether a menu is open with an enabled text field focused, so the host's text input is wanted.
    bool textFieldFocused() const;

    // ---- Co-op lobby and match ----
    // The notice of a lobby that failed, in the player's words.
    static std::string lobbyError(const std::exception& error);
    // The system's own text of a failure, for the log.
    static std::string systemText(const std::exception_ptr& error);
    // The port as typed: 1 to 65535 in decimal digits, an optional leading "+".
    static std::optional<std::uint16_t> portNumber(std::string_view text);
    void play(std::shared_ptr<HostJoin::Lockstep> lockstep);
    void relation(std::int64_t index, DiploStatus status);
    // Ends a running match (writing its shared save), drops the lobby, stops the interface's pictures
    // rendered ahead and waits up to `seconds` for the shell's threads; true when every one of them has
    // ended and been joined.
    bool shutDown(double seconds);
    // The longest pollMatch keeps running the match's world work within one frame.
    static constexpr double matchDrainSeconds = 0.001;
    // Waits `seconds` (the frame loop's pacing), running a running match's world work as it arrives, so
    // that the match's turns are not held to the frame rate. Without a match the wait is `sleep` (the
    // platform's precise sleep) when given, else a plain thread sleep.
    void idle(double seconds, const std::function<void(double)>& sleep = {});

    // Waits for a running autosave's write and logs its outcome (tests and the end of a run).
    void finishAutosave();
    // Keeps the match being left (by the menu's "Main Menu" or "Quit", or by closing the window) in the
    // autosave slot, where "Continue" finds it; a co-op match writes its shared save as it ends instead.
    // False, with a notice, when it could not be written: the next try to leave then leaves unsaved.
    bool keepMatchLeft();

  private:
    const std::vector<std::string>& lanAddresses() const { return lanAddresses_; }
    std::int64_t firstFocusable() const;
    // The row the focus starts on: the page's harmless choice where it has one ("Resume" on the pause
    // menu, "Back" on the relations page, the primary "Cancel" of a confirmation), else the first row
    // that takes the focus.
    std::int64_t startFocus() const;
    // Moves the focus to the page's primary row, when it has one.
    void focusPrimary();
    // The camera view stored with every save the shell writes.
    CameraView cameraView();
    void startMatch();

    struct Threads;
    struct AutosaveJob {
        std::atomic<bool> done{false};
        std::optional<std::string> failure; // written before `done`
    };

    // A fresh seed for the new-game page: 1 to 999999, from the system's random source.
    static std::string randomSeedText();
    void moveFocus(std::int64_t step);
    void activate(const Item& item, std::int64_t step);
    void startNewGame(const GameRules& rules, bool preplanned);
    void visitDemoSettlement();
    void returnToMainMenu();
    // "d MMM HH:mm" in the local time zone, English month names.
    static std::string dateLabel(double secondsSince2001);
    void applySettings();
    std::optional<HostJoin::ResumeOffer> resumeOffer() const;
    std::vector<Item> resumeItems(const HostJoin::ResumeOffer& offer) const;
    Item startItem(const NewGameSetup& setup) const;
    void startLobby();
    void pollLobby();
    void cancelLobby();
    static std::string seatName(const std::optional<std::string>& name);
    // Runs the match's world work as it comes until `until`, or until no more can come: the one place
    // the shell lets a co-op match's world change (from `pollMatch` and `idle`).
    void runMatchWork(std::chrono::steady_clock::time_point until);
    void pollMatch();
    std::optional<std::string> endMatch();
    void overlayChanged(const std::optional<Overlay>& old);
    void tickTimers(double dt);
    void autosave();
    // Fills a fresh autosave slot from the match just started (no autosave: none).
    void readyAutosave();
    void reportAutosave();
    void save(const std::function<SaveSlotInfo()>& body);
    void loadSlot(const SaveSlotInfo& slot);
    void logLine(const std::string& line) const;
    // Takes the preferences the player changed in the game into the settings, which are saved.
    void keepPreferences();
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
    void chooseNewGame(const Choice& choice, std::int64_t index);
    HostJoin::Network& net();
    std::string fieldText(const Field& field) const;
    // Writes a field's text back to where it lives (a realm name through the setup's slots setter).
    void setFieldText(const Field& field, std::string text);
    // Puts characters into a field at its caret, leaving a notice for those refused or past its length.
    void insert(const Field& field, std::u32string_view chars);
    // Shows a field's notice, or takes down the one a field left.
    void fieldNotice(std::optional<std::string> text);
    // Starts a thread the shell keeps until it ends.
    void spawn(std::function<void()> body);

    std::shared_ptr<GameSession> session_;
    ShellSettings settings_;
    std::filesystem::path savesDirectory_;
    std::vector<SaveSlotInfo> saves_;
    Screen screen_;
    std::optional<Overlay> overlay_;
    bool quitRequested_ = false;
    std::optional<double> pinnedDaytime_;
    std::int64_t settingsTab_ = 0;
    std::int64_t connection_ = 0;
    std::vector<std::string> lanAddresses_;
    std::optional<std::string> joinedName_;
    std::optional<HostJoin::Lobby> remoteLobby_;
    std::shared_ptr<LobbyAttempt> lobbyAttempt_;
    std::optional<ResumeSave> resumeSave_;
    std::optional<HostJoin::Lobby> sharedLobby_;
    std::optional<HostJoin::Lobby> ownLobby_;
    std::shared_ptr<WorldHop> hop_;
    std::shared_ptr<HostJoin::Lockstep> match_;    // the running co-op match, also held by the session
    std::shared_ptr<HostJoin::Listener> turnAway_; // the host's answer to guests who come during a match
    std::optional<std::string> ordersNote_;        // this player's orders a match ended without
    std::int64_t focus_ = 0;
    std::optional<std::string> notice_;
    // The caret of the field last edited, while it keeps the focus and its text (a text changed from
    // elsewhere, such as a new random seed, puts the caret at its end).
    struct FieldCaret {
        Field field;
        std::int64_t at = 0;
        bool all = false;
        std::string text;
    };
    std::optional<FieldCaret> caret_;
    std::optional<std::string> fieldNotice_; // the notice a field left, while it shows
    // One input event; `handle` around it drops the caret when the focus moves.
    void dispatch(const InputEvent& event);
    std::optional<std::int64_t> speedBeforeOverlay_;
    std::optional<Overlay> deleteReturn_;
    bool leaveUnsaved_ = false; // the match left could not be kept: the player chose to leave anyway
    double autosaveClock_ = 0;
    double hintClock_ = 0;
    std::int64_t hintIndex_ = 0;
    // Lives as long as the shell; the match's hooks hold it weakly to reach the shell.
    std::shared_ptr<AutosaveJob> autosaveJob_;
    std::shared_ptr<SaveLibrary::PreparedSlot> autosaveSlot_; // the last autosave's, kept for the next
    std::shared_ptr<GameShell*> self_;
    std::unique_ptr<Threads> threads_;
};

} // namespace om
