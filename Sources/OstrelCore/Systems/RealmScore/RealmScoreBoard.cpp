// Ranking the realms of a match into the standings rows, grouped by team, and the cache that keeps
// them for 20 ticks.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/RealmScore/RealmScore.hpp"

#include <algorithm>
#include <map>

namespace om::RealmScore {
namespace {

std::optional<std::int64_t> teamOf(const Simulation& sim) {
    return sim.state.realm ? sim.state.realm->team : std::nullopt;
}

// The local realm goes by its player's name first; a neighbour by its realm's name first.
std::string nameOf(const Simulation& sim, bool isLocal) {
    const std::optional<std::string>& player = sim.state.playerName;
    const std::optional<std::string> realm =
        sim.state.realm ? std::optional<std::string>(sim.state.realm->name) : std::nullopt;
    if (isLocal) return player ? *player : realm ? *realm : "Your realm";
    return realm ? *realm : player ? *player : "Neighbour";
}

Standing rowOf(const Simulation& sim, bool isLocal, std::int64_t colorIndex) {
    Standing row;
    row.seat = sim.seatNumber;
    row.name = nameOf(sim, isLocal);
    row.isLocal = isLocal;
    row.colorIndex = colorIndex;
    row.score = breakdown(sim);
    return row;
}

// Highest total first; equal totals by seat, lowest first.
void rankWithin(std::vector<Standing>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Standing& a, const Standing& b) {
        const std::int64_t ta = a.score.total();
        const std::int64_t tb = b.score.total();
        return ta != tb ? ta > tb : a.seat < b.seat;
    });
}

} // namespace

namespace {

std::vector<const Simulation*> pointers(std::span<const std::shared_ptr<Simulation>> realms) {
    std::vector<const Simulation*> out;
    out.reserve(realms.size());
    for (const auto& realm : realms)
        out.push_back(realm.get());
    return out;
}

} // namespace

std::vector<Standing> rank(const Simulation& local, std::span<const std::shared_ptr<Simulation>> neighbours) {
    return rank(local, pointers(neighbours));
}

std::vector<Standing> rank(const Simulation& local, std::span<const Simulation* const> neighbours) {
    std::vector<const Simulation*> realms{&local};
    std::vector<Standing> rows{rowOf(local, true, -1)};
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
        realms.push_back(neighbours[i]);
        rows.push_back(rowOf(*neighbours[i], false, static_cast<std::int64_t>(i)));
    }

    const bool anyTeam =
        std::any_of(realms.begin(), realms.end(), [](const Simulation* s) { return teamOf(*s); });
    if (!anyTeam) {
        rankWithin(rows);
        return rows;
    }

    std::map<std::int64_t, std::vector<Standing>> teams;
    std::vector<Standing> withoutTeam;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (const std::optional<std::int64_t> team = teamOf(*realms[i]))
            teams[*team].push_back(std::move(rows[i]));
        else
            withoutTeam.push_back(std::move(rows[i]));
    }

    // The local realm's team first, then the other teams by their lowest seat.
    const std::optional<std::int64_t> localTeam = teamOf(local);
    std::vector<std::int64_t> order;
    for (const auto& [team, members] : teams)
        order.push_back(team);
    const auto lowestSeat = [&](std::int64_t team) {
        std::int64_t lowest = teams[team].front().seat;
        for (const Standing& row : teams[team])
            lowest = std::min(lowest, row.seat);
        return lowest;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
        if ((a == localTeam) != (b == localTeam)) return a == localTeam;
        return lowestSeat(a) < lowestSeat(b);
    });

    std::vector<Standing> ranked;
    ranked.reserve(rows.size());
    for (const std::int64_t team : order) {
        std::vector<Standing>& members = teams[team];
        TeamScore score{team, 0, static_cast<std::int64_t>(members.size())};
        for (const Standing& row : members)
            score.total += row.score.total();
        rankWithin(members);
        for (Standing& row : members)
            row.team = score;
        members.front().header = "Team " + std::to_string(team);
        for (Standing& row : members)
            ranked.push_back(std::move(row));
    }
    if (!withoutTeam.empty()) {
        rankWithin(withoutTeam);
        withoutTeam.front().header = "Without a team";
        for (Standing& row : withoutTeam)
            ranked.push_back(std::move(row));
    }
    return ranked;
}

const std::vector<Standing>& Board::standings(const Simulation& local,
                                              std::span<const std::shared_ptr<Simulation>> neighbours) {
    return standings(local, pointers(neighbours));
}

const std::vector<Standing>& Board::standings(const Simulation& local,
                                              std::span<const Simulation* const> neighbours) {
    const auto sameRealms = [&] {
        if (realms_.size() != neighbours.size() + 1 || realms_.front() != &local) return false;
        for (std::size_t i = 0; i < neighbours.size(); ++i)
            if (realms_[i + 1] != neighbours[i]) return false;
        return true;
    };
    if (sameRealms() && local.state.tick - tick_ < refreshTicks) return rows_;
    rows_ = rank(local, neighbours);
    tick_ = local.state.tick;
    realms_.assign(1, &local);
    realms_.insert(realms_.end(), neighbours.begin(), neighbours.end());
    return rows_;
}

} // namespace om::RealmScore
