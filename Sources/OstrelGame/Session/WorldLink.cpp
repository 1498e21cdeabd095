// The session's hold on the match: stepping the local realm, running and sending the player's commands.
#include "OstrelGame/Session/WorldLink.hpp"

#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <utility>

namespace om {

WorldLink::WorldLink(std::shared_ptr<Simulation> realm) : realm_(std::move(realm)) {}

WorldLink::~WorldLink() = default;

void WorldLink::adopt(std::shared_ptr<Simulation> realm) { realm_ = std::move(realm); }

const Simulation& WorldLink::world() const { return lockstep_ ? std::as_const(*lockstep_).sim() : *realm_; }

void WorldLink::setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep) { lockstep_ = std::move(lockstep); }

std::int64_t WorldLink::seat() const { return lockstep_ ? lockstep_->seat() : 0; }

double WorldLink::step() {
    realm_->step();
    return realm_->lastTickDuration;
}

PlayerCommand::Outcome WorldLink::run(const PlayerCommand& command, std::int64_t seat) {
    Simulation* realm = realm_->seatRealm(seat);
    if (!realm) return PlayerCommand::Outcome("There is no such seat", false);
    return command.run(*realm, seat, *realm_);
}

std::optional<std::int64_t> WorldLink::send(const PlayerCommand& command) {
    return lockstep_->order(command.text());
}

void WorldLink::setDeveloperSeatTakeover(bool on) { realm_->developerSeatTakeover = on; }

} // namespace om
