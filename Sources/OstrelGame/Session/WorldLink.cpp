// The session's hold on the match: stepping the local realm, running and sending the player's commands,
// the lockstep of a shared match and the neighbours it shows.
#include "OstrelGame/Session/WorldLink.hpp"

#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <utility>

namespace om {

WorldLink::WorldLink(GameSession& session, std::shared_ptr<Simulation> realm)
    : session_(session), realm_(std::move(realm)) {}

WorldLink::~WorldLink() = default;

void WorldLink::adopt(std::shared_ptr<Simulation> realm) { realm_ = std::move(realm); }

const Simulation& WorldLink::world() const { return lockstep_ ? std::as_const(*lockstep_).sim() : *realm_; }

void WorldLink::setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep) {
    lockstep_ = std::move(lockstep);
    pendingOrders_.clear();
}

double WorldLink::uptime() { return HostJoin::monotonicNow(); }

std::int64_t WorldLink::seat() const { return lockstep_ ? lockstep_->seat() : 0; }

const std::vector<const Simulation*>& WorldLink::neighbours() const {
    neighbours_.clear();
    const auto ownRivals = [&] {
        for (const auto& r : realm().rivals)
            neighbours_.push_back(r.get());
    };
    const HostJoin::Lockstep* lockstep = lockstep_.get();
    if (!lockstep) {
        ownRivals();
        return neighbours_;
    }
    const Simulation& matchWorld = lockstep->sim();
    const Simulation* mine = &lockstep->realm();
    if (mine == &matchWorld) {
        ownRivals();
        return neighbours_;
    }
    neighbours_.push_back(&matchWorld);
    for (const auto& r : matchWorld.rivals)
        if (r.get() != mine) neighbours_.push_back(r.get());
    return neighbours_;
}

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
