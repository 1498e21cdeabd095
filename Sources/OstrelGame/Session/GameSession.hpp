// GameSession: one running game as the player drives it. The host makes one at start-up and the shell
// keeps it for the whole run; a new game, a loaded save or a co-op match is brought in with `start`.
// Main thread only.
//
// It is made of parts that each keep their own state, reached through accessors: the world link (the
// realm, the co-op lockstep, the player's orders on their way), the clock (time, speed, stepping), the
// view (camera, scene, picking), the tools (the pointer tool, the selection and what is being drawn),
// the input (pointer, wheel and keys), the squad orders, the panels' orders, the reports and news the
// cards show, the minimap and the quick save; and the interface's state the HUD reads and writes.
#pragma once

#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/World/WorldGenerator/MapSize.hpp"
#include "OstrelGame/Session/InputTools.hpp"
#include "OstrelGame/Session/InterfaceState.hpp"
#include "OstrelGame/Session/PanelOrders.hpp"
#include "OstrelGame/Session/PlayerInput.hpp"
#include "OstrelGame/Session/QuickSave.hpp"
#include "OstrelGame/Session/SessionClock.hpp"
#include "OstrelGame/Session/SessionMinimap.hpp"
#include "OstrelGame/Session/SessionReports.hpp"
#include "OstrelGame/Session/SessionView.hpp"
#include "OstrelGame/Session/SquadOrders.hpp"
#include "OstrelGame/Session/WorldLink.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace om {

struct GameRules;
class Simulation;

class GameSession {
  public:
    using HUDButton = om::HUDButton;
    using Completion = WorldLink::Completion;

    // A world and its opening message, made without a session.
    struct NewGame {
        std::shared_ptr<Simulation> sim;
        std::string message;
    };

    static constexpr double flashSeconds = 3.2;
    static constexpr std::size_t frameWindow = 60;

    // ---- Making a session ----

    // Around a world that already exists (the menu backdrop, the presentation settlement).
    explicit GameSession(std::shared_ptr<Simulation> simulation);
    // A new game from the new-game rules; rethrows the rules' and the world's errors, flashing nothing.
    GameSession(const GameRules& rules, bool preplanned);
    // A new game of one realm, or two with a rival of the given difficulty.
    GameSession(std::uint64_t seed, MapSize size, std::optional<RivalDifficulty> rival, bool preplanned);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    static NewGame newGame(const GameRules& rules, bool preplanned);
    static NewGame newGame(std::uint64_t seed, MapSize size, std::optional<RivalDifficulty> rival,
                           bool preplanned);

    // Makes the world the session's at the speed, with its opening message or none: the panels close,
    // the tallies start again.
    void start(std::shared_ptr<Simulation> simulation, std::int64_t speed,
               std::optional<std::string> message);
    // Back to a neutral state when the shell returns to its main menu.
    void resetInteraction();

    // ---- The match, read only, and the one door that changes it ----

    // The local realm: the session's stepping and commands are the only ways to change it.
    const Simulation& realm() const { return link_.realm(); }
    // The match's whole world while a co-op match runs, else the own realm.
    const Simulation& world() const { return link_.world(); }
    std::int64_t seat() const { return link_.seat(); }
    void act(const PlayerCommand& command, Completion then = nullptr) { link_.act(command, std::move(then)); }
    // Shows the text in the status line for a few seconds, and logs it.
    void flash(const std::string& text);
    // Hands the line to the log sink, if any, with its control characters left out.
    void logLine(const std::string& line) const;

    // ---- Parts ----

    WorldLink& link() { return link_; }
    const WorldLink& link() const { return link_; }
    SessionClock& clock() { return clock_; }
    const SessionClock& clock() const { return clock_; }
    SessionView& view() { return view_; }
    const SessionView& view() const { return view_; }
    InputTools& tools() { return tools_; }
    const InputTools& tools() const { return tools_; }
    PlayerInput& input() { return input_; }
    const PlayerInput& input() const { return input_; }
    SquadOrders& squads() { return squads_; }
    PanelOrders& orders() { return orders_; }
    SessionReports& reports() { return reports_; }
    SessionMinimap& minimap() { return minimap_; }
    QuickSave& saves() { return saves_; }
    // The interface's state: open panels, cards, scrolls, the toast, the reports and the last frame's hits.
    InterfaceState& ui() { return ui_; }
    const InterfaceState& ui() const { return ui_; }

    // ---- Hooks the host sets ----

    // Where the session's log lines go; without one nothing is logged.
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    bool logging() const { return static_cast<bool>(log_); }

  private:
    // A quick load takes the loaded world.
    friend class QuickSave;

    explicit GameSession(NewGame game);
    static NewGame openGame(std::shared_ptr<Simulation> sim, std::uint64_t seed, bool preplanned);
    // Makes another world the session's: selection, squad, drawing, reports of news and the tool reset,
    // the camera fitted and centred on the hall; speed, panels, messages and the lockstep stay.
    void adopt(std::shared_ptr<Simulation> simulation);

    std::function<void(const std::string&)> log_;
    // The parts reach one another through the session: the link first, which the others read.
    WorldLink link_;
    InterfaceState ui_;
    SessionClock clock_;
    SessionView view_;
    InputTools tools_;
    PlayerInput input_;
    SquadOrders squads_;
    PanelOrders orders_;
    SessionReports reports_;
    SessionMinimap minimap_;
    QuickSave saves_;
};

} // namespace om
