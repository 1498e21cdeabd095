// The barracks: kits and kegs in its stockpile, the hire blocker, the drillmaster's step, the end of a
// drill and the barracks' input caps.
#include "OstrelCore/Systems/Muster/Barracks.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/Joined.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

#include <algorithm>
#include <set>

namespace om::Barracks {
namespace {

constexpr std::int64_t fullMusterPause = 60;
constexpr std::int64_t waitPause = 40;
constexpr std::int64_t noRecruitPause = 60;

std::string lower(Profession kind) { return AsciiText::lowerCase(name(kind)); }

std::string fullMusterText(std::size_t n) {
    return "Full muster — " + std::to_string(n) + " soldiers is all one barracks keeps in beer";
}

// Items of the good in the inputs, skipping ids whose item is gone.
std::int64_t countOf(const Simulation& sim, const Building& b, Good good) {
    return std::count_if(b.inputs.begin(), b.inputs.end(), [&](std::int64_t id) {
        const Item* item = sim.state.items.find(id);
        return item && item->good == good;
    });
}

bool hasFreeSettler(const Simulation& sim) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    return hall && hall->population > 0;
}

} // namespace

std::vector<Good> kit(Profession kind) {
    switch (kind) {
    case Profession::archer:
        return {Good::bow, Good::leatherArmor, Good::beer};
    case Profession::spearman:
        return {Good::spear, Good::leatherArmor, Good::beer};
    case Profession::crossbowman:
        return {Good::crossbow, Good::leatherArmor, Good::beer};
    case Profession::ostrelguard:
        return {Good::sword, Good::armor, Good::coin, Good::coin, Good::beer};
    default:
        return {Good::sword, Good::armor, Good::beer};
    }
}

std::vector<Profession> allowed(const Building& barracks) {
    if (barracks.trains) return *barracks.trains;
    return {defaultKinds.begin(), defaultKinds.end()};
}

std::vector<std::int64_t> soldiers(const Simulation& sim, std::int64_t barracks) {
    return sim.caches.soldierRoster.of(sim.state, barracks);
}

std::int64_t kegs(const Simulation& sim, const Building& barracks) {
    return sim.units(barracks.inputs, Goods::soldiersDrink) / 2;
}

std::int64_t kitsReady(const Simulation& sim, const Building& barracks, Profession kind) {
    const std::vector<Good> goods = kit(kind);
    if (goods.empty()) return 0;
    std::int64_t ready = INT64_MAX;
    for (const Good g : std::set<Good>(goods.begin(), goods.end())) {
        const std::int64_t have = g == Good::beer ? kegs(sim, barracks) : countOf(sim, barracks, g);
        const std::int64_t need = std::count(goods.begin(), goods.end(), g);
        ready = std::min(ready, have / need);
    }
    return ready;
}

std::optional<std::vector<std::int64_t>> kitItems(const Simulation& sim, const Building& barracks,
                                                  Profession kind) {
    std::vector<std::int64_t> picked;
    std::vector<std::int64_t> rest = barracks.inputs;
    for (const Good g : kit(kind)) {
        if (g == Good::beer) {
            const std::optional<std::vector<std::int64_t>> keg = sim.takeUnit(rest, Goods::soldiersDrink);
            if (!keg) return std::nullopt;
            picked.insert(picked.end(), keg->begin(), keg->end());
            continue;
        }
        const auto it = std::find_if(rest.begin(), rest.end(), [&](std::int64_t id) {
            const Item* item = sim.state.items.find(id);
            return item && item->good == g;
        });
        if (it == rest.end()) return std::nullopt;
        picked.push_back(*it);
        rest.erase(it);
    }
    return picked;
}

std::vector<std::string> lacking(const Simulation& sim, const Building& barracks, Profession kind) {
    std::vector<Good> left;
    for (const std::int64_t id : barracks.inputs)
        if (const Item* item = sim.state.items.find(id)) left.push_back(item->good);
    std::set<Good> missing;
    for (const Good g : kit(kind)) {
        if (g == Good::beer) {
            if (kegs(sim, barracks) == 0) missing.insert(g);
            continue;
        }
        const auto it = std::find(left.begin(), left.end(), g);
        if (it == left.end()) {
            missing.insert(g);
        } else {
            left.erase(it);
        }
    }
    std::vector<std::string> names;
    for (const Good g : missing)
        names.push_back(g == Good::beer ? std::string("beer or 2 cider") : AsciiText::lowerCase(name(g)));
    return names;
}

std::optional<std::string> hireBlocker(const Simulation& sim, const Building& b, Profession kind) {
    if (b.type != BuildingType::barracks || std::ranges::find(kinds, kind) == kinds.end())
        return "Only a Barracks hires soldiers";
    if (!b.isConstructed()) return "The Barracks isn't built yet";
    if (b.isWorkStopped()) return "Work is stopped here — resume it to hire";
    if (b.workers.empty()) return "No drillmaster yet — one moves in from the Ostrel Hall";
    if (b.training)
        return "A new " + lower(*b.training) + " is drilling — hire the next one once that drill is done";
    if (b.hire) return "A " + lower(*b.hire) + " is already hired — waiting for the drillmaster";
    if (const std::size_t n = soldiers(sim, b.id).size(); n >= maxSoldiers) return fullMusterText(n);
    if (!kitItems(sim, b, kind))
        return "No " + lower(kind) + "'s kit in the stockpile — needs " + joined(lacking(sim, b, kind), ", ");
    if (!hasFreeSettler(sim)) return "No free settler in the Ostrel Hall to recruit";
    return std::nullopt;
}

bool work(Simulation& sim, Worker& w, Building& b) {
    const std::int64_t tick = sim.state.tick;
    const std::vector<std::int64_t> mine = soldiers(sim, b.id);
    if (mine.size() >= maxSoldiers) {
        b.hire.reset();
        b.status = BuildingStatus::idle(fullMusterText(mine.size()));
        w.intent = "Keeping the soldiers' beer";
        w.timer = fullMusterPause;
        return false;
    }
    const std::int64_t thirsty = std::count_if(mine.begin(), mine.end(), [&](std::int64_t id) {
        const Worker* s = sim.state.workers.find(id);
        return s && s->soldier && s->soldier->thirsty;
    });
    const std::int64_t kegCount = kegs(sim, b);

    if (b.hire) {
        if (const std::optional<std::vector<std::int64_t>> items = kitItems(sim, b, *b.hire)) {
            const Profession kind = *b.hire;
            if (kegCount <= thirsty) {
                b.status = BuildingStatus::waiting("Saving the beer for " + std::to_string(thirsty) +
                                                   " thirsty soldier" + (thirsty == 1 ? "" : "s") +
                                                   " before drilling the hired " + lower(kind));
                w.intent = "Pouring for the thirsty";
                w.timer = waitPause;
                return false;
            }
            if (!hasFreeSettler(sim)) {
                b.status = BuildingStatus::blocked(
                    "A " + lower(kind) + " is hired — but no free settler in the Ostrel Hall to recruit");
                w.intent = "Waiting for a recruit";
                w.timer = noRecruitPause;
                return false;
            }
            sim.state.buildings.find(sim.state.hall)->population -= 1;
            const std::string reason = "Issued to a new " + lower(kind) + " at " + std::string(b.name()) +
                                       " #" + std::to_string(b.id);
            for (const std::int64_t id : *items) {
                std::erase(b.inputs, id);
                if (const Item* item = sim.state.items.find(id);
                    item && (item->good == Good::beer || item->good == Good::cider))
                    sim.state.counters.eaten[std::string(caseName(item->good))] += 1;
                sim.consumeItem(id, reason);
            }
            b.hire.reset();
            b.training = kind;
            w.phase = WorkerPhase::crafting;
            w.phaseSince = tick;
            w.timer = b.spec().workTicks;
            w.visible = true;
            w.pos = StaffSystem::workSpot(b);
            w.prevPos = w.pos;
            w.facing = -1.0;
            w.intent = "Drilling a recruit as " + one(kind);
            b.status = BuildingStatus::working();
            return true;
        }
    }

    b.hire.reset();
    std::vector<std::string> ready;
    for (const Profession kind : kinds)
        if (const std::int64_t n = kitsReady(sim, b, kind); n > 0)
            ready.push_back(std::to_string(n) + " " + lower(kind));
    if (!ready.empty()) {
        b.status = BuildingStatus::idle("Kits ready (" + joined(ready, ", ") + ") — hire a recruit to drill");
        w.intent = "Waiting for you to hire a recruit";
    } else {
        std::vector<std::string> stock;
        for (const Profession kind : allowed(b))
            stock.push_back(lower(kind) + ": " + joined(lacking(sim, b, kind), ", "));
        b.status = BuildingStatus::waiting("Stockpiling kits — " + joined(stock, " · "));
        w.intent = "Waiting for a recruit's kit";
    }
    w.timer = waitPause;
    return false;
}

void finishTraining(Simulation& sim, Building& b) {
    if (!b.training) return;
    const Profession kind = *b.training;
    b.training.reset();
    const std::int64_t tick = sim.state.tick;

    std::set<Tile> taken;
    for (const std::int64_t id : sim.soldierIDs())
        if (const Worker* s = sim.state.workers.find(id); s->soldier->post) taken.insert(*s->soldier->post);
    const Tile flag = b.flagTile();
    const std::vector<Tile> posts = sim.soldierPosts(flag, 1, false, taken);
    const Tile post = posts.empty() ? flag : posts.front();

    const Vec2 start = b.tile.center();
    std::vector<Vec2> path;
    if (const auto tiles =
            sim.caches.pathfinder.findPath(sim, b.tile, post, SoldierSystem::pathExpansions, false, true)) {
        for (std::size_t i = 1; i < tiles->size(); ++i)
            path.push_back((*tiles)[i].center());
    } else {
        path.push_back(post.center());
    }
    SoldierState soldier(post, tick + SoldierSystem::beerInterval);
    soldier.lastBeerTick = tick;
    SoldierSystem::enlist(sim, kind, b.id, start, std::move(path), WorkerPhase::goingToPost,
                          "Mustering by the barracks flag", soldier);
    b.producedCount += 1;
    sim.state.counters.produced[std::string(rawValue(kind))] += 1;
}

std::int64_t inputCap(const Simulation& sim, const Building& b, Good good) {
    const std::vector<std::int64_t>& mine = sim.caches.soldierRoster.of(sim.state, b.id);
    const auto n = static_cast<std::int64_t>(mine.size());
    if (good == Good::beer || good == Good::cider) return 3 + std::min<std::int64_t>((n + 1) / 2, 5);
    std::int64_t ranks = 0;
    if (good == Good::coin) {
        const bool canRise = std::ranges::any_of(mine, [&](std::int64_t id) {
            const Worker* s = sim.state.workers.find(id);
            return s->soldier && s->soldier->tier.value_or(0) < 2;
        });
        if (canRise) ranks = 4;
    }
    const std::int64_t pending = b.hire || b.training ? 1 : 0;
    const std::int64_t room = maxSoldiers - n - pending;
    std::int64_t kitCap = 0;
    if (room > 0) {
        const std::vector<Profession> kindsAllowed = allowed(b);
        const bool wanted = std::ranges::any_of(kindsAllowed, [&](Profession kind) {
            const std::vector<Good> goods = kit(kind);
            return std::ranges::find(goods, good) != goods.end();
        });
        if (wanted) kitCap = std::min({stockpile, room, b.spec().inputCapacity});
    }
    return std::max(ranks, kitCap);
}

} // namespace om::Barracks
