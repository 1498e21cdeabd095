// The seats of a match: the world realm, the realm of a seat and its co-op orders, sides, teammates and
// neighbours, whom an AI realm faces, and the world's records of its rivals.
#include "OstrelCore/Simulation/MatchOver.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace om {
namespace {

std::optional<Tile> hallTile(const Simulation& realm) {
    if (const Building* hall = realm.state.buildings.find(realm.state.hall)) return hall->tile;
    return std::nullopt;
}

// The realm among the world's realms taken by `pick` whose hall lies nearest to `home`, a tie going to
// the lower seat; the realms are looked at in place, in seat order.
template <class Pick>
Simulation* nearest(Simulation& world, std::optional<Tile> home, const Pick& pick) {
    const auto distance = [&](const Simulation* realm) {
        const std::optional<Tile> hall = hallTile(*realm);
        if (!home || !hall) return std::numeric_limits<std::int64_t>::max();
        const std::int64_t d = home->hexDistance(*hall);
        return d * d;
    };
    Simulation* best = nullptr;
    std::int64_t bestDistance = 0;
    const auto consider = [&](Simulation* realm) {
        if (!pick(realm)) return;
        const std::int64_t d = distance(realm);
        if (!best || d < bestDistance || (d == bestDistance && realm->seatNumber < best->seatNumber)) {
            best = realm;
            bestDistance = d;
        }
    };
    consider(&world);
    for (auto& rival : world.rivals)
        consider(rival.get());
    return best;
}

// What a building claims: its tile and its radius, 0 when it claims no land (or is not built yet).
struct Claim {
    Tile at;
    std::int64_t radius = 0;
};
Claim claimOf(const Simulation& realm, std::int64_t id) {
    const Building* b = realm.state.buildings.find(id);
    if (!b || !b->isConstructed()) return {};
    return {b->tile, b->territoryRadius()};
}

// The least gap between the land two realms claim, in tiles: over every pair of their standing buildings
// that claim land, the distance between them less both radii (below zero where the lands overlap); none
// when either claims nothing. The other realm's claims are taken a batch at a time, so that neither store
// is walked once per building of the other.
std::optional<std::int64_t> landGap(const Simulation& a, const Simulation& b) {
    std::array<Claim, 64> theirs;
    std::optional<std::int64_t> gap;
    const std::vector<std::int64_t>& ids = b.state.buildings.liveIds();
    for (std::size_t next = 0; next < ids.size();) {
        std::size_t batch = 0;
        for (; next < ids.size() && batch < theirs.size(); ++next)
            if (const Claim c = claimOf(b, ids[next]); c.radius > 0) theirs[batch++] = c;
        if (batch == 0) continue;
        for (const std::int64_t i : a.state.buildings.liveIds()) {
            const Claim x = claimOf(a, i);
            if (x.radius <= 0) continue;
            for (std::size_t k = 0; k < batch; ++k) {
                const std::int64_t d = x.at.hexDistance(theirs[k].at) - x.radius - theirs[k].radius;
                if (!gap || d < *gap) gap = d;
            }
        }
    }
    return gap;
}

// A realm of a team turns from the enemy whose hall lies nearest its own to another whose land has come
// this many tiles nearer its land (two towers' gain): on a ring of halls the nearest hall may lie behind a
// teammate's land while another enemy's push has brought its land almost within a raid's reach.
constexpr std::int64_t nearerLandMargin = 16;

// Of the realms taken by `pick`, the one whose land lies more than the margin nearer the land of `ai`
// than `nearest`'s land does, the nearest such (a tie going to the lower seat); else `nearest`.
template <class Pick>
Simulation* nearerByLand(Simulation& world, const Simulation& ai, Simulation* nearest, const Pick& pick) {
    const std::optional<std::int64_t> gap = landGap(ai, *nearest);
    if (!gap) return nearest;
    Simulation* best = nearest;
    std::int64_t bestGap = *gap - nearerLandMargin;
    const auto consider = [&](Simulation* realm) {
        if (realm == nearest || !pick(realm)) return;
        if (const std::optional<std::int64_t> d = landGap(ai, *realm); d && *d < bestGap) {
            best = realm;
            bestGap = *d;
        }
    };
    consider(&world);
    for (auto& rival : world.rivals)
        consider(rival.get());
    return best;
}

} // namespace

Simulation& Simulation::worldSim() { return world_ ? *world_ : *this; }

const Simulation& Simulation::worldSim() const { return world_ ? *world_ : *this; }

const Simulation* Simulation::seatRealm(std::int64_t seat) const {
    if (seat == 0) return this;
    if (seat >= 1 && seat <= static_cast<std::int64_t>(rivals.size()))
        return rivals[static_cast<std::size_t>(seat - 1)].get();
    return nullptr;
}

Simulation* Simulation::seatRealm(std::int64_t seat) {
    return const_cast<Simulation*>(std::as_const(*this).seatRealm(seat));
}

bool Simulation::enqueue(const SeatOrder& order) {
    const Simulation* realm = seatRealm(order.seat);
    if (!realm || order.tick < realm->state.tick) return false;
    const auto same = [&](const SeatOrder& o) { return o.sameOrder(order); };
    if (std::any_of(pendingSeatOrders.begin(), pendingSeatOrders.end(), same)) return false;
    if (seatOrderIndex.contains(state.seatOrders ? &*state.seatOrders : nullptr, order)) return false;
    pendingSeatOrders.push_back(order);
    return true;
}

std::vector<Simulation*> Simulation::realmsBySeat() {
    Simulation& w = worldSim();
    std::vector<Simulation*> list{&w};
    for (auto& rival : w.rivals)
        list.push_back(rival.get());
    return list;
}

std::vector<const Simulation*> Simulation::realmsBySeat() const {
    const Simulation& w = worldSim();
    std::vector<const Simulation*> list{&w};
    for (const auto& rival : w.rivals)
        list.push_back(rival.get());
    return list;
}

bool Simulation::isHumanSeat() const { return seatNumber >= 1 && state.realm && !state.realm->isAI; }

std::optional<Side> Simulation::side(std::int64_t seat) const {
    const Simulation& w = worldSim();
    if (seat < 0 || seat > static_cast<std::int64_t>(w.rivals.size())) return std::nullopt;
    if (seat == 0) return Side{};
    const auto& info = w.rivals[static_cast<std::size_t>(seat - 1)]->state.realm;
    if (!info) return std::nullopt;
    if (info->isAI) {
        if (!info->team) return std::nullopt;
        const auto& worldInfo = w.state.realm;
        if (worldInfo && worldInfo->team == info->team) return Side{};
        return Side{Side::Kind::team, *info->team};
    }
    if (!info->humanOpponent.value_or(false)) return Side{};
    // A human opponent without a team is a side of its own, never equal to a team's.
    return info->team ? Side{Side::Kind::team, *info->team} : Side{Side::Kind::own, seat};
}

bool Simulation::areTeammates(std::int64_t a, std::int64_t b) const {
    if (a == b) return false;
    const auto sa = side(a);
    const auto sb = side(b);
    return sa && sb && *sa == *sb;
}

std::int64_t Simulation::neighbourCount() const {
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(worldSim().rivals.size()));
}

std::int64_t Simulation::neighbourSeat(std::int64_t i, std::int64_t seat) { return i < seat ? i : i + 1; }

bool Simulation::hasTeammate(std::int64_t seat) const {
    const Simulation& w = worldSim();
    bool any = areTeammates(seat, w.seatNumber);
    for (const auto& rival : w.rivals)
        any = any || areTeammates(seat, rival->seatNumber);
    return any;
}

Simulation* Simulation::aiTarget(const Simulation& ai) {
    const std::int64_t s = ai.seatNumber;
    const std::optional<Tile> home = hallTile(ai);
    Simulation& w = worldSim();
    const auto other = [&](const Simulation* realm) {
        return realm != &ai && !areTeammates(s, realm->seatNumber);
    };
    if (hasTeammate(s)) {
        // A team's war goes on past one enemy's fall: the realm turns to the nearest enemy whose match with
        // it is still open (nearest by hall, unless another's land has come far nearer its own), and stays
        // on the fallen one only when none is left. An enemy whose own match is
        // decided (its hall taken by a teammate, say) is as done with as one beaten by the realm itself:
        // facing it, the realm would stand at peace while the rest of the enemy's team fights on.
        const auto open = [&](const Simulation* realm) {
            if (!other(realm)) return false;
            const std::optional<FrontierState> front = w.frontier(s, realm->seatNumber);
            return (!front || !front->outcome) && !matchOverWith(w, s, realm->seatNumber);
        };
        // Once it faces an open enemy it holds to it, turning only to another whose land has come far
        // nearer than that enemy's: as both lands grow the nearer one changes back and forth, and a realm
        // that followed each change would push, scout and learn toward neither.
        if (ai.state.brain && ai.state.brain->aim)
            if (Simulation* held = w.seatRealm(*ai.state.brain->aim); held && open(held))
                return nearerByLand(w, ai, held, open);
        if (Simulation* next = nearest(w, home, open)) return nearerByLand(w, ai, next, open);
        return nearest(w, home, other);
    }
    const auto player = [&](const Simulation* realm) {
        return other(realm) && (realm->isWorld() || realm->isHumanSeat());
    };
    if (!w.state.sharedMatch || !home) {
        // The first player by seat.
        if (player(&w)) return &w;
        for (auto& rival : w.rivals)
            if (player(rival.get())) return rival.get();
        return nullptr;
    }
    return nearest(w, home, player);
}

std::vector<std::pair<std::int64_t, std::string>> Simulation::tradePartners(std::int64_t seat) const {
    std::vector<std::pair<std::int64_t, std::string>> list;
    const std::vector<const Simulation*> realms = realmsBySeat();
    if (seat < 0 || seat >= static_cast<std::int64_t>(realms.size()) ||
        !realms[static_cast<std::size_t>(seat)]->state.trade)
        return list;
    for (std::size_t i = 0; i < realms.size(); ++i) {
        const auto other = static_cast<std::int64_t>(i);
        if (other == seat || !realms[i]->state.trade) continue;
        const auto& info = realms[i]->state.realm;
        list.emplace_back(other, info ? info->name : "Realm " + std::to_string(other + 1));
    }
    return list;
}

std::optional<FrontierState> Simulation::frontierState(std::int64_t i) const {
    if (const FrontierState* record = frontierRecord(i)) return *record;
    return std::nullopt;
}

const FrontierState* Simulation::frontierRecord(std::int64_t i) const {
    if (i == 0) return state.frontier ? &*state.frontier : nullptr;
    if (i < 1 || !state.frontiers || i - 1 >= static_cast<std::int64_t>(state.frontiers->size()))
        return nullptr;
    return &(*state.frontiers)[static_cast<std::size_t>(i - 1)];
}

FrontierState* Simulation::frontierRecord(std::int64_t i) {
    return const_cast<FrontierState*>(std::as_const(*this).frontierRecord(i));
}

void Simulation::setFrontierState(std::int64_t i, FrontierState record) {
    if (i == 0) {
        state.frontier = std::move(record);
        return;
    }
    if (i < 1) return;
    auto& list = state.frontiers;
    if (!list) list.emplace();
    // Entry j − 1 belongs to rival j: missing rivals before i get fresh records, so no record slides
    // onto another rival's place.
    while (static_cast<std::int64_t>(list->size()) < i - 1)
        list->push_back(freshFront(static_cast<std::int64_t>(list->size()) + 2));
    if (i - 1 < static_cast<std::int64_t>(list->size()))
        (*list)[static_cast<std::size_t>(i - 1)] = std::move(record);
    else
        list->push_back(std::move(record));
}

std::vector<FrontierState> Simulation::frontierStates() const {
    std::vector<FrontierState> list;
    for (std::size_t i = 0; i < rivals.size(); ++i)
        if (auto record = frontierState(static_cast<std::int64_t>(i))) list.push_back(std::move(*record));
    return list;
}

FrontierState Simulation::freshFront(std::int64_t seat) const {
    const std::vector<const Simulation*> realms = realmsBySeat();
    const Simulation* realm = seat >= 0 && seat < static_cast<std::int64_t>(realms.size())
                                  ? realms[static_cast<std::size_t>(seat)]
                                  : nullptr;
    if (realm && realm->state.realm)
        return FrontierState(realm->state.realm->name,
                             realm->state.realm->difficulty.value_or(RivalDifficulty::steady));
    return FrontierState("Realm " + std::to_string(seat + 1), RivalDifficulty::steady);
}

} // namespace om
