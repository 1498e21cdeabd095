// The five parts of a realm's score and the texts of a standings row.
#include "OstrelCore/Systems/RealmScore/RealmScore.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

namespace om::RealmScore {

Breakdown breakdown(const Simulation& sim) {
    const WorldState& state = sim.state;
    Breakdown score;

    std::int64_t produced = 0;
    for (const auto& [good, count] : state.counters.produced)
        produced += count;
    std::int64_t workplaces = 0;
    std::int64_t towers = 0;
    std::int64_t gold = 0;
    std::int64_t coin = 0;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& building = *state.buildings.find(id);
        const BuildingSpec& spec = building.spec();
        if (spec.isStorage) {
            for (const std::int64_t itemId : building.storage) {
                const Item* item = state.items.find(itemId);
                if (item && item->good == Good::gold) gold += 1;
                if (item && item->good == Good::coin) coin += 1;
            }
        }
        if (!building.isConstructed()) continue;
        if (spec.profession) workplaces += 1;
        if (building.type == BuildingType::watchtower) towers += 1;
    }
    score.economy = produced / 5 + 5 * workplaces;

    std::int64_t owned = 0;
    for (const bool own : state.owned)
        owned += own ? 1 : 0;
    score.size = 2 * Contentment::settlers(sim) + owned / 20;

    std::int64_t soldiers = 0;
    for (const std::int64_t id : state.workers.liveIds())
        if (!state.workers.find(id)->job.isCivilian()) soldiers += 1;
    score.military = 10 * soldiers + 8 * towers + Walls::builtWallCount(sim) / 4;

    score.gold = 5 * gold + 3 * coin;

    const auto completedGoals = static_cast<std::int64_t>(state.chronicle ? state.chronicle->size() : 0);
    score.progress = 50 * static_cast<std::int64_t>(CivicChapters::current(sim)) + 10 * completedGoals;
    return score;
}

std::string Standing::scoreText() const {
    std::string text = std::to_string(score.total());
    if (team) text += " / ⌀ " + std::to_string(team->total);
    return text;
}

std::string Standing::detail() const {
    std::string text = name + ": economy " + std::to_string(score.economy) + " · size " +
                       std::to_string(score.size) + " · military " + std::to_string(score.military) +
                       " · gold " + std::to_string(score.gold) + " · progress " +
                       std::to_string(score.progress);
    if (team) text += " · team " + std::to_string(team->team) + " " + std::to_string(team->total);
    return text;
}

} // namespace om::RealmScore
