// WorldLink: the session's hold on the match, the local realm and, in a co-op match, the lockstep that
// drives it. The one place of the presentation that holds a realm it may change: it steps the realm and
// runs the player's commands on it; everything else reads the match through `const Simulation&`.
#pragma once

#include "OstrelCore/Commands/PlayerCommand.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace om {

class Simulation;

namespace HostJoin {
class Lockstep;
}

class WorldLink {
  public:
    explicit WorldLink(std::shared_ptr<Simulation> realm);
    WorldLink(const WorldLink&) = delete;
    WorldLink& operator=(const WorldLink&) = delete;
    ~WorldLink();

    // The local realm (in a match, this seat's realm).
    const Simulation& realm() const { return *realm_; }
    // A shared read-only hold on the local realm, for what outlives a frame (the camera's ground).
    std::shared_ptr<const Simulation> shared() const { return realm_; }
    // Makes another world the local realm.
    void adopt(std::shared_ptr<Simulation> realm);

    // The match's whole world while a co-op match runs, else the local realm.
    const Simulation& world() const;
    const HostJoin::Lockstep* lockstep() const { return lockstep_.get(); }
    void setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep);
    std::int64_t seat() const;

    // One tick of the local realm; the milliseconds it took. Outside a match only: in one the lockstep
    // steps the world.
    double step();
    // Runs the command at once for the seat of the local realm's match: outside a match only.
    PlayerCommand::Outcome run(const PlayerCommand& command, std::int64_t seat);
    // Hands the command to the lockstep as this seat's next order: its sequence number, or none when it
    // is too long to send.
    std::optional<std::int64_t> send(const PlayerCommand& command);
    // The developer switch that lets the AI play the human seats of a match kept on one machine.
    void setDeveloperSeatTakeover(bool on);

  private:
    std::shared_ptr<Simulation> realm_;
    std::shared_ptr<HostJoin::Lockstep> lockstep_;
};

} // namespace om
