// ConstructionSystem: the builder's walk to the site, its waiting for goods with the status that says
// why, its steps of work, and the finishing of sites and enlargements.
#include "OstrelCore/Systems/WorldSystems/ConstructionSystem.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"
#include "OstrelCore/Systems/Residency/Residency.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"
#include "OstrelCore/Systems/WorldSystems/StagedConstruction.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace om::ConstructionSystem {
namespace {

// The text before the first blank; the whole name when it holds none.
std::string_view firstWord(std::string_view name) { return name.substr(0, name.find(' ')); }

std::int64_t usedOf(const ConstructionState& state, Good good) {
    const auto found = std::find_if(state.used.begin(), state.used.end(),
                                    [&](const GoodAmount& a) { return a.good == good; });
    return found != state.used.end() ? found->count : 0;
}

const GoodAmount* entryOf(const std::vector<GoodAmount>& list, Good good) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const GoodAmount& a) { return a.good == good; });
    return found != list.end() ? &*found : nullptr;
}

// The first input whose item exists, whose good the list names, and of which fewer have been used
// than the list allows.
std::optional<std::size_t> firstWithin(const Simulation& sim, const Building& building,
                                       const ConstructionState& state, const std::vector<GoodAmount>& list) {
    for (std::size_t k = 0; k < building.inputs.size(); ++k) {
        const Item* item = sim.state.items.find(building.inputs[k]);
        if (!item) continue;
        const GoodAmount* entry = entryOf(list, item->good);
        if (entry && usedOf(state, item->good) < entry->count) return k;
    }
    return std::nullopt;
}

void countUsed(ConstructionState& state, Good good) {
    const auto found = std::find_if(state.used.begin(), state.used.end(),
                                    [&](const GoodAmount& a) { return a.good == good; });
    if (found != state.used.end())
        found->count += 1;
    else
        state.used.push_back({good, 1});
}

// A step of building begins; the caller writes the builder's intent.
void startStep(Worker& worker, Building& building, std::int64_t tick) {
    WorkerSystem::setPhase(worker, WorkerPhase::constructing, tick);
    worker.timer = ConstructionState::ticksPerStep;
    building.status.set(BuildingStatus::Kind::working, {});
}

// An enlargement with empty inputs takes the first stored good its cost still asks for (the hall
// builds with what it holds).
void takeFromStorage(Simulation& sim, Building& building, const ConstructionState& state) {
    const std::optional<std::vector<GoodAmount>> cost = building.upgradeCost();
    if (!cost) return;
    for (auto it = building.storage.begin(); it != building.storage.end(); ++it) {
        const Item* item = sim.state.items.find(*it);
        if (!item) continue;
        const GoodAmount* entry = entryOf(*cost, item->good);
        if (!entry || usedOf(state, item->good) >= entry->count) continue;
        const std::int64_t id = *it;
        building.storage.erase(it);
        sim.caches.stockCounts.moved(sim, building.id, StockList::storage, id, -1);
        listItem(sim, building, StockList::input, id);
        sim.setLocation(id, ItemLocation::building(building.id, ItemSlot::input));
        return;
    }
}

// Writes why the site waits into `text` (a buffer kept between calls, so a waiting site's tick makes
// no new text).
void waitingText(Simulation& sim, const Building& building, const ConstructionState& state, bool upgrade,
                 std::string& text) {
    if (!building.incoming.empty()) {
        text.assign("Waiting for materials — ");
        text += std::to_string(building.incoming.size());
        text += " on the way";
    } else if (!roadConnected(sim, building)) {
        text.assign("Not connected to the road network");
    } else {
        text.assign("Waiting for materials (");
        text += std::to_string(state.stepsTotal - state.stepsDone);
        text += " still needed)";
    }

    if (!upgrade && building.type == BuildingType::ostrelwardKeep) {
        if (const std::optional<std::string> stage = stageName(building, state)) {
            const std::vector<GoodAmount> missing = StagedConstruction::stageMissing(sim, building);
            if (!missing.empty()) {
                text = *stage + ": ";
                for (std::size_t k = 0; k < missing.size(); ++k) {
                    if (k > 0) text += ", ";
                    const GoodAmount& m = missing[k];
                    text += std::to_string(m.count) + " " +
                            AsciiText::lowerCase(m.count == 1 ? name(m.good) : plural(m.good));
                }
                text += " missing";
                if (!building.incoming.empty())
                    text += " (" + std::to_string(building.incoming.size()) + " on the way)";
            }
        }
    }
}

void finishSite(Simulation& sim, Worker& worker, Building& building) {
    building.construction.reset();
    complete(sim, building.id);
    sim.sendHome(worker.id, "Finished " + building.spec().name + " — walking home");
}

void finishUpgrade(Simulation& sim, Worker& worker, Building& building) {
    const std::int64_t oldHousing = building.housing();
    building.upgrade.reset();
    building.level += 1;
    const std::int64_t newHousing = building.housing();
    sim.state.populationCap += newHousing - oldHousing;
    if (building.isDwelling())
        building.status.set(BuildingStatus::Kind::idle, Residency::homeStatus(building));
    const std::string displayName(building.displayName());
    const std::int64_t territoryRadius = building.territoryRadius();
    sim.releaseSiteMaterials(building.id, "The " + displayName + " was finished before delivery", true);
    if (territoryRadius > 0) TerritorySystem::recompute(sim);
    sim.sendHome(worker.id, "The " + displayName + " is finished — walking home");
}

} // namespace

void update(Simulation& sim, std::int64_t workerId, std::int64_t siteId) {
    Worker* found = sim.state.workers.find(workerId);
    if (!found) return;
    Building* foundSite = sim.state.buildings.find(siteId);
    if (!foundSite || (!foundSite->construction && !foundSite->upgrade)) {
        sim.sendHome(workerId, "Construction finished or cancelled — walking home");
        return;
    }
    // Both records stay in their stores for the whole step (no step adds or removes a worker or a
    // building before the site is finished), so they are worked on in place.
    Worker& worker = *found;
    Building& building = *foundSite;
    const bool upgrade = !building.construction;
    ConstructionState& state = upgrade ? *building.upgrade : *building.construction;
    const std::int64_t tick = sim.state.tick;

    switch (worker.phase) {
    case WorkerPhase::goingToPost:
        worker.activity = Activity::walk;
        Text::assign(sim.caches.text, "Builder ", firstWord(worker.name), " is on the way");
        building.status.set(BuildingStatus::Kind::waiting, sim.caches.text);
        if (WorkerSystem::move(worker, 1.0)) {
            WorkerSystem::setPhase(worker, WorkerPhase::waitingForMaterials, tick);
            worker.idleTicks = 0;
        }
        break;

    case WorkerPhase::constructing: {
        worker.activity = Activity::hammer;
        state.stepProgress += sim.workStep();
        worker.timer -= 1;
        if (state.stepProgress < ConstructionState::ticksPerStep) break;
        state.stepProgress = 0;
        state.stepsDone += 1;
        if (const StagedConstruction::Stages* stages = BuildingCatalog::constructionStages(building.type)) {
            std::int64_t stage = StagedConstruction::stage(*stages, state);
            const auto last = static_cast<std::int64_t>(stages->size()) - 1;
            while (stage < last && state.stepsDone >= StagedConstruction::steps(*stages, stage))
                stage += 1;
            state.stage = stage;
        }
        if (state.stepsDone < state.stepsTotal) {
            WorkerSystem::setPhase(worker, WorkerPhase::waitingForMaterials, tick);
            break;
        }
        if (upgrade)
            finishUpgrade(sim, worker, building);
        else
            finishSite(sim, worker, building);
        return;
    }

    case WorkerPhase::waitingForMaterials: {
        // A good was taken for a step its builder never finished (the builder left): carry on with it.
        // Sites and enlargements alike, or an enlargement would wait for ever for that last good.
        if (state.stepsDone < state.usedCount()) {
            startStep(worker, building, tick);
            worker.intent.assign("Carrying on with the building");
            break;
        }
        if (upgrade && building.inputs.empty()) takeFromStorage(sim, building, state);
        if (const std::optional<std::size_t> i = buildableInput(sim, building, state, upgrade)) {
            const std::int64_t itemId = building.inputs[*i];
            building.inputs.erase(building.inputs.begin() + static_cast<std::ptrdiff_t>(*i));
            sim.caches.stockCounts.moved(sim, building.id, StockList::input, itemId, -1);
            const Item* item = sim.state.items.find(itemId);
            const std::optional<Good> good = item ? std::optional<Good>(item->good) : std::nullopt;
            sim.consumeItem(itemId, "Built into the site");
            if (good) countUsed(state, *good);
            startStep(worker, building, tick);
            if (good) {
                worker.intent.assign("Building with ");
                AsciiText::appendLowerCase(worker.intent, name(*good));
            } else {
                worker.intent.assign("Building with materials");
            }
            break;
        }
        WorkerSystem::idleActivity(worker, tick);
        std::string& text = sim.caches.text;
        waitingText(sim, building, state, upgrade, text);
        if (upgrade) {
            if (building.type == BuildingType::ostrelHall ||
                BuildingCatalog::workplaceUpgrade(building.type)) {
                building.status = BuildingStatus::working();
            } else {
                const std::optional<std::string_view> next = building.upgradeName();
                building.status =
                    BuildingStatus::waiting("Enlarging into a " + std::string(next ? *next : "bigger home") +
                                            " — " + AsciiText::lowerCase(text));
            }
        } else {
            building.status.set(BuildingStatus::Kind::waiting, text);
        }
        worker.intent = "Waiting for materials";
        break;
    }

    default:
        WorkerSystem::setPhase(worker, WorkerPhase::waitingForMaterials, tick);
        break;
    }
}

void complete(Simulation& sim, std::int64_t id) {
    Building* found = sim.state.buildings.find(id);
    if (!found) return;
    found->status.set(BuildingStatus::Kind::waiting, "Waiting for a settler to move in");
    found->completedTick = sim.state.tick;
    sim.releaseSiteMaterials(id, "Construction finished before delivery", false);
    sim.state.counters.buildingsCompleted += 1;
    Building* building = sim.state.buildings.find(id);
    if (!building) return;
    const std::int64_t housing = building->housing();
    if (housing > 0) {
        sim.state.populationCap += housing;
        if (building->isDwelling())
            building->status.set(BuildingStatus::Kind::idle, Residency::homeStatus(*building));
    }
    if (building->spec().territoryRadius > 0) TerritorySystem::recompute(sim);
}

Vec2 workSpot(const Building& building) {
    const Vec2 a = building.tile.center();
    const Vec2 f = building.flagTile().center();
    return {a.x + (f.x - a.x) * 0.5 + 0.25, a.y + (f.y - a.y) * 0.5 - 0.25};
}

std::optional<std::size_t> buildableInput(const Simulation& sim, const Building& building,
                                          const ConstructionState& state, bool upgrade) {
    if (upgrade) {
        const std::optional<std::vector<GoodAmount>> cost = building.upgradeCost();
        if (!building.spec().acceptedInputs().empty() && cost)
            return firstWithin(sim, building, state, *cost);
    } else if (BuildingCatalog::constructionStages(building.type)) {
        return firstWithin(sim, building, state, StagedConstruction::allowed(building, state));
    }
    if (building.inputs.empty()) return std::nullopt;
    return 0;
}

bool roadConnected(Simulation& sim, const Building& building) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return false;
    return std::isfinite(sim.caches.router.distance(building.flagNode, hall->flagNode, sim, false));
}

std::optional<std::string> stageName(const Building& building, const ConstructionState& state) {
    if (building.type != BuildingType::ostrelwardKeep) return std::nullopt;
    const StagedConstruction::Stages* stages = BuildingCatalog::constructionStages(building.type);
    if (!stages) return std::nullopt;
    const std::int64_t stage = StagedConstruction::stage(*stages, state);
    const std::vector<OstrelwardKeep::Stage>& named = OstrelwardKeep::stages();
    if (stage < 0 || stage >= static_cast<std::int64_t>(named.size())) return std::nullopt;
    return std::string(named[static_cast<std::size_t>(stage)].name);
}

} // namespace om::ConstructionSystem
