// ShellSession: what the application shell and the program's frame loop use of the one running game
// session: its realm and match, its camera, scene and interface state, stepping, input, frames, and the
// co-op hooks. The shell holds the session for the whole run and swaps the world inside it.
//
// Not built yet: the game session itself. It meets this contract; until it exists the program runs on
// StandInSession.
#pragma once

#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelGame/UI/HUDPainter.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace om {

class Simulation;
class RealmScene;
struct GameCamera;

namespace HostJoin {
class Lockstep;
}

class ShellSession {
  public:
    struct Counters {
        std::int64_t buildingsPlaced = 0;
        std::int64_t roadsBuilt = 0;
        std::int64_t selections = 0;
        std::int64_t demolished = 0;
    };

    virtual ~ShellSession() = default;

    // The session's own realm; the whole world of a co-op match (else the realm); the seat (0 outside
    // a match).
    virtual Simulation& sim() = 0;
    virtual Simulation& world() = 0;
    virtual std::int64_t seat() const = 0;

    virtual GameCamera& camera() = 0;
    virtual RealmScene& scene() = 0;
    // The interface state: its switches (hints, key tips, building names, standing), the hint and message
    // lines, the speed and clock, the settings request and the hit lists of the last painted frame.
    virtual HUDSession& hud() = 0;

    // Adopts the realm, closes the panels, clears the quit request, flashes the message (or clears the
    // message line) and sets the speed. The realm may be owned elsewhere (a match's lockstep).
    virtual void start(std::shared_ptr<Simulation> realm, std::int64_t speed,
                       std::optional<std::string> message) = 0;
    // Opens a new game in a new realm of that seed: with `preplanned` the first sites are staked out.
    // The opening message.
    virtual std::optional<std::string> openNewGame(Simulation& realm, std::uint64_t seed,
                                                   bool preplanned) = 0;
    // Steps the realm by the frame time (clamped to 0.1 s) at the session's speed; the interpolation
    // fraction.
    virtual float advance(double dt) = 0;
    // The render frame of the current state at that drawable size; throws the scene's error.
    virtual const RenderFrame& frame(std::int64_t width, std::int64_t height, float alpha) = 0;
    // One input event while the game is played.
    virtual void handle(const InputEvent& event) = 0;
    // 0 paused, 1, 2 or 4; in a co-op match sent as an order.
    virtual void setSpeed(std::int64_t speed) = 0;
    // Select tool, no selection, panels closed, then focus lost.
    virtual void resetInteraction() = 0;
    // Shows the text as the message line for 3.2 s of session time.
    virtual void flash(const std::string& text) = 0;
    // Paints the in-game interface and records its hit lists.
    virtual HUDPainter::Result paintHUD(Canvas& canvas) = 0;

    // The running co-op match; setting it empties the table of continuations waiting for orders.
    virtual const std::shared_ptr<HostJoin::Lockstep>& lockstep() const = 0;
    virtual void setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep) = 0;
    // Runs the command at once outside a match; inside one queues it as this seat's order and keeps the
    // continuation for its outcome.
    virtual void act(const PlayerCommand& command,
                     std::function<void(const PlayerCommand::Outcome&)> then) = 0;
    // The outcome of this seat's order `seq`, played.
    virtual void applied(std::int64_t seq, const PlayerCommand::Outcome& outcome) = 0;
    // Shows the match's shared pace as the speed without sending anything.
    virtual void mirrorPace(std::int64_t pace) = 0;

    std::int64_t speed() { return hud().speed; }
    std::optional<std::string> message() { return hud().message; }
    double time() { return hud().time; }

    bool invertZoom = false;
    bool seenRotateTip = false;    // set the first time the rotate tip is shown
    bool quitRequested = false;    // the player cancelled with nothing left to cancel
    std::filesystem::path saveURL; // the quick-save file
    std::function<void(const std::string&)> log;
    Counters counters;
};

} // namespace om
