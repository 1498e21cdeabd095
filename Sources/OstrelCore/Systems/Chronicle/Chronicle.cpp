// Chronicle: the open goals and their periodic completion, with the gifts put into the hall.
#include "OstrelCore/Systems/Chronicle/Chronicle.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::Chronicle {
namespace {

bool isCompleted(const Simulation& sim, const ChronicleGoal& goal) {
    const auto& done = sim.state.chronicle;
    return done && std::find(done->begin(), done->end(), goal.id) != done->end();
}

// Creates the goal's gift unit by unit in the hall's storage; nothing without a hall.
void giveGift(Simulation& sim, const ChronicleGoal& goal) {
    const std::int64_t hallId = sim.state.hall;
    if (!sim.state.buildings.contains(hallId)) return;
    const std::string history = "Gift of the chronicle: " + goal.title;
    for (const GoodAmount& gift : goal.reward) {
        for (std::int64_t unit = 0; unit < gift.count; ++unit) {
            const std::int64_t id =
                sim.createItem(gift.good, std::nullopt, ItemLocation::building(hallId, ItemSlot::storage),
                               ItemSource::chronicle);
            sim.state.items.modify(id, [&](Item& item) { item.log(sim.state.tick, history); });
            sim.state.buildings.modify(hallId,
                                       [&](Building& hall) { listItem(sim, hall, StockList::storage, id); });
        }
    }
}

} // namespace

std::vector<const ChronicleGoal*> open(const Simulation& sim) {
    std::vector<const ChronicleGoal*> shown;
    open(sim, shown);
    return shown;
}

void open(const Simulation& sim, std::vector<const ChronicleGoal*>& into) {
    into.clear();
    for (const ChronicleGoal& goal : goals()) {
        if (into.size() == openLimit) break;
        if (!isCompleted(sim, goal)) into.push_back(&goal);
    }
}

void update(Simulation& sim) {
    // The goals `open` lists, walked without the list: completing one adds only its own id, which no
    // later goal's openness depends on.
    std::size_t shown = 0;
    for (const ChronicleGoal& goal : goals()) {
        if (shown == openLimit) break;
        if (isCompleted(sim, goal)) continue;
        shown += 1;
        if (goal.progress(sim) < goal.target) continue;
        if (!sim.state.chronicle) sim.state.chronicle.emplace();
        sim.state.chronicle->push_back(goal.id);
        giveGift(sim, goal);
    }
}

} // namespace om::Chronicle
