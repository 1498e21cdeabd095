// The rival hand's economy orders: demolition (held back while its flag has no room for the goods it
// would leave there) with the pruning of the flags it leaves dangling, stopping work (held back so too
// for the goods its staff carry),
// priorities (and the work of finished buildings that came first while they wait for kit), storage,
// outputs, rations, work, work rates, paused sites, enlargements and chapters.
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <algorithm>
#include <vector>

namespace om {

namespace {

// The goods the building's staff carry.
std::int64_t carried(const Simulation& sim, const Building& b) {
    std::int64_t goods = 0;
    for (const std::int64_t w : b.workers)
        if (const Worker* worker = sim.state.workers.find(w); worker && worker->carrying) ++goods;
    return goods;
}

// Whether `goods` set down at the building's flag would find it holding goods and without room for them.
bool overfills(const Simulation& sim, const Building* b, std::int64_t goods) {
    const RoadNode* flag = b ? sim.state.nodes.find(b->flagNode) : nullptr;
    if (!flag) return false;
    const std::int64_t held = static_cast<std::int64_t>(flag->items.size()) + flag->incoming;
    return goods > 0 && held > 0 && held + goods > Logistics::nodeCapacity;
}

} // namespace

std::int64_t RivalHand::goodsHeld(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    if (!b) return 0;
    return static_cast<std::int64_t>(b->inputs.size() + b->outputs.size() + b->storage.size()) +
           carried(sim, *b);
}

bool RivalHand::pullDownWaits(std::int64_t id) const {
    return overfills(sim, sim.state.buildings.find(id), goodsHeld(id));
}

bool RivalHand::stopWaits(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    return b && overfills(sim, b, carried(sim, *b));
}

bool RivalHand::demolish(std::int64_t id) {
    if (pullDownWaits(id) || !perform(Orders::Demolish{id}).ok) return false;
    // Each pass clears one dangling end per branch; the next pass sees the flags as they are now.
    for (bool removed = true; removed;) {
        removed = false;
        for (const std::int64_t flagId : copyOf(sim.state.nodes.liveIds())) {
            const RoadNode* flag = sim.state.nodes.find(flagId);
            if (!flag || flag->building || flag->segments.size() != 1 || flag->removalPending.value_or(false))
                continue;
            if (perform(Orders::RemoveFlag{flagId}).ok && !sim.state.nodes.contains(flagId)) removed = true;
        }
    }
    return true;
}

void RivalHand::setPriority(std::int64_t id, BuildingPriority priority) {
    const Building* b = sim.state.buildings.find(id);
    if (!b || b->priority == priority) return;
    sim.setPriority(id, priority);
    edited();
}

void RivalHand::make(std::int64_t id, const std::vector<Good>& goods) {
    const Building* b = sim.state.buildings.find(id);
    if (b && b->makes && *b->makes == goods) return;
    sim.setMakes(id, goods);
    edited();
}

void RivalHand::setStorage(Good good, bool accept) {
    const StoragePolicy wanted = accept ? StoragePolicy::accept : StoragePolicy::reject;
    for (const std::int64_t id : copyOf(sim.state.buildings.liveIds())) {
        const Building* b = sim.state.buildings.find(id);
        if (!b || !b->spec().isStorage || b->policy(good) == wanted) continue;
        sim.setPolicy(id, good, wanted);
        edited();
    }
}

void RivalHand::setRations(Rations level) {
    sim.setRations(level);
    edited();
}

void RivalHand::setPantryReserve(std::int64_t level) {
    sim.setPantryReserve(level);
    edited();
}

void RivalHand::work(std::int64_t id, bool running) {
    const Building* b = sim.state.buildings.find(id);
    if (!b || !b->isConstructed()) return;
    if (running && b->isWorkStopped())
        (void)sim.resumeWork(id);
    else if (!running && !b->isWorkStopped() && !stopWaits(id))
        (void)sim.stopWork(id);
    else
        return;
    edited();
}

std::optional<std::string> RivalHand::setWorkRate(std::int64_t id, WorkRate rate) {
    edited();
    return sim.setWorkRate(id, rate);
}

void RivalHand::pauseSite(std::int64_t id, bool paused) {
    const Building* b = sim.state.buildings.find(id);
    if (!b || !b->construction || b->construction->isBlueprint) return;
    if (b->construction->isPaused() == paused) return;
    (void)(paused ? sim.pauseConstruction(id) : sim.resumeConstruction(id));
    edited();
}

void RivalHand::settleUnkittedFirsts() {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return;
    std::vector<std::int64_t> unkitted;
    sim.state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (b.construction || b.workPriority() != WorkPriority::high || !b.spec().profession ||
            b.isWorkStopped() || static_cast<std::int64_t>(b.workers.size()) >= b.staffWanted())
            return;
        const std::optional<Good> need = EconomySystem::hireNeed(sim, b);
        if (!need) return;
        const bool inHall = std::any_of(hall->storage.begin(), hall->storage.end(), [&](std::int64_t item) {
            const Item* it = sim.state.items.find(item);
            return it && it->good == *need;
        });
        if (!inHall) unkitted.push_back(id);
    });
    for (const std::int64_t id : unkitted)
        perform(Orders::WorkPriority{EntityRef::building(id), WorkPriority::normal});
}

bool RivalHand::hallUpgradeReady() const {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    return hall && hall->level == 0 && !hall->upgrade && sim.hallUpgradeShortfall().empty();
}

std::optional<std::string> RivalHand::startHallUpgrade() {
    edited();
    return sim.startHallUpgrade();
}

std::optional<std::string> RivalHand::homeUpgradeBlocker(std::int64_t id) const {
    return sim.homeUpgradeBlocker(id);
}

std::optional<std::string> RivalHand::startHomeUpgrade(std::int64_t id) {
    edited();
    return sim.startHomeUpgrade(id);
}

std::optional<std::string> RivalHand::workplaceUpgradeBlocker(std::int64_t id) const {
    return sim.workplaceUpgradeBlocker(id);
}

std::optional<std::string> RivalHand::startWorkplaceUpgrade(std::int64_t id) {
    edited();
    return sim.startWorkplaceUpgrade(id);
}

bool RivalHand::canAdvanceChapter() const {
    const auto& stored = sim.state.chapter;
    if (!stored || *stored < 0 || *stored >= 2) return false;
    for (const CivicChapters::Requirement& line : CivicChapters::requirements(sim))
        if (line.have < line.need.count) return false;
    return true;
}

bool RivalHand::advanceChapter() {
    edited();
    return !sim.advanceChapter();
}

} // namespace om
