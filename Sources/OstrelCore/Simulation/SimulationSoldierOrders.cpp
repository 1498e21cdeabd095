// Simulation: the soldier orders (march to a tile, man the walls, dismissal), where soldiers may
// stand, the posts laid out around a target, and the one-line report of an order.
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Muster/OwnStand.hpp"
#include "OstrelCore/Systems/Muster/PostingText.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace om {
namespace {

constexpr std::int64_t postSearchRadius = 10;
constexpr std::size_t postSearchLimit = 600;
constexpr std::size_t wallTries = 4;

using PostingText::counted;

// Writes the report's message from its lists; `verb` tells what the soldiers that set off do.
void finish(OrderReport& report, const std::string& verb) {
    std::vector<std::string> parts;
    if (const std::size_t n = report.moving.size(); n > 0)
        parts.push_back(counted(n, n == 1 ? " soldier " : " soldiers ") + verb);
    if (!report.thirsty.empty())
        parts.push_back(
            counted(report.thirsty.size(), " thirsty — no beer or cider at the barracks, they won't move"));
    if (!report.stuck.empty()) parts.push_back(counted(report.stuck.size(), " can't find a way there"));
    if (!report.tooFar.empty()) {
        const auto k = static_cast<std::int64_t>(
            SoldierSystem::sortieReach(SoldierSystem::sortieTicks, SoldierSystem::speed));
        parts.push_back(
            counted(report.tooFar.size(), " can't carry supplies that far beyond your land (about ") +
            std::to_string(k) + " tiles) — extend it with a Lookout Tower");
    }
    if (!report.capped.empty())
        parts.push_back(counted(report.capped.size(), " held back — only ") +
                        std::to_string(SoldierSystem::fieldPartyCap) +
                        " soldiers can be supplied beyond the border");
    if (parts.empty()) {
        report.message = "No soldiers selected";
        return;
    }
    report.message.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) report.message += " · ";
        report.message += parts[i];
    }
}

// The soldiers in the order of their distance to the point, the lower id first on a tie.
std::vector<std::int64_t> byDistance(const Simulation& sim, std::vector<std::int64_t> ids, Vec2 to) {
    const auto distance = [&](std::int64_t id) {
        const Worker* w = sim.state.workers.find(id);
        return w ? w->pos.distance(to) : std::numeric_limits<double>::infinity();
    };
    std::ranges::stable_sort(ids, [&](std::int64_t a, std::int64_t b) {
        const double da = distance(a);
        const double db = distance(b);
        return da != db ? da < db : a < b;
    });
    return ids;
}

} // namespace

Simulation::ThirstSplit Simulation::splitThirsty(const std::vector<std::int64_t>& workers) const {
    ThirstSplit split;
    for (const std::int64_t id : workers) {
        const Worker* w = state.workers.find(id);
        if (!w || !w->soldier) continue;
        (w->soldier->thirsty ? split.thirsty : split.ready).push_back(id);
    }
    return split;
}

bool Simulation::soldierCanStand(Tile t, bool onWall) const {
    if (!state.terrain.contains(t)) return false;
    const auto i = static_cast<std::size_t>(state.terrain.index(t));
    if (!state.explored.empty() && !state.explored[i]) return false;
    if (!om::isWalkable(state.terrain.biome[i])) return false;
    if (state.buildingAt[i] != 0) return false;
    if (isForeignSolid(static_cast<std::int64_t>(i))) return false;
    const std::optional<WallTile> w = Walls::wall(*this, t);
    if (!w || !w->built) return !onWall;
    return onWall || Walls::isGate(*this, t);
}

std::optional<Tile> Simulation::nearestOwnStand(Tile from, std::int64_t maxRadius) const {
    if (isOwned(from) && soldierCanStand(from, false)) return from;
    if (state.owned.size() < state.tileCount()) return std::nullopt;
    // Beyond the farthest map corner every ring lies off the map.
    const std::int64_t w = state.terrain.width - 1;
    const std::int64_t h = state.terrain.height - 1;
    std::int64_t farthest = 0;
    for (const Tile corner : {Tile(0, 0), Tile(w, 0), Tile(0, h), Tile(w, h)})
        farthest = std::max(farthest, from.hexDistance(corner));
    const std::int64_t rings = std::min(maxRadius, farthest + 1);
    for (std::int64_t radius = 1; radius <= rings; ++radius)
        if (const std::optional<Tile> best = OwnStand::onRing(*this, from, radius)) return best;
    return std::nullopt;
}

std::set<Tile> Simulation::postsTaken(const std::vector<std::int64_t>& excluding) const {
    std::set<Tile> taken;
    for (const std::int64_t id : soldierIDs()) {
        if (std::ranges::find(excluding, id) != excluding.end()) continue;
        if (const std::optional<Tile>& post = state.workers.find(id)->soldier->post) taken.insert(*post);
    }
    return taken;
}

std::vector<Tile> Simulation::soldierPosts(Tile around, std::int64_t count, bool onWall,
                                           const std::set<Tile>& taken) const {
    std::vector<Tile> result;
    if (count <= 0 || !soldierCanStand(around, onWall)) return result;
    std::vector<Tile> queue{around};
    std::set<Tile> seen{around};
    for (std::size_t read = 0; read < queue.size() && static_cast<std::int64_t>(result.size()) < count &&
                               seen.size() < postSearchLimit;
         ++read) {
        const Tile t = queue[read];
        if (!taken.contains(t)) result.push_back(t);
        for (const Tile n : t.neighbors()) {
            if (seen.contains(n) || n.hexDistance(around) > postSearchRadius || !soldierCanStand(n, onWall))
                continue;
            seen.insert(n);
            queue.push_back(n);
        }
    }
    return result;
}

OrderReport Simulation::orderSoldiers(const std::vector<std::int64_t>& workers, Tile to) {
    OrderReport report;
    ThirstSplit split = splitThirsty(workers);
    report.thirsty = split.thirsty;
    const std::optional<WallTile> targetWall = Walls::wall(*this, to);
    const bool onWall = targetWall && targetWall->built;
    if (split.ready.empty()) {
        finish(report, "");
        return report;
    }
    if (!soldierCanStand(to, onWall)) {
        const bool fog = state.terrain.contains(to) && !state.explored.empty() &&
                         !state.explored[static_cast<std::size_t>(state.terrain.index(to))];
        report.message = fog ? "That land is still unexplored" : "Soldiers can't stand there";
        return report;
    }
    if (const std::optional<std::string> realm = peacefulRealm(to)) {
        report.message = "Your realm is not at war with " + *realm + " — soldiers keep out of their land";
        return report;
    }
    const Vec2 target = to.center();
    std::vector<std::int64_t> party;
    if (isOwned(to)) {
        party = split.ready;
    } else {
        const std::optional<Tile> stand = nearestOwnStand(to, SoldierSystem::homeSearchRadius);
        const double beyond =
            stand ? stand->center().distance(target) : std::numeric_limits<double>::infinity();
        for (const std::int64_t id : split.ready)
            (withinSortie(id, to, beyond) ? party : report.tooFar).push_back(id);
        std::int64_t abroad = 0;
        for (const std::int64_t id : soldiersAbroad())
            if (std::ranges::find(party, id) == party.end()) abroad += 1;
        const std::int64_t room = std::max<std::int64_t>(0, SoldierSystem::fieldPartyCap - abroad);
        if (static_cast<std::int64_t>(party.size()) > room) {
            party = byDistance(*this, party, target);
            report.capped.assign(party.begin() + room, party.end());
            party.resize(static_cast<std::size_t>(room));
        }
        if (party.empty()) {
            finish(report, "");
            return report;
        }
    }
    std::vector<Tile> posts =
        soldierPosts(to, static_cast<std::int64_t>(party.size()), onWall, postsTaken(party));
    for (const std::int64_t id : byDistance(*this, party, target)) {
        const Worker* w = state.workers.find(id);
        if (posts.empty() || !w) {
            report.stuck.push_back(id);
            continue;
        }
        auto chosen = posts.begin();
        double nearest = chosen->center().distance(w->pos);
        for (auto it = posts.begin() + 1; it != posts.end(); ++it) {
            if (const double d = it->center().distance(w->pos); d < nearest) {
                nearest = d;
                chosen = it;
            }
        }
        if (march(id, *chosen)) {
            report.moving.push_back(id);
            posts.erase(chosen);
        } else {
            report.stuck.push_back(id);
        }
    }
    finish(report, onWall ? "climbing onto the wall" : "marching to " + to.description());
    return report;
}

OrderReport Simulation::orderGarrison(const std::vector<std::int64_t>& workers) {
    OrderReport report;
    ThirstSplit split = splitThirsty(workers);
    report.thirsty = split.thirsty;
    if (!state.walls) {
        report.message = "No walls to man — draw walls (K) and build a Mason's Lodge";
        return report;
    }
    const std::set<Tile> taken = postsTaken(split.ready);
    std::vector<Tile> free;
    const std::int64_t width = state.terrain.width;
    for (std::size_t i = 0; i < state.walls->size(); ++i) {
        if (((*state.walls)[i] & WallTile::builtBit) == 0) continue;
        const Tile t(static_cast<std::int64_t>(i) % width, static_cast<std::int64_t>(i) / width);
        if (!taken.contains(t)) free.push_back(t);
    }
    if (free.empty()) {
        report.message = Walls::builtWallCount(*this) == 0
                             ? "No raised walls yet — a mason must build them first"
                             : "Every stretch of wall is already manned";
        return report;
    }
    std::vector<std::int64_t> ready = split.ready;
    std::ranges::sort(ready);
    for (const std::int64_t id : ready) {
        const Worker* w = state.workers.find(id);
        if (free.empty() || !w) {
            report.stuck.push_back(id);
            continue;
        }
        const Vec2 at = w->pos;
        std::vector<std::size_t> order(free.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
            return free[a].center().distance(at) < free[b].center().distance(at);
        });
        bool moved = false;
        for (std::size_t k = 0; k < std::min(wallTries, order.size()) && !moved; ++k) {
            if (march(id, free[order[k]])) {
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(order[k]));
                moved = true;
            }
        }
        (moved ? report.moving : report.stuck).push_back(id);
    }
    finish(report, "manning the walls");
    return report;
}

void Simulation::dismissSoldier(std::int64_t worker) {
    const Worker* w = state.workers.find(worker);
    if (!w || !w->soldier) return;
    sendHome(worker, "Dismissed — walking back to the Ostrel Hall");
    state.workers.find(worker)->soldier.reset();
}

} // namespace om
