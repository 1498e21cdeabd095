// Hiring: free settlers leave the hall as road carriers, builders and staff, by work priority and at
// most four a run, with the rules of equipment, the housing reserve and the settler kept back.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Economy/Waterways/Waterways.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomyTexts.hpp"
#include "OstrelCore/Systems/WorldSystems/ConstructionSystem.hpp"

#include <algorithm>
#include <cmath>

namespace om::EconomySystem {
namespace {

using AsciiText::lowerCase;

// The site a builder is wanted for: the construction, else the enlargement.
const ConstructionState* siteOf(const Building& b) {
    if (b.construction) return &*b.construction;
    if (b.upgrade) return &*b.upgrade;
    return nullptr;
}
ConstructionState* siteOf(Building& b) {
    if (b.construction) return &*b.construction;
    if (b.upgrade) return &*b.upgrade;
    return nullptr;
}

bool waitsForBuilder(const ConstructionState& site) {
    return !site.builder && !site.isBlueprint && !site.isPaused();
}

bool lacksStaff(const Building& b) {
    return !b.isWorkStopped() && !b.isHeldByEnemy() && b.spec().profession &&
           static_cast<std::int64_t>(b.workers.size()) < b.staffWanted();
}

// One hiring run.
class Hiring {
  public:
    Hiring(Simulation& sim, std::int64_t hallId) : sim_(sim), state_(sim.state), hallId_(hallId) {
        hallFlag_ = state_.buildings.find(hallId)->flagNode;
        for (const std::int64_t id : state_.buildings.liveIds()) {
            const Building& b = *state_.buildings.find(id);
            const ConstructionState* site = siteOf(b);
            if (site && site->builder) builders_ += 1;
            if (b.workPriority() != WorkPriority::high) continue;
            if (site ? waitsForBuilder(*site) : lacksStaff(b)) highWaits_ = true;
        }
    }

    void run() {
        for (const WorkPriority level : {WorkPriority::high, WorkPriority::normal, WorkPriority::low}) {
            carriers(level);
            siteBuilders(level);
            staff(level);
        }
    }

  private:
    std::int64_t freeSettlers() const {
        const Building* hall = state_.buildings.find(hallId_);
        return hall ? hall->population : 0;
    }
    const Building& hall() const { return *state_.buildings.find(hallId_); }

    void carriers(WorkPriority level) {
        const std::int64_t keep = level == WorkPriority::high && !highWaits_ ? 0 : 1;
        for (const std::int64_t id : state_.segments.liveIds()) {
            if (budget_ <= 0) continue;
            const RoadSegment* s = state_.segments.find(id);
            if (!s || s->workPriority() != level ||
                static_cast<std::int64_t>(s->carriers.size()) >= s->carrierSlots())
                continue;
            if (s->isWaterway() && Waterways::freeSkiffs(sim_) <= 0) continue;
            const bool isShort = freeSettlers() <= keep;
            if (isShort && !s->carriers.empty()) continue;
            const double da = sim_.caches.router.distance(hallFlag_, s->a, sim_, true);
            const double db = sim_.caches.router.distance(hallFlag_, s->b, sim_, true);
            if (!std::isfinite(da) && !std::isfinite(db)) continue;
            if (isShort) {
                if (!roadsShort_ || rawValue(level) > rawValue(*roadsShort_)) roadsShort_ = level;
                return;
            }
            const std::int64_t end = da <= db ? s->a : s->b;
            std::optional<std::vector<Vec2>> path = sim_.roadPath(hallId_, end);
            if (!path) continue;
            s = state_.segments.find(id);
            const std::size_t half = s->tiles.size() / 2;
            for (std::size_t k = 1; k <= half && k < s->tiles.size(); ++k)
                path->push_back(s->tileFrom(end, k).center());
            const std::optional<std::int64_t> worker =
                sim_.spawnWorker(Profession::carrier, WorkerJob::carrier(id), hallId_, std::move(*path),
                                 "Walking to road #" + std::to_string(id));
            if (!worker) continue;
            state_.segments.find(id)->carriers.push_back(*worker);
            budget_ -= 1;
        }
    }

    void siteBuilders(WorkPriority level) {
        for (const std::int64_t id : state_.buildings.liveIds()) {
            if (budget_ <= 0) continue;
            const bool idle = freeSettlers() > 0;
            const Building* b = state_.buildings.find(id);
            if (!b || b->workPriority() != level) continue;
            const ConstructionState* site = siteOf(*b);
            if (!site || !waitsForBuilder(*site)) continue;
            if (idle) {
                if (roadsShort_ && rawValue(*roadsShort_) >= rawValue(level) &&
                    builders_ >= buildersWhileRoadsShort)
                    continue;
            } else if (!raisesCapacity(*b) || housingReserveRoom(sim_) <= 0) {
                continue;
            }
            std::optional<std::vector<Vec2>> path = sim_.terrainPath(hall().tile.center(), b->flagTile());
            if (!path) {
                state_.buildings.find(id)->status =
                    BuildingStatus::blocked("No walkable way for a builder to get here");
                continue;
            }
            path->push_back(ConstructionSystem::workSpot(*b));
            if (!idle) {
                state_.buildings.find(hallId_)->population += 1;
                WorldState::Counters::add(state_.counters.reserveHelpers);
            }
            const std::string intent =
                "Walking to build " + std::string(b->name()) + " #" + std::to_string(id);
            const std::optional<std::int64_t> worker = sim_.spawnWorker(
                Profession::builder, WorkerJob::builder(id), hallId_, std::move(*path), intent);
            if (!worker) continue;
            Building& built = *state_.buildings.find(id);
            siteOf(built)->builder = *worker;
            built.status.set(BuildingStatus::Kind::waiting, "Builder on the way");
            budget_ -= 1;
            builders_ += 1;
        }
    }

    void staff(WorkPriority level) {
        for (const std::int64_t id : state_.buildings.liveIds()) {
            if (budget_ <= 0) continue;
            if (freeSettlers() <= 0) return;
            const Building* b = state_.buildings.find(id);
            if (!b || b->workPriority() != level || b->construction || !lacksStaff(*b)) continue;
            const Profession profession = *b->spec().profession;

            std::optional<std::int64_t> kit;
            if (const std::optional<Good> need = hireNeed(sim_, *b)) {
                for (const std::int64_t itemId : hall().storage) {
                    const Item* item = state_.items.find(itemId);
                    if (item && item->good == *need) {
                        kit = itemId;
                        break;
                    }
                }
                if (!kit) {
                    state_.buildings.find(id)->status.set(BuildingStatus::Kind::blocked,
                                                          missingEquipment(*need));
                    continue;
                }
            }

            std::vector<Vec2> path;
            if (id == hallId_) {
                path = {hall().tile.center()};
            } else if (std::optional<std::vector<Vec2>> road = sim_.roadPath(hallId_, b->flagNode)) {
                path.push_back(hall().flagTile().center());
                path.insert(path.end(), road->begin(), road->end());
                path.push_back(b->tile.center());
            } else if (std::optional<std::vector<Vec2>> across =
                           sim_.terrainPath(hall().tile.center(), b->tile)) {
                path = std::move(*across);
            } else {
                state_.buildings.find(id)->status =
                    BuildingStatus::blocked("No way for a " + lowerCase(name(profession)) + " to get here");
                continue;
            }

            const std::string intent =
                "Walking to work at " + std::string(b->name()) + " #" + std::to_string(id);
            const std::optional<std::int64_t> worker =
                sim_.spawnWorker(profession, WorkerJob::staff(id), hallId_, std::move(path), intent);
            if (!worker) continue;
            state_.buildings.find(id)->workers.push_back(*worker);

            std::vector<Good> equipment = state_.buildings.find(id)->hiredTools.value_or(std::vector<Good>{});
            if (kit) {
                if (const Item* item = state_.items.find(*kit)) {
                    const Good good = item->good;
                    unlistItem(sim_, *state_.buildings.find(hallId_), StockList::storage, *kit);
                    sim_.consumeItem(*kit, "Taken by a new " + lowerCase(name(profession)));
                    equipment.push_back(good);
                }
            }
            state_.buildings.find(id)->hiredTools = std::move(equipment);
            budget_ -= 1;
        }
    }

    Simulation& sim_;
    WorldState& state_;
    std::int64_t hallId_;
    std::int64_t hallFlag_ = 0;
    std::int64_t budget_ = hiresPerRun;
    std::optional<WorkPriority> roadsShort_;
    std::int64_t builders_ = 0;
    bool highWaits_ = false;
};

} // namespace

void assignWorkers(Simulation& sim) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return;
    Hiring(sim, hall->id).run();
}

std::optional<Good> hireNeed(const Simulation& sim, const Building& building) {
    const std::optional<Good> need = building.spec().requires_;
    if (!need || building.type != BuildingType::toolmaker) return need;
    if (const Building* hall = sim.state.buildings.find(sim.state.hall)) {
        for (const std::int64_t id : hall->storage) {
            const Item* item = sim.state.items.find(id);
            if (item && item->good == *need) return need;
        }
    }
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        const Building& other = *sim.state.buildings.find(id);
        if (other.type == BuildingType::toolmaker && !other.workers.empty()) return need;
    }
    return std::nullopt;
}

std::string missingEquipment(Good need) {
    if (isTool(need))
        return "Needs " + one(need) + " — none in the Ostrel Hall (a Toolmaker set to make " +
               lowerCase(plural(need)) + ")";
    return "Needs weapons for a warden — none in the Ostrel Hall (build an Armoury)";
}

bool raisesCapacity(const Building& building) {
    if (building.construction && building.spec().housing > 0) return true;
    return building.upgrade && (building.type == BuildingType::ostrelHall || building.homeTier() != nullptr);
}

std::int64_t housingReserveRoom(const Simulation& sim) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    const std::int64_t total = (hall ? hall->population : 0) + sim.state.workers.count();
    return std::max<std::int64_t>(0, effectivePopulationCap(sim) + housingReserve - total);
}

} // namespace om::EconomySystem
