// Checking the seats of a co-op match, naming its save and explaining its end.
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"

#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Core/Json/Json.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::HostJoin {

void checkSeats(const GameRules& rules) {
    if (rules.factions.size() < 2 || rules.factions[0].kind != FactionKind::human ||
        rules.factions[1].kind != FactionKind::human)
        throw Failure::badSeats();
    rules.validate();
}

bool canResume(Simulation& world) {
    const auto& match = world.state.sharedMatch;
    if (!match || match->hostSeat == match->joinSeat) return false;
    for (const std::int64_t seat : {match->hostSeat, match->joinSeat}) {
        const Simulation* realm = world.seatRealm(seat);
        if (!realm) return false;
        if (realm->state.realm && realm->state.realm->isAI) return false;
    }
    return true;
}

std::string matchSaveName(const GameRules& rules) {
    std::string text = "Shared match: ";
    for (std::size_t i = 0; i < rules.factions.size() && i < 2; ++i) {
        if (i == 1) text += " and ";
        text += rules.factions[i].name.value_or("A player");
    }
    return text;
}

std::string endNotice(const std::exception& error, const std::optional<std::string>& saved) {
    std::string text;
    const auto* failure = dynamic_cast<const Failure*>(&error);
    if (failure && failure->kind() == Failure::Kind::desync) {
        text = "The shared match stopped: the two worlds diverged at tick " +
               std::to_string(failure->number()) + ".";
    } else if (failure && failure->kind() == Failure::Kind::closed) {
        text = "The shared match ended: the other player left.";
    } else if (failure && failure->kind() == Failure::Kind::connectionLost) {
        text = "The shared match ended: the connection to the other player was lost.";
    } else if (failure && failure->kind() == Failure::Kind::timedOut) {
        text = "The shared match ended: no word from the other player for " +
               std::to_string(static_cast<std::int64_t>(peerTimeout)) + " s.";
    } else {
        std::string reason;
        if (failure)
            reason = failure->text();
        else if (const auto* decode = dynamic_cast<const json::DecodeError*>(&error))
            reason = "unreadable message: " + decode->message();
        else
            reason = error.what();
        text = "The shared match ended: the connection was lost (" + reason + ").";
    }
    if (saved) text += " Saved as \"" + *saved + "\": load it to host the match again.";
    return text;
}

} // namespace om::HostJoin
