// Lodge: the service of a roadwatch lodge, its meals, supply and drink, and its status line.
#include "OstrelCore/Systems/Lodge/Lodge.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"

#include <algorithm>
#include <cstdio>

namespace om::Lodge {
namespace {

std::string catalogName() { return std::string(BuildingCatalog::spec(BuildingType::roadwatchLodge).name); }

bool isStanding(const Building& b) { return b.type == BuildingType::roadwatchLodge && !b.construction; }

} // namespace

const std::vector<std::int64_t>& posted(const Simulation& sim, std::int64_t lodge) {
    return sim.caches.postings.lodge(sim.state, lodge);
}

Service service(const Simulation& sim, const Building& lodge) {
    using K = Service::Kind;
    if (!isStanding(lodge)) return Service::of(K::unbuilt);
    if (lodge.workers.empty()) return Service::of(K::noKeeper);
    if (posted(sim, lodge.id).empty()) return Service::of(K::empty);
    if (!lodge.lodge) return Service::of(K::supplied);
    const LodgeState& st = *lodge.lodge;
    if (st.stopped.value_or(false)) return Service::of(K::stopped);
    if (!st.graceUntil) return Service::of(K::supplied);
    if (sim.state.tick >= *st.graceUntil) return Service::of(K::stopped);
    return Service::grace(*st.graceUntil - sim.state.tick);
}

const Building* servingLodge(const Simulation& sim, const SoldierState& soldier) {
    if (!soldier.lodge) return nullptr;
    const Building* lodge = sim.state.buildings.find(*soldier.lodge);
    return lodge && service(sim, *lodge).supplies() ? lodge : nullptr;
}

double ringDistance(const Building& lodge, Tile tile) {
    return std::max(0.0, lodge.tile.center().distance(tile.center()) - supplyRadius);
}

bool supplies(const Simulation& sim, const SoldierState& soldier, Tile at) {
    const Building* lodge = servingLodge(sim, soldier);
    return lodge && ringDistance(*lodge, at) <= 0;
}

bool drink(Simulation& sim, const SoldierState& soldier, Tile at, const std::string& name) {
    const Building* serving = servingLodge(sim, soldier);
    if (!serving || ringDistance(*serving, at) > 0) return false;
    const std::int64_t id = serving->id;
    Building& lodge = *sim.state.buildings.find(id);
    const std::optional<std::vector<std::int64_t>> unit = sim.takeUnit(lodge.inputs, Goods::soldiersDrink);
    if (!unit) return false;
    SoldierSystem::pour(sim, *unit, "Drunk by " + name + " at " + catalogName() + " #" + std::to_string(id));
    return true;
}

std::int64_t meals(const Simulation& sim, const Building& lodge) {
    return sim.units(lodge.inputs, Goods::meals) / 2;
}

std::int64_t beer(const Simulation& sim, const Building& lodge) {
    return sim.units(lodge.inputs, Goods::soldiersDrink) / 2;
}

StatusLine statusLine(const Simulation& sim, const Building& lodge) {
    using K = Service::Kind;
    const std::string cap = std::to_string(capacity);
    const std::string g = std::to_string(posted(sim, lodge.id).size()) + "/" + cap;
    const Service s = service(sim, lodge);
    switch (s.kind) {
    case K::unbuilt:
        return {"Under construction", "Ve výstavbě", Tone::dim};
    case K::noKeeper:
        return {"Garrison " + g + " · no keeper yet", "Posádka " + g + " · chybí správce", Tone::warn};
    case K::empty:
        return {"Garrison 0/" + cap + " · post soldiers from a Barracks",
                "Posádka 0/" + cap + " · přidělte vojáky z kasáren", Tone::dim};
    case K::supplied:
        return {"Garrison " + g + " · supplied", "Posádka " + g + " · zásobena", Tone::good};
    case K::grace: {
        const auto seconds = static_cast<std::int64_t>(static_cast<double>(s.left) / 20.0);
        char clock[32];
        std::snprintf(clock, sizeof clock, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
        return {"Out of meals — grace " + std::string(clock) + ", then the lodge stops extending supply",
                "Došla jídla — výprava ještě chvíli, pak strážnice přestane prodlužovat zásobování",
                Tone::warn};
    }
    case K::stopped:
        break;
    }
    return {"Garrison " + g + " · stopped for lack of food — soldiers are supplied from home only",
            "Posádka " + g + " · zastaveno pro nedostatek jídla", Tone::bad};
}

void update(Simulation& sim) {
    const std::int64_t now = sim.state.tick;
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        Building& lodge = *sim.state.buildings.find(id);
        if (!isStanding(lodge)) continue;
        LodgeState st = lodge.lodge.value_or(LodgeState{});
        const bool manned = !lodge.workers.empty() && !posted(sim, id).empty();
        if (!manned) {
            st.mealDue.reset();
            if (!st.graceUntil && !st.stopped && !st.mealsServed) {
                lodge.lodge.reset();
            } else {
                lodge.lodge = st;
            }
            continue;
        }
        if (st.mealDue && *st.mealDue > now) continue;
        if (const std::optional<std::vector<std::int64_t>> meal = sim.takeUnit(lodge.inputs, Goods::meals)) {
            const std::string reason = "Eaten on watch at " + catalogName() + " #" + std::to_string(id);
            for (const std::int64_t item : *meal)
                sim.consumeItem(item, reason);
            st.mealDue = now + mealInterval;
            st.mealsServed = st.mealsServed.value_or(0) + 1;
            st.graceUntil.reset();
            st.stopped.reset();
        } else {
            st.mealDue = now;
            if (st.stopped.value_or(false)) {
                // stopped until a meal comes
            } else if (!st.graceUntil) {
                st.graceUntil = now + graceTicks;
            } else if (now >= *st.graceUntil) {
                st.stopped = true;
                st.graceUntil.reset();
            }
        }
        sim.state.buildings.find(id)->lodge = st;
    }
}

} // namespace om::Lodge
