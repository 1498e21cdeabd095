// WorldLink: the session's hold on the match, the local realm and, in a co-op match, the lockstep that
// drives it. The one place of the presentation that holds a realm it may change: it steps the realm and
// runs the player's commands on it, or sends them to the lockstep and finishes them when they come back
// applied; everything else reads the match through `const Simulation&`. It also answers who plays in a
// shared match: the seats, the neighbours, the players' names and the state of the link.
#pragma once

#include "OstrelCore/Commands/PlayerCommand.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

class GameSession;
class Simulation;

namespace HostJoin {
class Lockstep;
}

class WorldLink {
  public:
    using Completion = std::function<void(const PlayerCommand::Outcome&)>;
    static constexpr std::size_t maxPendingOrders = 256;

    WorldLink(GameSession& session, std::shared_ptr<Simulation> realm);
    WorldLink(const WorldLink&) = delete;
    WorldLink& operator=(const WorldLink&) = delete;
    ~WorldLink();

    // The local realm (in a match, this seat's realm).
    const Simulation& realm() const { return *realm_; }
    // A shared read-only hold on the local realm, for what outlives a frame (the camera's ground).
    std::shared_ptr<const Simulation> shared() const { return realm_; }
    // The match's whole world while a co-op match runs, else the local realm.
    const Simulation& world() const;
    std::int64_t seat() const;
    // The other realms shown to the player (a list kept by the link, valid until the next call).
    const std::vector<const Simulation*>& neighbours() const;

    // Runs the command at once, or in a match sends it as this seat's next order; the completion is run
    // with the outcome when it is applied.
    void act(const PlayerCommand& command, Completion then = nullptr);
    // The lockstep applied this seat's order of the sequence number.
    void applied(std::int64_t seq, const PlayerCommand::Outcome& outcome);
    // Sees every command handed to `act`, before it runs or is sent (tests and tools).
    void setOrderTap(std::function<void(const PlayerCommand&)> tap) { orderTap_ = std::move(tap); }
    std::size_t pendingOrderCount() const { return pendingOrders_.size(); }

    // ---- A shared match ----
    const HostJoin::Lockstep* lockstep() const { return lockstep_.get(); }
    // Every assignment drops the completions of orders still in flight.
    void setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep);
    // Seconds of the monotonic clock the lockstep stamps its steps with.
    static double uptime();
    // In a shared match: the link's round trip and this player's orders not carried out yet, for the top
    // bar ("Link 310 ms · 1 order on the way"); none outside a match.
    std::optional<std::string> linkStatus() const;
    // In a shared match: the name of the player of a seat (this player's own, or the partner's) as their
    // machine gave it; null otherwise, and the realm goes by the names the match holds.
    const std::string* playerNameOf(std::int64_t seat) const;
    // The name of the neighbour at a position of the relations list (the seats but this player's): its
    // player's in a shared match, else its realm's, else "Neighbour N".
    std::string neighbourName(std::int64_t position) const;

    // ---- Seats the AI may play ----
    std::vector<std::int64_t> handableSeats() const;
    bool aiPlays(std::int64_t seat) const;
    std::string aiPlaysLabel(std::int64_t seat) const;
    void setAIPlays(bool on, std::int64_t seat);
    // The developer switch that lets the AI play the human seats of a match kept on one machine.
    void setDeveloperSeatTakeover(bool on);

  private:
    // The session makes another world the local realm; its clock steps it.
    friend class GameSession;
    friend class SessionClock;

    void adopt(std::shared_ptr<Simulation> realm);
    // One tick of the local realm; the milliseconds it took. Outside a match only: in one the lockstep
    // steps the world.
    double step();
    // Runs the command at once for the seat of the local realm's match: outside a match only.
    PlayerCommand::Outcome run(const PlayerCommand& command, std::int64_t seat);
    // Hands the command to the lockstep as this seat's next order: its sequence number, or none when it
    // is too long to send.
    std::optional<std::int64_t> send(const PlayerCommand& command);
    void finish(const PlayerCommand::Outcome& outcome, const Completion& then);

    GameSession& session_;
    std::function<void(const PlayerCommand&)> orderTap_;
    std::shared_ptr<Simulation> realm_;
    std::shared_ptr<HostJoin::Lockstep> lockstep_;
    std::map<std::int64_t, Completion> pendingOrders_;
    mutable std::vector<const Simulation*> neighbours_;
};

} // namespace om
