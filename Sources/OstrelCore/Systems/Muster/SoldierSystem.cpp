// SoldierSystem: a soldier's tick, his drink, the sortie leash and laying down the kit.
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"

#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/KeepSystem.hpp"
#include "OstrelCore/Systems/RestSystem/RestSystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"
#include "OstrelCore/Workers/NewWorker.hpp"
#include "OstrelCore/Workers/SettlerNames.hpp"

#include <algorithm>
#include <cmath>

namespace om::SoldierSystem {
namespace {

// Ticks a shot keeps the figure aiming, a fight keeps it aiming, and a fight keeps it from mending.
constexpr std::int64_t aimAfterShot = 24;
constexpr std::int64_t aimAfterFight = 30;
constexpr std::int64_t calmBeforeMending = 60;
constexpr std::int64_t noFight = -9999;
constexpr std::int64_t refillPerTick = 4;
constexpr double resolveDrain = 0.005;
constexpr double resolveMend = 0.001;

void enterPhase(Worker& w, WorkerPhase phase, std::int64_t tick) {
    if (w.phase == phase) return;
    w.phase = phase;
    w.phaseSince = tick;
}

void storeSupply(SoldierState& s, std::int64_t supply) {
    if (supply < sortieTicks) {
        s.supply = supply;
    } else {
        s.supply.reset();
    }
}

std::vector<Vec2> centresAfterFirst(const std::vector<Tile>& tiles) {
    std::vector<Vec2> path;
    for (std::size_t i = 1; i < tiles.size(); ++i)
        path.push_back(tiles[i].center());
    return path;
}

bool onBuiltWall(const Simulation& sim, Tile t) {
    const std::optional<WallTile> w = Walls::wall(sim, t);
    return w && w->built;
}

// The drink of the soldier's tick (step 6).
void drinkWhenDue(Simulation& sim, Worker& w, SoldierState& s, std::int64_t barracks, Tile tile,
                  std::int64_t tick) {
    if (tick < s.beerDue) return;
    bool poured = false;
    if (sim.isOwned(tile)) {
        if (s.keep) poured = KeepSystem::drink(sim, *s.keep, w.name);
        if (!poured) poured = Lodge::drink(sim, s, tile, w.name);
        if (!poured) poured = drink(sim, barracks, w.name);
        if (!poured) {
            if (!s.thirsty) {
                w.path.clear();
                w.pathIndex = 0;
            }
            s.thirsty = true;
            s.beerDue = tick + thirstRetry;
            return;
        }
    } else {
        const Building* lodge = Lodge::servingLodge(sim, s);
        if (!lodge || Lodge::ringDistance(*lodge, tile) > 0) return;
        poured = Lodge::drink(sim, s, tile, w.name);
        if (!poured) {
            s.beerDue = tick + thirstRetry;
            return;
        }
    }
    s.lastBeerTick = tick;
    s.thirsty = false;
    s.beerDue = tick + beerInterval;
}

// The line of a soldier waiting at his post.
const char* waitingIntent(const Simulation& sim, const Worker& w, const SoldierState& s, bool onWall,
                          Tile tile) {
    if (sim.towerAboard(w))
        return s.holds ? "Holding the captured tower — bow ready"
                       : "Keeping watch from the tower — bow ready";
    if (onWall) {
        if (w.profession == Profession::archer) return "Manning the wall — bow ready";
        if (w.profession == Profession::crossbowman) return "Manning the wall — crossbow ready";
        return "Holding the wall";
    }
    if (s.keep) return "Posted at the Ostrelward Keep";
    if (sim.isOwned(tile)) return "Standing guard";
    return "Holding ground beyond our land";
}

} // namespace

std::int64_t enlist(Simulation& sim, Profession kind, std::int64_t barracks, Vec2 at, std::vector<Vec2> path,
                    WorkerPhase phase, std::string intent, SoldierState soldier) {
    std::string name = SettlerNames::name(sim.state.rng);
    const std::int64_t tick = sim.state.tick;
    return sim.state.workers.insert([&](std::int64_t id) {
        Worker w = newWorker(id, std::move(name), kind, WorkerJob::soldier(barracks), phase, tick, at,
                             std::move(path), speed, std::move(intent));
        w.soldier = soldier;
        return w;
    });
}

double reach(Profession kind, bool onWall) {
    switch (kind) {
    case Profession::archer:
        return onWall ? 10.0 : 6.0;
    case Profession::crossbowman:
        return onWall ? 10.0 : 7.0;
    case Profession::spearman:
        return onWall ? 4.0 : 3.0;
    default:
        return onWall ? 4.0 : 2.5;
    }
}

double sortieReach(std::int64_t supply, double speed) {
    return std::max(0.0, speed * static_cast<double>(supply - returnMargin) / 2.25);
}

bool sortieCovers(std::int64_t supply, double speed, double walk, double beyond) {
    return walk + beyond * homewardSlowness <= speed * static_cast<double>(supply - returnMargin);
}

std::int64_t returnTicks(double distance, double speed) {
    return static_cast<std::int64_t>(distance * homewardSlowness / std::max(speed, 0.000001)) + returnMargin;
}

void pour(Simulation& sim, const std::vector<std::int64_t>& items, const std::string& reason) {
    for (const std::int64_t id : items) {
        if (const Item* item = sim.state.items.find(id))
            sim.state.counters.eaten[std::string(rawValue(item->good))] += 1;
        sim.consumeItem(id, reason);
    }
}

bool drink(Simulation& sim, std::int64_t barracks, const std::string& name) {
    const auto tryAt = [&](std::int64_t id) {
        Building* b = sim.state.buildings.find(id);
        if (!b || b->type != BuildingType::barracks || !b->isConstructed()) return false;
        const std::optional<std::vector<std::int64_t>> unit = sim.takeUnit(b->inputs, Goods::soldiersDrink);
        if (!unit) return false;
        pour(sim, *unit, "Drunk by " + name);
        return true;
    };
    if (tryAt(barracks)) return true;
    for (const std::int64_t id : sim.state.buildings.liveIds())
        if (id != barracks && sim.state.buildings.find(id)->type == BuildingType::barracks && tryAt(id))
            return true;
    return false;
}

void yieldSoldier(Simulation& sim, std::int64_t worker, const std::string& reason) {
    const Worker* w = sim.state.workers.find(worker);
    if (!w || !w->soldier) return;
    if (w->soldier->loot) WorldState::Counters::add(sim.state.counters.goodsLost);
    sim.sendHome(worker, reason);
    sim.state.workers.find(worker)->soldier.reset();
    WorldState::Counters::add(sim.state.counters.soldiersYielded);
}

bool leash(Simulation& sim, Worker& w, SoldierState& s) {
    const std::int64_t tick = sim.state.tick;
    const Tile tile = w.pos.tile();
    const std::int64_t supply = s.supplyLeft();
    const bool home = sim.isOwned(tile);
    bool supplied = home;
    if (!home) {
        const Building* lodge = Lodge::servingLodge(sim, s);
        supplied = (lodge && Lodge::ringDistance(*lodge, tile) <= 0) || (s.holds && sim.towerAboard(w));
    }
    if (!supplied) {
        const std::int64_t left = supply - 1;
        if (!s.homeTile || tick % 20 == w.id % 20) s.homeTile = sim.nearestOwnStand(tile, homeSearchRadius);
        if (!s.recalled.value_or(false) && s.homeTile && !s.thirsty &&
            returnTicks(s.homeTile->center().distance(w.pos), w.speed) >= left) {
            s.recalled = true;
            if (const auto tiles =
                    sim.caches.pathfinder.findPath(sim, tile, *s.homeTile, pathExpansions, false, true)) {
                w.path = centresAfterFirst(*tiles);
                w.pathIndex = 0;
                s.post = s.homeTile;
            }
        }
        if (left > 0) {
            storeSupply(s, left);
            return true;
        }
        storeSupply(s, 0);
        const double resolve = s.resolve ? *s.resolve - resolveDrain : 1.0 - resolveDrain;
        if (resolve > 0) {
            s.resolve = resolve;
            return true;
        }
        s.resolve = 0.0;
        w.soldier = s;
        yieldSoldier(sim, w.id, std::string(outOfSupplyText));
        return false;
    }

    storeSupply(s, std::min(supply + refillPerTick, sortieTicks));
    s.homeTile.reset();
    if (s.recalled.value_or(false) && !w.isMoving()) s.recalled.reset();
    if (home && !s.thirsty && tick - s.engagedTick.value_or(noFight) > calmBeforeMending) {
        if (s.resolve && *s.resolve < 1.0) s.resolve = std::min(*s.resolve + resolveMend, 1.0);
        if (s.hp && tick % 10 == w.id % 10) {
            if (*s.hp + 1 < Combat::maxHP(w.profession, s.tier.value_or(0))) {
                s.hp = *s.hp + 1;
            } else {
                s.hp.reset();
            }
        }
    }
    if (home && s.loot) {
        if (const std::optional<std::int64_t> flag = sim.nearestNode(tile, 2)) {
            const std::int64_t item =
                sim.createItem(*s.loot, std::nullopt, ItemLocation::node(*flag), ItemSource::loot);
            sim.putAtNode(item, *flag);
            sim.state.items.modify(item,
                                   [&](Item& i) { i.log(tick, "Brought back from a raid by " + w.name); });
            s.loot.reset();
        }
    }
    return true;
}

void update(Simulation& sim, std::int64_t worker, std::int64_t barracks) {
    Worker* found = sim.state.workers.find(worker);
    if (!found) return;
    const std::int64_t tick = sim.state.tick;
    // The record lives in the store (its slot never moves); the soldier state is worked on as a copy.
    Worker& w = *found;
    SoldierState s = w.soldier ? *w.soldier : SoldierState(w.pos.tile(), tick);

    if (!leash(sim, w, s)) return;
    TowerWatch::tend(sim, w, s);
    if (s.keep) {
        const Building* keep = sim.state.buildings.find(*s.keep);
        if (!keep || keep->type != BuildingType::ostrelwardKeep || !keep->isConstructed()) s.keep.reset();
    }
    const Tile tile = w.pos.tile();
    drinkWhenDue(sim, w, s, barracks, tile, tick);
    const bool onWall = onBuiltWall(sim, tile);

    if (s.thirsty) {
        enterPhase(w, WorkerPhase::waitingAtPost, tick);
        w.activity = onWall ? Activity::idle : Activity::sit;
        w.intent = "Thirsty — no beer or cider at the barracks, won't take orders";
    } else if (w.isMoving()) {
        enterPhase(w, WorkerPhase::goingToPost, tick);
        w.activity = Activity::walk;
        WorkerSystem::move(w, 1.0);
        if (s.recalled.value_or(false)) {
            w.intent = "Supplies low — heading back to our land";
        } else {
            const std::string_view verb =
                s.post && onBuiltWall(sim, *s.post) ? "Climbing onto the wall at " : "Marching to ";
            if (s.post) {
                Text::assign(w.intent, verb, "(", s.post->x, ",", s.post->y, ")");
            } else {
                Text::assign(w.intent, verb, "the muster");
            }
        }
    } else {
        enterPhase(w, WorkerPhase::waitingAtPost, tick);
        if (s.shotTick && tick - *s.shotTick < aimAfterShot) {
            w.activity = Activity::aim;
            if (s.shotAt) {
                const Vec2 d = *s.shotAt - w.pos;
                if (d.x - d.y > 0.0001) w.facing = 1.0;
                if (d.x - d.y < -0.0001) w.facing = -1.0;
            }
        } else {
            w.activity = Activity::idle;
        }
        w.soldier = s;
        w.intent = waitingIntent(sim, w, s, onWall, tile);
        if (tick - s.engagedTick.value_or(noFight) < aimAfterFight) w.activity = Activity::aim;
    }
    w.soldier = s;
    if (RestSystem::soldierCanSleep(sim, w)) {
        w.activity = Activity::sit;
        w.intent = "Sleeping at the guard post";
    }
}

} // namespace om::SoldierSystem
