// GameShell: the application shell around the one game session: the main menu and the overlay pages,
// input dispatch and focus, the menu actions and the game's lifecycle, and the hints. Its parts keep their
// own state: the pages' rows (`pages`), the text fields (`fields`), the co-op lobby and match on their
// background threads (`coop`), the save files and the autosave (`saving`), the settings and the options
// picked (`choices`), and the New Settlement page's form (`newGame`).
#pragma once

#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/NewGameSetup.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/NewGameForm.hpp"
#include "OstrelGame/Shell/SaveLibrary.hpp"
#include "OstrelGame/Shell/ShellChoices.hpp"
#include "OstrelGame/Shell/ShellCoop.hpp"
#include "OstrelGame/Shell/ShellFields.hpp"
#include "OstrelGame/Shell/ShellItems.hpp"
#include "OstrelGame/Shell/ShellPages.hpp"
#include "OstrelGame/Shell/ShellSaves.hpp"
#include "OstrelGame/Shell/ShellSettings.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"
#include "OstrelGame/UI/Menu/MenuPainter.hpp"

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
struct MenuFrame;

// The twelve hints shown in turn during play.
const std::vector<std::string>& playTips();

class GameShell : public ShellNames {
  public:
    using FullScreenHook = ShellChoices::FullScreenHook;

    // The name an empty name field shows greyed, under which a new game is then founded.
    static constexpr std::string_view unnamedPlayer = "You";
    // What an empty seed field shows greyed: founding draws a fresh seed.
    static constexpr std::string_view emptySeed = "Random";
    // The rows of a menu page one notch of the mouse wheel scrolls.
    static constexpr std::int64_t rowsPerNotch = 2;

    GameShell(std::shared_ptr<GameSession> session, ShellSettings settings,
              std::filesystem::path savesDirectory, Screen screen);
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // ---- Parts ----
    ShellPages& pages() { return pages_; }
    const ShellPages& pages() const { return pages_; }
    ShellFields& fields() { return fields_; }
    const ShellFields& fields() const { return fields_; }
    ShellCoop& coop() { return coop_; }
    const ShellCoop& coop() const { return coop_; }
    ShellSaves& saving() { return saving_; }
    const ShellSaves& saving() const { return saving_; }
    ShellChoices& choices() { return choices_; }
    const ShellChoices& choices() const { return choices_; }
    NewGameForm& newGame() { return newGame_; }
    const NewGameForm& newGame() const { return newGame_; }

    // ---- Readable state ----
    GameSession& session() { return *session_; }
    Screen screen() const { return screen_; }
    bool quitRequested() const { return quitRequested_; }
    std::int64_t focus() const { return focus_; }
    const std::optional<std::string>& notice() const { return notice_; }
    const std::optional<Overlay>& overlay() const { return overlay_; }
    bool menuOpen() const { return screen_ == Screen::mainMenu || overlay_.has_value(); }

    // ---- Settable state ----
    // Where the shell's log lines go, and what hears of each started match (by its kind).
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    void setOnStart(std::function<void(const std::string&)> onStart) { onStart_ = std::move(onStart); }

    // The painter's: first row shown, and the hit areas of the last painted menu frame.
    // Where the open card stood in the last frame (its top, the canvas height it was painted on, and the
    // top of each row drawn, by title), so that rows that change while the card is open move neither the
    // card nor the row just chosen from under the pointer. Forgotten when the card changes.
    struct CardPlace {
        int top = 0;
        int canvasHeight = 0;
        std::vector<std::pair<std::string, int>> rowTops;
    };
    struct MenuPaintState {
        std::int64_t scrollOffset = 0;
        // The mouse wheel scrolls a page that does not fit: the whole rows it asked for since the last frame
        // (positive downwards), and whether it placed the page, which then stays where the wheel put it
        // instead of following the focus until a key or a click moves the focus.
        std::int64_t wheelRows = 0;
        bool wheelScrolled = false;
        std::vector<Hit> hits;
        std::optional<CardPlace> cardPlace;
        // The pointer over an open menu, the whole text of the cut label under it and the tooltip's wait.
        std::optional<Float2> pointer;
        UICutText cutText;
        std::optional<InterfaceState::Tooltip> tooltip;
    };
    const MenuPaintState& menuPaint() const { return menu_; }

    void setOverlay(std::optional<Overlay> overlay);

    // ---- Input, step and paint ----
    void handle(const InputEvent& event);
    float advance(double dt);
    // Builds the frame's interface (the game's HUD while playing, the open menu over it) into the list,
    // emptied for a frame of that size; the shown texts go to `into`. Done before the frame is rendered.
    void paintInterface(UIPaintList& list, int width, int height, HUDPainter::Result& into);
    // Paints the frame's interface onto the canvas by way of a kept draw list.
    HUDPainter::Result paint(Canvas& canvas);
    void back();

    // ---- Actions and lifecycle ----
    void perform(const Action& action);
    void begin(std::shared_ptr<Simulation> world, const std::string& kind, std::optional<std::string> message,
               std::optional<float> zoom, std::optional<CameraView> view);

  private:
    friend class ShellPages;
    friend class ShellFields;
    friend class ShellCoop;
    friend class ShellSaves;
    friend class ShellChoices;
    // The menu painter keeps its scroll, hit areas, card place and tooltip here between frames.
    friend HUDPainter::Result MenuPainter::paint(GameShell& shell, Canvas& canvas);
    friend struct MenuFrame;

    // The row and part of the last painted menu frame at the point.
    std::optional<std::pair<std::int64_t, HitPart>> hit(Float2 point) const {
        return Hit::find(menu_.hits, point);
    }
    std::int64_t firstFocusable() const;
    // The row the focus starts on: the page's harmless choice where it has one ("Resume" on the pause
    // menu, "Back" on the relations page, the primary "Cancel" of a confirmation), else the first row
    // that takes the focus.
    std::int64_t startFocus() const;
    // Moves the focus to the page's primary row, when it has one.
    void focusPrimary();

    struct Threads;

    void moveFocus(std::int64_t step);
    void activate(const Item& item, std::int64_t step);
    void startNewGame(const GameRules& rules, bool preplanned);
    void visitDemoSettlement();
    void returnToMainMenu();
    void overlayChanged(const std::optional<Overlay>& old);
    void tickTimers(double dt);
    void logLine(const std::string& line) const;
    // Starts a thread the shell keeps until it ends.
    void spawn(std::function<void()> body);
    // One input event; `handle` around it drops the caret when the focus moves.
    void dispatch(const InputEvent& event);
    // A key pressed over the menu or the game.
    void key(const GameKey& key, InputModifiers modifiers);

    std::shared_ptr<GameSession> session_;
    std::function<void(const std::string&)> log_;
    std::function<void(const std::string&)> onStart_;
    NewGameForm newGame_;
    MenuPaintState menu_;
    Screen screen_;
    std::optional<Overlay> overlay_;
    bool quitRequested_ = false;
    std::int64_t focus_ = 0;
    float wheelNotches_ = 0; // the wheel's turn not yet scrolled as whole rows, positive downwards
    std::optional<std::string> notice_;
    std::optional<std::int64_t> speedBeforeOverlay_;
    std::optional<Overlay> deleteReturn_;
    double hintClock_ = 0;
    std::int64_t hintIndex_ = 0;
    std::shared_ptr<GameShell*> self_;
    std::unique_ptr<Threads> threads_;
    // The parts, made after the state above that they read.
    ShellPages pages_;
    ShellFields fields_;
    ShellCoop coop_;
    ShellSaves saving_;
    ShellChoices choices_;
};

} // namespace om
