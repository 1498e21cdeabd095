// The match as the meetings of realms read it: seats, war, persons at play, fronts and tower holds.
#include "OstrelCore/Systems/Conflict/MatchLinks.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

namespace om::Frontier {
namespace {

std::string nameOf(const Simulation& sim, std::int64_t seat) {
    return sim.state.realm ? sim.state.realm->name : "Realm " + std::to_string(seat + 1);
}

// The world's own record against its rival k, read in place.
const FrontierState* worldRecord(const Simulation& world, std::size_t k) {
    if (k == 0) return world.state.frontier ? &*world.state.frontier : nullptr;
    const auto& list = world.state.frontiers;
    return list && k - 1 < list->size() ? &(*list)[k - 1] : nullptr;
}

// The outcomes of a seat's fronts against its foes: defeat when any is lost, victory when every one is won.
struct OutcomeTally {
    bool any = false;
    bool lost = false;
    bool allWon = true;

    void add(std::optional<FrontierOutcome> outcome) {
        any = true;
        if (outcome == FrontierOutcome::defeat) lost = true;
        if (outcome != FrontierOutcome::victory) allWon = false;
    }
    std::optional<FrontierOutcome> result() const {
        if (lost) return FrontierOutcome::defeat;
        if (any && allWon) return FrontierOutcome::victory;
        return std::nullopt;
    }
};

// The world's own match, read from its records in place.
std::optional<FrontierOutcome> worldOutcome(const Simulation& world) {
    OutcomeTally tally;
    for (std::size_t k = 0; k < world.rivals.size(); ++k) {
        if (!isAIPlayed(*world.rivals[k]) || world.areTeammates(0, static_cast<std::int64_t>(k) + 1))
            continue;
        const FrontierState* record = worldRecord(world, k);
        tally.add(record ? record->outcome : std::nullopt);
    }
    return tally.result();
}

} // namespace

std::vector<Simulation*> realmsBySeat(Simulation& world) {
    std::vector<Simulation*> realms{&world};
    for (const auto& rival : world.rivals)
        realms.push_back(rival.get());
    return realms;
}

bool isAIPlayed(const Simulation& sim) { return !sim.state.realm || sim.state.realm->isAI; }

bool isHumanSeat(const Simulation& sim) {
    return sim.seatNumber >= 1 && sim.state.realm && !sim.state.realm->isAI;
}

bool areHostile(const Simulation& world, std::int64_t a, std::int64_t b) {
    if (a == b || world.areTeammates(a, b)) return false;
    if (!world.state.diplomacy) return true;
    const auto& relations = world.state.diplomacy->relations;
    const auto found = relations.find(DiplomacyState::key(a, b));
    return found != relations.end() && found->second.status == DiploStatus::war;
}

bool soldierElevated(const Simulation& sim, const Worker& worker) {
    const std::optional<WallTile> wall = Walls::wall(sim, worker.pos.tile());
    return (wall && wall->built) || sim.towerAboard(worker) != nullptr;
}

std::int64_t holdKey(const Simulation& sim, std::int64_t targetSeat) {
    return sim.isWorld() ? targetSeat - 1 : targetSeat;
}

std::vector<std::int64_t> heldGarrison(const Simulation& sim, const TowerHold& hold) {
    std::vector<std::int64_t> crew;
    for (const std::int64_t id : sim.state.workers.liveIds()) {
        const Worker& w = *sim.state.workers.find(id);
        if (w.soldier && w.soldier->holds == hold) crew.push_back(id);
    }
    return crew;
}

std::string frontKey(std::int64_t seat, std::int64_t realm) {
    return std::to_string(seat) + ">" + std::to_string(realm);
}

std::optional<FrontierState> seatFront(Simulation& world, std::int64_t a, std::int64_t b) {
    const std::vector<Simulation*> realms = realmsBySeat(world);
    const auto count = static_cast<std::int64_t>(realms.size());
    if (a == b || a < 0 || b < 0 || a >= count || b >= count) return std::nullopt;
    if (a == 0) return world.frontierState(b - 1);
    const auto& fronts = world.state.seatFronts;
    const auto stored = [&]() -> const FrontierState* {
        if (!fronts) return nullptr;
        const auto found = fronts->find(frontKey(a, b));
        return found == fronts->end() ? nullptr : &found->second;
    };
    if (b == 0) {
        const std::optional<FrontierState> own = world.frontierState(a - 1);
        if (!own) return std::nullopt;
        FrontierState record = own->turnedRound(nameOf(world, 0));
        if (const FrontierState* news = stored()) record.notes = news->notes;
        return record;
    }
    if (const FrontierState* front = stored()) return *front;
    const Simulation& other = *realms[static_cast<std::size_t>(b)];
    FrontierState fresh(nameOf(other, b), other.state.realm && other.state.realm->difficulty
                                              ? *other.state.realm->difficulty
                                              : RivalDifficulty::steady);
    if (world.areTeammates(a, b)) fresh.metTick = 0;
    return fresh;
}

std::optional<FrontierOutcome> matchOutcome(Simulation& world, std::int64_t seat) {
    if (seat == 0) return worldOutcome(world);
    const std::vector<Simulation*> realms = realmsBySeat(world);
    OutcomeTally tally;
    for (std::size_t foe = 0; foe < realms.size(); ++foe) {
        const auto f = static_cast<std::int64_t>(foe);
        if (f == seat || !isAIPlayed(*realms[foe]) || world.areTeammates(seat, f)) continue;
        const std::optional<FrontierState> front = seatFront(world, seat, f);
        tally.add(front ? front->outcome : std::nullopt);
    }
    return tally.result();
}

void addNews(Simulation& world, const std::vector<FrontierNote>& news, std::int64_t seat,
             std::int64_t about) {
    const std::optional<FrontierState> front = seatFront(world, seat, about);
    if (seat == 0 || !front) return;
    if (!world.state.seatFronts) world.state.seatFronts.emplace();
    const std::string key = frontKey(seat, about);
    auto found = world.state.seatFronts->find(key);
    FrontierState record = found != world.state.seatFronts->end() ? found->second
                           : about == 0 ? FrontierState(front->rivalName, front->difficulty)
                                        : *front;
    for (const FrontierNote& note : news)
        record.note(note.tick, note.text, note.alarm);
    (*world.state.seatFronts)[key] = std::move(record);
}

} // namespace om::Frontier
