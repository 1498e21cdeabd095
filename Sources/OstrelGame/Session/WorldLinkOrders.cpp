// The one door of the player's changes to a realm: `act` runs a command at once, or hands it to the co-op
// lockstep and finishes it when it comes back applied; the seat hand-over; the link's state and the
// players' names in a shared match.
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Session/WorldLink.hpp"

#include <string_view>

namespace om {

namespace {

// The text with every " — " (blank, em dash, blank) written " - ".
std::string plainDashes(std::string text) {
    static constexpr std::string_view dash = " \u2014 ";
    for (std::size_t at = text.find(dash); at != std::string::npos; at = text.find(dash, at + 3))
        text.replace(at, dash.size(), " - ");
    return text;
}

} // namespace

void WorldLink::act(const PlayerCommand& command, Completion then) {
    if (orderTap_) orderTap_(command);
    if (lockstep_) {
        const std::optional<std::int64_t> seq = send(command);
        if (!seq) {
            session_.flash("That order is too large to send - select fewer soldiers");
            return;
        }
        if (then) {
            // An order that never comes back must not hold its completion for ever: the oldest goes.
            if (pendingOrders_.size() >= maxPendingOrders) pendingOrders_.erase(pendingOrders_.begin());
            pendingOrders_[*seq] = std::move(then);
        }
        return;
    }
    finish(run(command, 0), then);
}

void WorldLink::finish(const PlayerCommand::Outcome& outcome, const Completion& then) {
    if (outcome.message) session_.flash(plainDashes(*outcome.message));
    if (then) then(outcome);
}

std::vector<std::int64_t> WorldLink::handableSeats() const {
    const std::vector<const Simulation*> realms = world().realmsBySeat();
    const auto count = static_cast<std::int64_t>(realms.size());
    if (count < 2) return {};
    if (lockstep_) return seat() < count ? std::vector<std::int64_t>{seat()} : std::vector<std::int64_t>{};
    std::vector<std::int64_t> seats;
    for (std::int64_t s = 0; s < count; ++s) {
        const auto& info = realms[static_cast<std::size_t>(s)]->state.realm;
        if (s == 0 || (info && !info->isAI)) seats.push_back(s);
    }
    return seats;
}

bool WorldLink::aiPlays(std::int64_t s) const {
    const std::vector<const Simulation*> realms = world().realmsBySeat();
    if (s < 0 || s >= static_cast<std::int64_t>(realms.size())) return false;
    return realms[static_cast<std::size_t>(s)]->state.aiPlays.value_or(false);
}

std::string WorldLink::aiPlaysLabel(std::int64_t s) const {
    if (lockstep_) return "AI plays my seat";
    const std::vector<const Simulation*> realms = world().realmsBySeat();
    if (s >= 0 && s < static_cast<std::int64_t>(realms.size()))
        if (const auto& info = realms[static_cast<std::size_t>(s)]->state.realm)
            return "AI plays " + info->name;
    if (s == 0) return "AI plays your seat";
    return "AI plays seat " + std::to_string(s + 1);
}

void WorldLink::setAIPlays(bool on, std::int64_t s) {
    if (lockstep_) {
        act(PlayerCommand(Orders::AiPlays{on}));
        return;
    }
    finish(run(PlayerCommand(Orders::AiPlays{on}), s), nullptr);
}

std::optional<std::string> WorldLink::linkStatus() const {
    const HostJoin::Lockstep* lockstep = lockstep_.get();
    if (!lockstep) return std::nullopt;
    std::string text = "Link";
    if (const auto trip = lockstep->roundTrip())
        text += " " + std::to_string(static_cast<std::int64_t>(*trip * 1000.0 + 0.5)) + " ms";
    const std::size_t waiting = lockstep->unperformed().size();
    if (waiting > 0)
        text += " \u00B7 " + std::to_string(waiting) + (waiting == 1 ? " order" : " orders") + " on the way";
    return text;
}

const std::string* WorldLink::playerNameOf(std::int64_t seat) const {
    const HostJoin::Lockstep* lockstep = lockstep_.get();
    if (!lockstep) return nullptr;
    const HostJoin::Hello& hello = lockstep->hello();
    const std::int64_t partner = lockstep->seat() == hello.hostSeat ? hello.joinSeat : hello.hostSeat;
    const std::optional<std::string>* name = seat == lockstep->seat() ? &lockstep->ownName
                                             : seat == partner        ? &lockstep->partnerName
                                                                      : nullptr;
    return name && *name ? &**name : nullptr;
}

std::string WorldLink::neighbourName(std::int64_t position) const {
    const std::int64_t seat = Simulation::neighbourSeat(position, this->seat());
    if (const std::string* player = playerNameOf(seat)) return *player;
    const Simulation* realm = world().seatRealm(seat);
    if (realm && realm->state.realm) return realm->state.realm->name;
    return "Neighbour " + std::to_string(position + 1);
}

void WorldLink::applied(std::int64_t seq, const PlayerCommand::Outcome& outcome) {
    Completion then;
    if (const auto found = pendingOrders_.find(seq); found != pendingOrders_.end()) {
        then = std::move(found->second);
        pendingOrders_.erase(found);
    }
    finish(outcome, then);
}

} // namespace om
