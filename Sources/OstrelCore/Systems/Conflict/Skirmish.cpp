// One bout of a skirmish: blows and wall blows in fighter order, tower fire, damage applied at once,
// then the blows on walls summed per tile.
#include "OstrelCore/Systems/Conflict/Skirmish.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Systems/Conflict/FrontNews.hpp"
#include "OstrelCore/Systems/Conflict/HallSiege.hpp"
#include "OstrelCore/Systems/Conflict/LineOfSight.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace om::Frontier {
namespace {

using WallHits = std::array<std::map<std::int64_t, std::int64_t>, 2>;

void purgePops(Simulation& sim, std::int64_t tick) {
    std::erase_if(sim.combatPops, [&](const CombatPop& pop) { return tick - pop.tick > CombatPop::life; });
}

// The enemy the fighter strikes: the nearest strictly within reach, the earlier in the list among
// equals, seen over a clear line unless he shoots; none when nobody is in reach.
Fighter* targetOf(const Sides& sims, const Fighter& a, std::vector<Fighter>& all) {
    Fighter* best = nullptr;
    double bestDistance = 0;
    const bool shoots = isRanged(a.kind);
    for (Fighter& b : all) {
        if (b.realm == a.realm) continue;
        const double d = a.pos.distance(b.pos);
        if (d >= a.reach || (best && d >= bestDistance)) continue;
        if (!shoots && !clearLine(sims, a.pos, b.pos)) continue;
        best = &b;
        bestDistance = d;
    }
    return best;
}

void strike(const Sides& sims, std::vector<Fighter>& all, WallHits& wallHits, std::int64_t tick) {
    for (const Fighter& a : all) {
        if (a.thirsty || Combat::reloading(a.kind, a.wid, tick)) continue;
        Worker* attacker = sims[static_cast<std::size_t>(a.realm)]->state.workers.find(a.wid);
        if (attacker && !attacker->soldier) attacker = nullptr;
        if (Fighter* target = targetOf(sims, a, all)) {
            target->hurt += Combat::damage(a.kind, a.tier, target->kind);
            if (attacker) {
                attacker->soldier->engagedTick = tick;
                if (isRanged(a.kind)) {
                    attacker->soldier->shotTick = tick;
                    attacker->soldier->shotAt = target->pos;
                }
            }
            continue;
        }
        if (a.moving) continue;
        const std::size_t enemy = a.realm == 0 ? 1 : 0;
        if (const std::optional<std::int64_t> wall = enemyWall(a.pos, *sims[enemy])) {
            wallHits[enemy][*wall] += Combat::wallDamage(a.kind, a.tier);
            if (attacker) attacker->soldier->engagedTick = tick;
        }
    }
}

void takeTowerFire(const std::array<std::vector<Vec2>, 2>& towers, std::vector<Fighter>& all) {
    for (Fighter& f : all) {
        const std::vector<Vec2>& enemy = towers[f.realm == 0 ? 1 : 0];
        const auto inRange = std::ranges::count_if(
            enemy, [&](const Vec2& tower) { return f.pos.distance(tower) < towerRange; });
        f.hurt += towerFire * static_cast<double>(inRange);
    }
}

void applyDamage(const Sides& sims, const std::vector<Fighter>& all, FrontierState& fs, std::int64_t tick) {
    for (const Fighter& f : all) {
        if (!(f.hurt > 0)) continue;
        Simulation& sim = *sims[static_cast<std::size_t>(f.realm)];
        Worker* w = sim.state.workers.find(f.wid);
        if (!w || !w->soldier) continue;
        const auto rounded = static_cast<std::int64_t>(std::round(f.hurt * coverFactor(f)));
        const std::int64_t dmg = std::max<std::int64_t>(1, rounded);
        const std::int64_t left = Combat::hp(*w) - dmg;
        sim.combatPops.push_back({tick, f.pos, dmg, false, left <= 0});
        if (left <= 0) {
            const std::string victimName = sideName(sims, fs, f.realm);
            notePair(
                fs, tick, f.realm, "One of your " + std::string(plural(f.kind)) + " fell in a skirmish", true,
                "A " + AsciiText::lowerCase(name(f.kind)) + " from " + victimName + " fell in a skirmish",
                false);
            sim.soldierFalls(f.wid);
            continue;
        }
        w->soldier->hp = left;
        w->soldier->hurtTick = tick;
        w->soldier->engagedTick = tick;
    }
}

void applyWallHits(const Sides& sims, const WallHits& wallHits, FrontierState& fs, std::int64_t tick) {
    for (std::int64_t side = 0; side < 2; ++side) {
        Simulation& sim = *sims[static_cast<std::size_t>(side)];
        const std::int64_t width = sim.state.terrain.width;
        for (const auto& [index, amount] : wallHits[static_cast<std::size_t>(side)]) {
            const Tile t(index % width, index / width);
            const std::optional<WallTile> wall = Walls::wall(sim, t);
            if (!wall) continue;
            const bool fell = sim.damageWall(index, amount);
            sim.combatPops.push_back({tick, t.center(), amount, true, fell});
            if (!fell) continue;
            const std::string kind = AsciiText::lowerCase(name(wall->kind));
            const std::string attacker = sideName(sims, fs, 1 - side);
            const std::string owner = sideName(sims, fs, side);
            notePair(fs, tick, side,
                     "Raiders from " + attacker + " broke through your " + kind + " at " + t.description() +
                         " — the masons will raise it again",
                     true, "Your soldiers broke a stretch of " + owner + "'s " + kind, false);
        }
    }
}

} // namespace

double coverFactor(const Fighter& f) {
    const double k = f.onWall ? (f.home ? 0.425 : 0.5) : (f.home ? 0.85 : 1.0);
    return f.thirsty ? k * 1.5 : k;
}

void skirmish(const Sides& sims, std::vector<Fighter>& all, FrontierState& fs, std::int64_t tick) {
    purgePops(*sims[0], tick);
    purgePops(*sims[1], tick);
    const std::array<std::vector<Vec2>, 2> towers{staffedTowers(*sims[0]), staffedTowers(*sims[1])};
    WallHits wallHits;
    strike(sims, all, wallHits, tick);
    takeTowerFire(towers, all);
    applyDamage(sims, all, fs, tick);
    applyWallHits(sims, wallHits, fs, tick);
}

} // namespace om::Frontier
