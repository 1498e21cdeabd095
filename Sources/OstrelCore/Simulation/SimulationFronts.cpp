// The fronts between seats: reading and writing any seat's front, the outcome of the match for a seat,
// and the numbers tower holds give the realms they point into.
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Simulation/MatchOver.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <utility>

namespace om {
namespace {

// The outcomes of a seat's fronts taken together: defeat when any is a defeat, victory when every one
// is a victory, else none; none when there is no front.
class Combined {
  public:
    void add(std::optional<FrontierOutcome> outcome) {
        any_ = true;
        if (outcome == FrontierOutcome::defeat) defeat_ = true;
        if (outcome != FrontierOutcome::victory) allWon_ = false;
    }
    std::optional<FrontierOutcome> result() const {
        if (!any_) return std::nullopt;
        if (defeat_) return FrontierOutcome::defeat;
        return allWon_ ? std::optional<FrontierOutcome>(FrontierOutcome::victory) : std::nullopt;
    }

  private:
    bool any_ = false;
    bool defeat_ = false;
    bool allWon_ = true;
};

} // namespace

std::string Simulation::frontKey(std::int64_t a, std::int64_t b) {
    return std::to_string(a) + ">" + std::to_string(b);
}

const FrontierState* Simulation::keptFrontier(std::int64_t a, std::int64_t b) const {
    const Simulation& w = worldSim();
    const auto count = static_cast<std::int64_t>(w.rivals.size()) + 1;
    if (a == b || a < 0 || b < 0 || a >= count || b >= count) return nullptr;
    if (a == 0) return w.frontierRecord(b - 1);
    if (b == 0 || !w.state.seatFronts) return nullptr;
    const auto entry = w.state.seatFronts->find(frontKey(a, b));
    return entry != w.state.seatFronts->end() ? &entry->second : nullptr;
}

std::optional<FrontierState> Simulation::frontier(std::int64_t a, std::int64_t b) const {
    const Simulation& w = worldSim();
    const auto count = static_cast<std::int64_t>(w.rivals.size()) + 1;
    if (a == b || a < 0 || b < 0 || a >= count || b >= count) return std::nullopt;
    if (const FrontierState* kept = keptFrontier(a, b)) return *kept;
    if (a == 0) return std::nullopt;
    if (b == 0) {
        const std::optional<FrontierState> ours = w.frontierState(a - 1);
        if (!ours) return std::nullopt;
        FrontierState theirs = ours->turnedRound(w.state.realm ? w.state.realm->name : "Realm 1");
        if (w.state.seatFronts) {
            const auto entry = w.state.seatFronts->find(frontKey(a, 0));
            if (entry != w.state.seatFronts->end()) theirs.notes = entry->second.notes;
        }
        return theirs;
    }
    FrontierState fresh = w.freshFront(b);
    if (w.areTeammates(a, b)) fresh.metTick = 0;
    return fresh;
}

bool Simulation::updateFront(std::int64_t a, std::int64_t b,
                             const std::function<void(FrontierState&)>& body) {
    Simulation& w = worldSim();
    if (a == 0) {
        if (b < 1) return false;
        std::optional<FrontierState> record = w.frontierState(b - 1);
        if (!record) return false;
        body(*record);
        w.setFrontierState(b - 1, std::move(*record));
        return true;
    }
    std::optional<FrontierState> front = frontier(a, b);
    if (!front) return false;
    auto& fronts = w.state.seatFronts;
    FrontierState record;
    if (b == 0) {
        const FrontierState* stored = nullptr;
        if (fronts) {
            const auto entry = fronts->find(frontKey(a, 0));
            if (entry != fronts->end()) stored = &entry->second;
        }
        record = stored ? *stored : FrontierState(front->rivalName, front->difficulty);
    } else {
        record = std::move(*front);
    }
    body(record);
    if (!fronts) fronts.emplace();
    (*fronts)[frontKey(a, b)] = std::move(record);
    return true;
}

void Simulation::addNews(const std::vector<FrontierNote>& news, std::int64_t seat, std::int64_t about) {
    updateFront(seat, about, [&](FrontierState& front) {
        for (const FrontierNote& line : news)
            front.note(line.tick, line.text, line.alarm);
    });
}

std::optional<FrontierOutcome> Simulation::matchOutcome() const {
    Combined outcomes;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const auto seat = static_cast<std::int64_t>(i) + 1;
        if (!Frontier::isAIPlayed(*rivals[i]) || areTeammates(0, seat)) continue;
        const FrontierState* record = frontierRecord(static_cast<std::int64_t>(i));
        outcomes.add(record ? record->outcome : std::nullopt);
    }
    return outcomes.result();
}

std::optional<FrontierOutcome> Simulation::matchOutcome(std::int64_t seat) const {
    const Simulation& w = worldSim();
    if (seat == 0) return w.matchOutcome();
    Combined outcomes;
    for (std::size_t i = 0; i <= w.rivals.size(); ++i) {
        const auto foe = static_cast<std::int64_t>(i);
        const Simulation& realm = i == 0 ? w : *w.rivals[i - 1];
        if (foe == seat || !Frontier::isAIPlayed(realm) || w.areTeammates(seat, foe)) continue;
        const std::optional<FrontierState> front = frontier(seat, foe);
        outcomes.add(front ? front->outcome : std::nullopt);
    }
    return outcomes.result();
}

bool matchOverWith(const Simulation& sim, std::int64_t seat, std::int64_t enemy) {
    if (const std::optional<FrontierState> front = sim.frontier(enemy, seat); front && front->outcome)
        return true;
    return sim.matchOutcome(enemy).has_value();
}

std::int64_t Simulation::holdKey(std::int64_t targetSeat) const {
    return isWorld() ? targetSeat - 1 : targetSeat;
}

const Simulation* Simulation::holdTarget(const TowerHold& hold) const {
    if (isWorld()) {
        if (hold.realm < 0 || hold.realm >= static_cast<std::int64_t>(rivals.size())) return nullptr;
        return rivals[static_cast<std::size_t>(hold.realm)].get();
    }
    return worldSim().seatRealm(hold.realm);
}

Simulation* Simulation::holdTarget(const TowerHold& hold) {
    return const_cast<Simulation*>(std::as_const(*this).holdTarget(hold));
}

} // namespace om
