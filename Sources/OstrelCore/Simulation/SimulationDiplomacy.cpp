// Relations between the seats of a match: peace, war and treaties, the one way to change them, and the
// news each change writes into the fronts of the realms involved.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {
namespace {

std::string withName(const std::string& text, const std::string& name) {
    std::string out;
    out.reserve(text.size() + name.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "%@") == 0) {
            out += name;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::optional<DiploRelation> Simulation::diploRelation(std::int64_t a, std::int64_t b) const {
    if (!state.diplomacy) return std::nullopt;
    const auto found = state.diplomacy->relations.find(DiplomacyState::key(a, b));
    if (found != state.diplomacy->relations.end()) return found->second;
    return DiploRelation{DiploStatus::peace, 0, std::nullopt};
}

DiploStatus Simulation::relation(std::int64_t a, std::int64_t b) const {
    if (a == b || areTeammates(a, b)) return DiploStatus::peace;
    if (!state.diplomacy) return DiploStatus::war;
    return diploRelation(a, b)->status;
}

bool Simulation::areHostile(std::int64_t a, std::int64_t b) const {
    return relation(a, b) == DiploStatus::war;
}

bool Simulation::canTrade(std::int64_t a, std::int64_t b) const {
    return !state.diplomacy || !areHostile(a, b);
}

std::optional<std::string> Simulation::setRelation(std::int64_t a, std::int64_t b, DiploStatus status,
                                                   std::optional<std::int64_t> ttlTicks) {
    if (!state.diplomacy) return "Relations between realms are off in this game";
    const auto last = static_cast<std::int64_t>(rivals.size());
    if (a == b || a < 0 || b < 0 || a > last || b > last) return "There is no such pair of realms";
    if (areTeammates(a, b)) {
        const Simulation* other = seatRealm(b);
        return (other->state.realm ? other->state.realm->name : "They") + " are on your team";
    }
    std::optional<std::int64_t> limit;
    if (status == DiploStatus::treaty) limit = ttlTicks.value_or(DiplomacyState::treatyTicks);
    if (status == DiploStatus::war) limit = ttlTicks;
    if (limit && *limit < 1) return "A pact needs some time to run";
    const std::int64_t now = state.tick;
    state.diplomacy->relations[DiplomacyState::key(a, b)] =
        DiploRelation{status, now, limit ? std::optional<std::int64_t>(now + *limit) : std::nullopt};
    switch (status) {
    case DiploStatus::peace:
        noteRelation(a, b, "Peace with %@ — soldiers keep to their own land", false);
        break;
    case DiploStatus::war:
        noteRelation(a, b, "War with %@ — their soldiers may cross the border", true);
        break;
    case DiploStatus::treaty:
        noteRelation(a, b, "A treaty is signed with %@ — no raids while it lasts", false);
        break;
    }
    return std::nullopt;
}

std::optional<std::string> Simulation::declareWar(std::int64_t a, std::int64_t b) {
    return setRelation(a, b, DiploStatus::war, std::nullopt);
}

std::optional<std::string> Simulation::makePeace(std::int64_t a, std::int64_t b) {
    return setRelation(a, b, DiploStatus::peace, std::nullopt);
}

std::optional<std::string> Simulation::signTreaty(std::int64_t a, std::int64_t b,
                                                  std::optional<std::int64_t> ttl) {
    return setRelation(a, b, DiploStatus::treaty, ttl);
}

void Simulation::noteRelation(std::int64_t a, std::int64_t b, const std::string& text, bool alarm) {
    const std::int64_t now = state.tick;
    const auto write = [&](std::int64_t seat, std::int64_t about) {
        updateFront(seat, about,
                    [&](FrontierState& front) { front.note(now, withName(text, front.rivalName), alarm); });
    };
    const auto human = [&](std::int64_t seat) {
        const Simulation* realm = worldSim().seatRealm(seat);
        return realm && realm->isHumanSeat();
    };
    if (std::min(a, b) == 0) {
        const std::int64_t other = std::max(a, b);
        write(0, other);
        if (human(other)) write(other, 0);
        return;
    }
    if (human(a)) write(a, b);
    if (human(b)) write(b, a);
}

std::optional<std::string> Simulation::peacefulRealm(Tile at) const {
    const Simulation* holder = realmHolding(at);
    if (!holder) return std::nullopt;
    const std::vector<const Simulation*> realms = realmsBySeat();
    std::optional<std::int64_t> seat;
    for (std::size_t i = 0; i < realms.size(); ++i)
        if (realms[i] == holder) seat = static_cast<std::int64_t>(i);
    if (!seat || worldSim().areHostile(seatNumber, *seat)) return std::nullopt;
    return holder->state.realm ? holder->state.realm->name : "them";
}

} // namespace om
