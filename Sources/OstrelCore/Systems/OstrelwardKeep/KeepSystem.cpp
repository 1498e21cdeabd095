// KeepSystem: the keep's meal step, status, drink and demands.
#include "OstrelCore/Systems/OstrelwardKeep/KeepSystem.hpp"

#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"

#include <algorithm>

namespace om::KeepSystem {
namespace {

// The base score of the keep's demands, and the bonus of a line with nothing of its pool in stock.
constexpr double baseScore = 44;
constexpr double emptyBonus = 6;

std::string numbered(std::int64_t keep) {
    return std::string(BuildingCatalog::spec(BuildingType::ostrelwardKeep).name) + " #" +
           std::to_string(keep);
}

} // namespace

void serve(Simulation& sim, std::int64_t keep) {
    Building* b = sim.state.buildings.find(keep);
    if (!b) return;
    const std::int64_t now = sim.state.tick;
    KeepState st = b->keep.value_or(KeepState{});
    std::optional<std::vector<std::int64_t>> meal;
    if (sim.keepGarrison(keep).empty()) {
        st.mealDue.reset();
        st.graceUntil.reset();
        st.stopped.reset();
    } else if (!st.mealDue || *st.mealDue <= now) {
        meal = sim.takeUnit(b->inputs, Goods::meals);
        if (meal) {
            SoldierSystem::pour(sim, *meal, "Eaten by the garrison of " + numbered(keep));
            st.mealDue = now + OstrelwardKeep::mealInterval;
            st.graceUntil.reset();
            st.stopped.reset();
            st.mealsEaten = st.mealsEaten.value_or(0) + 1;
        } else if (!st.mealDue || st.stopped.value_or(false)) {
            st.stopped = true;
            st.mealDue.reset();
        } else if (st.graceUntil) {
            if (now >= *st.graceUntil) {
                st.stopped = true;
                st.graceUntil.reset();
                st.mealDue.reset();
            }
        } else {
            st.graceUntil = now + OstrelwardKeep::graceTicks;
        }
    }
    b = sim.state.buildings.find(keep);
    b->keep = st;
    b->status = status(sim, *b);
}

BuildingStatus status(const Simulation& sim, const Building& keep) {
    using K = KeepService::Kind;
    const std::string cap = std::to_string(OstrelwardKeep::garrisonCap);
    const KeepService service = sim.keepService(keep.id);
    const std::string garrison = "Garrison " + std::to_string(sim.keepGarrison(keep.id).size()) + "/" + cap;
    switch (service.kind) {
    case K::unfinished:
        return BuildingStatus::waiting("Under construction");
    case K::unmanned:
        return BuildingStatus::idle("Garrison 0/" + cap + " — select soldiers and post them here");
    case K::supplied:
        return BuildingStatus::working();
    case K::grace:
        return BuildingStatus::waiting(garrison + " · out of meals — supply stops in " +
                                       Inspector::duration(service.until - sim.state.tick));
    case K::stopped:
        break;
    }
    if (!keep.keep || keep.keep->mealsEaten.value_or(0) == 0)
        return BuildingStatus::waiting(garrison + " · waiting for meals before the service starts");
    return BuildingStatus::blocked(garrison +
                                   " · supply stopped — no meals; soldiers drink from the barracks");
}

bool drink(Simulation& sim, std::int64_t keep, const std::string& name) {
    if (!sim.keepService(keep).inService()) return false;
    Building* b = sim.state.buildings.find(keep);
    if (!b) return false;
    const std::optional<std::vector<std::int64_t>> unit = sim.takeUnit(b->inputs, Goods::soldiersDrink);
    if (!unit) return false;
    SoldierSystem::pour(sim, *unit, "Drunk by " + name + " at " + numbered(keep));
    return true;
}

void requests(const Simulation& sim, const Building& keep, std::vector<EconomySystem::Request>& into) {
    struct Line {
        std::span<const Good> pool;
        std::int64_t cap;
        PriorityCategory category;
    };
    const Line lines[] = {{Goods::meals, OstrelwardKeep::mealTarget, PriorityCategory::food},
                          {Goods::soldiersDrink, OstrelwardKeep::beerTarget, PriorityCategory::equipment}};
    for (const Line& line : lines) {
        const std::int64_t missing =
            EconomySystem::stillMissing(sim, keep, line.pool, line.cap, ItemSlot::input, true);
        if (missing <= 0) continue;
        double score = baseScore * weight(sim.state.priority(line.category)) * weight(keep.priority);
        if (sim.units(keep.inputs, line.pool) == 0) score += emptyBonus;
        const GoodPool pool(line.pool);
        for (const Good good : line.pool) {
            const std::int64_t n = EconomySystem::requestable(sim, keep, good, line.pool, line.cap, missing);
            if (n > 0) into.push_back({keep.id, good, n, score, line.category, pool, line.cap});
        }
    }
}

} // namespace om::KeepSystem
