// The one door of the player's changes to a realm: `act` runs a command at once, or hands it to the co-op
// lockstep and finishes it when it comes back applied; the flashed status line; the seat hand-over.
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <string>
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

void GameSession::act(const PlayerCommand& command, Completion then) {
    if (orderTap) orderTap(command);
    if (link_.lockstep()) {
        const std::optional<std::int64_t> seq = link_.send(command);
        if (!seq) {
            flash("That order is too large to send - select fewer soldiers");
            return;
        }
        if (then) {
            // An order that never comes back must not hold its completion for ever: the oldest goes.
            if (pendingOrders_.size() >= maxPendingOrders) pendingOrders_.erase(pendingOrders_.begin());
            pendingOrders_[*seq] = std::move(then);
        }
        return;
    }
    finish(link_.run(command, 0), then);
}

void GameSession::finish(const PlayerCommand::Outcome& outcome, const Completion& then) {
    if (outcome.message) flash(plainDashes(*outcome.message));
    if (then) then(outcome);
}

void GameSession::logLine(const std::string& line) const {
    if (!log) return;
    // Names and notes may come from a peer: no control character reaches the console.
    std::string out;
    out.reserve(line.size());
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
    log(out);
}

void GameSession::flash(const std::string& text) {
    ui_.message = text;
    ui_.messageUntil = time_ + flashSeconds;
    logLine("message: " + text);
}

std::vector<std::int64_t> GameSession::handableSeats() const {
    const std::vector<const Simulation*> realms = world().realmsBySeat();
    const auto count = static_cast<std::int64_t>(realms.size());
    if (count < 2) return {};
    if (link_.lockstep())
        return seat() < count ? std::vector<std::int64_t>{seat()} : std::vector<std::int64_t>{};
    std::vector<std::int64_t> seats;
    for (std::int64_t s = 0; s < count; ++s) {
        const auto& info = realms[static_cast<std::size_t>(s)]->state.realm;
        if (s == 0 || (info && !info->isAI)) seats.push_back(s);
    }
    return seats;
}

bool GameSession::aiPlays(std::int64_t s) const {
    const std::vector<const Simulation*> realms = world().realmsBySeat();
    if (s < 0 || s >= static_cast<std::int64_t>(realms.size())) return false;
    return realms[static_cast<std::size_t>(s)]->state.aiPlays.value_or(false);
}

std::string GameSession::aiPlaysLabel(std::int64_t s) const {
    if (link_.lockstep()) return "AI plays my seat";
    const std::vector<const Simulation*> realms = world().realmsBySeat();
    if (s >= 0 && s < static_cast<std::int64_t>(realms.size()))
        if (const auto& info = realms[static_cast<std::size_t>(s)]->state.realm)
            return "AI plays " + info->name;
    if (s == 0) return "AI plays your seat";
    return "AI plays seat " + std::to_string(s + 1);
}

void GameSession::setAIPlays(bool on, std::int64_t s) {
    if (link_.lockstep()) {
        act(PlayerCommand(Orders::AiPlays{on}));
        return;
    }
    finish(link_.run(PlayerCommand(Orders::AiPlays{on}), s), nullptr);
}

void GameSession::setDeveloperSeatTakeover(bool on) { link_.setDeveloperSeatTakeover(on); }

} // namespace om
