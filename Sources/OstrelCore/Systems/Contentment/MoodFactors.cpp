// The mood factors, each line listed only while its cause is present, and the popularity they make.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/Residency/Residency.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/TomorrowsPromise.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>
#include <cmath>

namespace om::Contentment {
namespace {

double rationPoints(Rations rations) {
    switch (rations) {
    case Rations::none:
        return -20;
    case Rations::half:
        return -8;
    case Rations::normal:
        return 0;
    case Rations::extra:
        return 8;
    }
    return 0;
}

double tithePoints(Tithe tithe) {
    switch (tithe) {
    case Tithe::gifts:
        return 5;
    case Tithe::none:
        return 0;
    case Tithe::light:
        return -3;
    case Tithe::fair:
        return -7;
    case Tithe::heavy:
        return -12;
    }
    return 0;
}

// "1 garden", "3 gardens", appended to `into`.
std::string& counted(std::string& into, std::int64_t n, const char* one, const char* many) {
    return into.append(std::to_string(n)).append(" ").append(n == 1 ? one : many);
}

// The finished buildings the mood looks at.
struct Amenities {
    std::int64_t staffedTaverns = 0;
    std::int64_t staffedShrines = 0;
    std::int64_t gardens = 0;
    std::int64_t statues = 0;
    std::int64_t dwellings = 0;
};

Amenities amenities(const Simulation& sim) {
    const WorldState& state = sim.state;
    Amenities found;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& b = *state.buildings.find(id);
        if (b.construction) continue;
        const bool staffed = staffAtPost(sim, b);
        if (b.type == BuildingType::tavern && staffed) found.staffedTaverns += 1;
        if (b.type == BuildingType::shrine && staffed) found.staffedShrines += 1;
        if (b.type == BuildingType::garden) found.gardens += 1;
        if (b.type == BuildingType::statue) found.statues += 1;
        if (b.isDwelling()) found.dwellings += 1;
    }
    return found;
}

// Wolves standing on the realm's own land.
std::int64_t wolvesOnOwnLand(const Simulation& sim) {
    if (!sim.state.wolves) return 0;
    std::int64_t count = 0;
    for (const std::int64_t id : sim.state.wolves->liveIds())
        if (sim.isOwned(sim.state.wolves->find(id)->pos.tile())) count += 1;
    return count;
}

// Hands every factor present to `add(name, points, note)`, in the order they are listed; `note(into)`
// appends the note's text and is called only where it is read, so summing the points writes no text.
template <class Add>
void eachFactor(const Simulation& sim, const Add& add) {
    const WorldState& state = sim.state;

    const Rations rations = state.rations.value_or(Rations::normal);
    add("Rations", rationPoints(rations), [&](std::string& into) { into.append(name(rations)); });

    if (state.starving.value_or(false))
        add("Hunger", -15, [](std::string& into) { into.append("The stores ran out of food"); });

    std::int64_t needing = 0;
    std::int64_t housed = 0;
    for (const std::int64_t id : state.workers.liveIds()) {
        const Worker& w = *state.workers.find(id);
        if (!Residency::needsHome(w)) continue;
        needing += 1;
        if (w.home) housed += 1;
    }
    if (needing >= 1)
        add("Homes", std::round(-6.0 + 10.0 * static_cast<double>(housed) / static_cast<double>(needing)),
            [&](std::string& into) {
                into.append(std::to_string(housed))
                    .append(" of ")
                    .append(std::to_string(needing))
                    .append(" workers have a home");
            });

    const Amenities have = amenities(sim);
    if (have.staffedTaverns > 0)
        add("Tavern", std::round(8.0 * tavernShare(sim)), [&](std::string& into) {
            into.append(std::to_string(pouringTaverns(sim))).append(" of ");
            counted(into, have.staffedTaverns, "tavern", "taverns").append(" pouring");
        });

    const double homeDrinks = homeDrinkShare(sim);
    if (homeDrinks > 0)
        add("Cider at home", std::round(4.0 * homeDrinks), [&](std::string& into) {
            counted(into, uncoveredAtHome(sim), "settler drinks", "settlers drink").append(" cider at home");
        });

    if (have.staffedShrines > 0)
        add("Shrine", std::round(6.0 * shrineShare(sim)), [&](std::string& into) {
            counted(into, have.staffedShrines, "staffed shrine", "staffed shrines");
        });

    if (have.gardens > 0)
        add("Gardens", static_cast<double>(std::min<std::int64_t>(6, 2 * have.gardens)),
            [&](std::string& into) { counted(into, have.gardens, "garden", "gardens"); });

    if (have.statues > 0)
        add("Statue", static_cast<double>(std::min<std::int64_t>(8, 4 * have.statues)),
            [&](std::string& into) { counted(into, have.statues, "statue", "statues"); });

    if (have.dwellings > 0) {
        const std::int64_t pots = storedCount(sim, [](Good g) { return g == Good::pottery; });
        add("Pottery", static_cast<double>(std::min<std::int64_t>(5, pots / 2)),
            [&](std::string& into) { counted(into, pots, "pot", "pots").append(" in store"); });
    }

    if (sim.festivalActive())
        add("Festival", 10, [](std::string& into) { into.append("A festival is under way"); });

    if (state.tithe && *state.tithe != Tithe::none) {
        if (*state.tithe == Tithe::gifts && !anyFreeGoldInHall(sim))
            add("Tithe", 0, [](std::string& into) { into.append("No gold in the hall to give"); });
        else
            add("Tithe", tithePoints(*state.tithe),
                [&](std::string& into) { into.append(name(*state.tithe)); });
    }

    if (state.promiseOutcome && state.promiseOutcome->isRecent(state.tick)) {
        const PromiseOutcome& outcome = *state.promiseOutcome;
        add("Promise", outcome.kept ? TomorrowsPromise::mood : -TomorrowsPromise::mood,
            [&](std::string& into) { into.append(TomorrowsPromise::outcomeText(outcome)); });
    }

    if (Walls::hallEnclosed(sim))
        add("Walls", 3, [](std::string& into) { into.append("The hall is walled in"); });

    const std::int64_t wolves = wolvesOnOwnLand(sim);
    if (wolves > 0)
        add("Wolves", static_cast<double>(-2 * std::min<std::int64_t>(wolves, 3)),
            [&](std::string& into) { counted(into, wolves, "wolf", "wolves").append(" on your land"); });
}

} // namespace

std::vector<MoodFactor> factors(const Simulation& sim) {
    std::vector<MoodFactor> lines;
    factors(sim, lines);
    return lines;
}

void factors(const Simulation& sim, std::vector<MoodFactor>& into) {
    std::size_t count = 0;
    eachFactor(sim, [&](const char* factor, double value, const auto& note) {
        if (count == into.size()) into.emplace_back();
        MoodFactor& line = into[count++];
        line.name.assign(factor);
        line.value = value;
        line.note.clear();
        note(line.note);
    });
    into.resize(count);
}

double targetPopularity(const Simulation& sim) {
    double sum = 0;
    eachFactor(sim, [&](const char*, double value, const auto&) { sum += value; });
    return std::clamp(50.0 + sum, 0.0, 100.0);
}

} // namespace om::Contentment
