// The herds of the donkey farms and the stray pool: the herd queries, breeding and feeding, a farm
// demolished, older saves' tethered donkeys, the evening meal, strays taken in and the trade loan.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"

#include <algorithm>

namespace om::DonkeySystem {
namespace {

std::int64_t readyIn(const Building& farm) {
    return std::max<std::int64_t>(0, farm.herdStalls.value_or(0) - farm.herdHungry.value_or(0));
}

// The first finished donkey farm in id order, other than `besides`; null when there is none.
Building* firstFarm(Simulation& sim, std::int64_t besides = 0) {
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        Building* b = sim.state.buildings.find(id);
        if (id != besides && isFinishedFarm(*b)) return b;
    }
    return nullptr;
}

// The hungry donkeys of the farm eat from its trough while both last.
void feedFromTrough(Building& farm) {
    if (!farm.trough) return;
    const std::int64_t fed = std::min(farm.herdHungry.value_or(0), *farm.trough);
    if (fed < 1) return;
    farm.herdHungry = farm.herdHungry.value_or(0) - fed;
    *farm.trough -= fed;
}

} // namespace

bool isFinishedFarm(const Building& building) {
    return building.type == BuildingType::donkeyFarm && !building.construction;
}

std::int64_t ready(const Simulation& sim) {
    std::int64_t count = sim.state.donkeyPool.value_or(0);
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (isFinishedFarm(b)) count += readyIn(b);
    });
    return count;
}

std::int64_t stalled(const Simulation& sim) {
    std::int64_t count = sim.state.donkeyPool.value_or(0);
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (isFinishedFarm(b)) count += b.herdStalls.value_or(0);
    });
    return count;
}

std::int64_t total(const Simulation& sim) { return stalled(sim) + out(sim); }

std::int64_t cap(const Simulation& sim) { return perFarm * farmCount(sim); }

std::int64_t farmCount(const Simulation& sim) {
    std::int64_t count = 0;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (isFinishedFarm(b)) count += 1;
    });
    return count;
}

std::int64_t out(const Simulation& sim) {
    return sim.state.donkeys ? static_cast<std::int64_t>(sim.state.donkeys->size()) : 0;
}

std::int64_t strays(const Simulation& sim) { return sim.state.donkeyPool.value_or(0); }

std::int64_t herd(const Simulation& sim, const Building& farm) {
    std::int64_t count = farm.herdStalls.value_or(0);
    if (sim.state.donkeys) {
        for (const PackDonkey& d : *sim.state.donkeys)
            if (d.home == farm.id) count += 1;
    }
    return count;
}

bool isFed(const Building& farm) {
    return isFinishedFarm(farm) && !farm.isWorkStopped() && !farm.workers.empty() &&
           farm.status.kind == BuildingStatus::Kind::working;
}

bool needsFeeding(const Simulation& sim, const Building& farm) {
    return herd(sim, farm) < perFarm || !farm.trough || *farm.trough < troughCap;
}

void addToStalls(Simulation& sim, std::int64_t building, std::int64_t n) {
    if (Building* b = sim.state.buildings.find(building)) b->herdStalls = b->herdStalls.value_or(0) + n;
}

void cycleDone(Simulation& sim, Building& farm) {
    const std::int64_t h = herd(sim, farm);
    if (perFarm - h > 0) farm.herdStalls = farm.herdStalls.value_or(0) + std::min(perFarm - h, perCycle);
    farm.trough = std::min(farm.trough.value_or(0) + mealsPerFeed, troughCap);
    const std::int64_t fed = std::min(*farm.trough, farm.herdHungry.value_or(0));
    if (fed >= 1) {
        farm.herdHungry = farm.herdHungry.value_or(0) - fed;
        *farm.trough -= fed;
    }
}

void farmGone(Simulation& sim, std::int64_t farm) {
    Building* gone = sim.state.buildings.find(farm);
    if (!gone) return;
    const std::int64_t stalls = gone->herdStalls.value_or(0);
    const std::int64_t hungry = gone->herdHungry.value_or(0);
    gone->herdStalls.reset();
    gone->herdHungry.reset();
    if (stalls < 1) return;
    if (Building* other = firstFarm(sim, farm)) {
        other->herdStalls = other->herdStalls.value_or(0) + stalls;
        other->herdHungry = other->herdHungry.value_or(0) + hungry;
        feedFromTrough(*other);
    } else {
        sim.state.donkeyPool = sim.state.donkeyPool.value_or(0) + stalls;
    }
}

void migrateTethered(WorldState& state) {
    for (const std::int64_t id : state.workers.liveIds()) {
        Worker* w = state.workers.find(id);
        if (!w->donkey.value_or(false)) continue;
        w->donkey.reset();
        state.donkeyPool = state.donkeyPool.value_or(0) + 1;
    }
}

void nightfall(Simulation& sim) {
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        Building* farm = sim.state.buildings.find(id);
        if (!isFinishedFarm(*farm) || farm->herdStalls.value_or(0) < 1) continue;
        const std::int64_t stalls = *farm->herdStalls;
        farm->herdHungry = stalls;
        if (farm->trough && *farm->trough >= 1) {
            const std::int64_t fed = std::min(*farm->trough, stalls);
            farm->herdHungry = stalls - fed;
            *farm->trough -= fed;
        }
    }
}

void takeInStrays(Simulation& sim) {
    const std::int64_t pool = sim.state.donkeyPool.value_or(0);
    if (pool < 1) return;
    const Building* farm = firstFarm(sim);
    if (!farm) return;
    addToStalls(sim, farm->id, pool);
    sim.state.donkeyPool = 0;
}

bool takeForTrade(Simulation& sim) {
    if (sim.state.donkeyPool.value_or(0) >= 1) {
        *sim.state.donkeyPool -= 1;
        return true;
    }
    const Building* chosen = nullptr;
    std::int64_t most = 0;
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        const Building* b = sim.state.buildings.find(id);
        if (!isFinishedFarm(*b)) continue;
        const std::int64_t n = readyIn(*b);
        if (!chosen || n > most) {
            chosen = b;
            most = n;
        }
    }
    if (!chosen || most < 1) return false;
    addToStalls(sim, chosen->id, -1);
    return true;
}

} // namespace om::DonkeySystem
