// Enlargements worked while the building stays in use: rebuilding the hall into the Great Hall,
// raising a home to its next tier, enlarging a farm and raising a lookout tower in stone; each can be
// started and cancelled.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"
#include "OstrelCore/Systems/Residency/Residency.hpp"

namespace om {

namespace {

// A started enlargement: one step per unit of goods in its cost, nothing built in yet.
ConstructionState enlargement(const std::vector<GoodAmount>& cost) {
    ConstructionState works;
    for (const GoodAmount& line : cost)
        works.stepsTotal += line.count;
    return works;
}

std::string cancelReason(const Building& b) {
    return "Enlarging the " + std::string(b.displayName()) + " #" + std::to_string(b.id) + " was cancelled";
}

// Ends an enlargement under way: its delivered goods go back as `upgrade` says, its builder walks home.
void endEnlargement(Simulation& sim, Building& b, bool keepRegularInputs) {
    const std::optional<std::int64_t> builder = b.upgrade->builder;
    b.upgrade.reset();
    const std::string reason = cancelReason(b);
    sim.releaseSiteMaterials(b.id, reason, keepRegularInputs);
    if (builder) sim.sendHome(*builder, "Upgrade cancelled — walking home");
}

} // namespace

std::vector<GoodAmount> Simulation::hallUpgradeShortfall() const {
    std::vector<GoodAmount> missing;
    hallUpgradeShortfall(missing);
    return missing;
}

void Simulation::hallUpgradeShortfall(std::vector<GoodAmount>& into) const {
    CivicChapters::hallShortfall(*this, BuildingCatalog::greatHallCost(), into);
}

std::optional<std::string> Simulation::startHallUpgrade() {
    Building* hall = state.buildings.find(state.hall);
    if (!hall) return "No hall";
    if (hall->level != 0) return "The Great Hall is already built";
    if (hall->upgrade) return "The hall is already being rebuilt";
    if (const auto missing = hallUpgradeShortfall(); !missing.empty())
        return CivicChapters::stillNeedsText(missing);
    hall->upgrade = enlargement(BuildingCatalog::greatHallCost());
    return std::nullopt;
}

std::optional<std::string> Simulation::cancelHallUpgrade() {
    Building* hall = state.buildings.find(state.hall);
    if (!hall) return "No hall";
    if (!hall->upgrade) return "The hall is not being rebuilt";
    const std::int64_t hallId = state.hall;
    for (const std::int64_t id : hall->inputs) {
        Item* item = state.items.find(id);
        if (!item) continue;
        item->location = ItemLocation::building(hallId, ItemSlot::storage);
        item->destination.reset();
        item->reason.reset();
        item->priorityScore = 0;
        item->log(state.tick, "Returned to the stores — the rebuild was cancelled");
        listItem(*this, *hall, StockList::storage, id);
    }
    for (const std::int64_t id : hall->incoming)
        if (Item* item = state.items.find(id); item && item->purpose == 1) item->purpose = 0;
    const std::optional<std::int64_t> builder = hall->upgrade->builder;
    hall->upgrade.reset();
    hall->inputs.clear();
    caches.stockCounts.relisted(*this, *hall);
    hall->status = BuildingStatus::working();
    if (builder) sendHome(*builder, "Rebuild cancelled — walking home");
    return std::nullopt;
}

std::optional<std::string> Simulation::homeUpgradeBlocker(std::int64_t id) const {
    const Building* b = state.buildings.find(id);
    if (!b || !b->homeTier()) return "Only cottages and longhouses can be enlarged";
    const std::string name(b->displayName());
    if (b->construction) return "The " + name + " isn't finished yet";
    if (b->upgrade) return "Already being enlarged";
    const BuildingCatalog::HomeTier* next = b->nextHomeTier();
    if (!next) return "The " + name + " is as big as a home on its plot gets";
    if (state.chapter && *state.chapter >= 0 && *state.chapter <= 2 &&
        static_cast<std::int64_t>(next->chapter) > *state.chapter) {
        bool bricks = false;
        for (const GoodAmount& line : next->cost)
            bricks = bricks || line.good == Good::bricks;
        return "A " + next->name + (bricks ? " needs bricks —" : "") + " unlocks in " +
               std::string(om::name(next->chapter));
    }
    return std::nullopt;
}

std::optional<std::string> Simulation::startHomeUpgrade(std::int64_t id) {
    if (auto blocker = homeUpgradeBlocker(id)) return blocker;
    Building& b = *state.buildings.find(id);
    const std::optional<std::vector<GoodAmount>> cost = b.upgradeCost();
    if (!cost) return "No such home";
    const std::string next(b.upgradeName().value_or("bigger home"));
    b.upgrade = enlargement(*cost);
    b.status = BuildingStatus::waiting("Enlarging into a " + next + " — waiting for materials");
    return std::nullopt;
}

std::optional<std::string> Simulation::cancelHomeUpgrade(std::int64_t id) {
    Building* b = state.buildings.find(id);
    if (!b || !b->homeTier()) return "Only cottages and longhouses can be enlarged";
    if (!b->upgrade) return "The " + std::string(b->displayName()) + " is not being enlarged";
    b->status = BuildingStatus::idle(Residency::homeStatus(*b));
    endEnlargement(*this, *b, false);
    return std::nullopt;
}

std::optional<std::string> Simulation::workplaceUpgradeBlocker(std::int64_t id) const {
    const Building* b = state.buildings.find(id);
    const BuildingCatalog::WorkplaceUpgrade* enlarged =
        b ? BuildingCatalog::workplaceUpgrade(b->type) : nullptr;
    if (!enlarged) return "Only a Farmstead, Pig Farm or Cattle Pasture can be enlarged";
    if (b->construction) return "The " + std::string(b->displayName()) + " isn't finished yet";
    if (b->upgrade) return "Already being enlarged";
    if (b->level != 0) return "This is already a " + std::string(enlarged->name);
    return std::nullopt;
}

std::optional<std::string> Simulation::startWorkplaceUpgrade(std::int64_t id) {
    if (auto blocker = workplaceUpgradeBlocker(id)) return blocker;
    Building& b = *state.buildings.find(id);
    const std::optional<std::vector<GoodAmount>> cost = b.upgradeCost();
    if (!cost) return "No such building";
    b.upgrade = enlargement(*cost);
    return std::nullopt;
}

std::optional<std::string> Simulation::cancelWorkplaceUpgrade(std::int64_t id) {
    Building* b = state.buildings.find(id);
    if (!b || !BuildingCatalog::workplaceUpgrade(b->type)) return "Not a farm that can be enlarged";
    if (!b->upgrade) return "The " + std::string(b->displayName()) + " is not being enlarged";
    endEnlargement(*this, *b, true);
    return std::nullopt;
}

std::optional<std::string> Simulation::towerUpgradeBlocker(std::int64_t id) const {
    const Building* b = state.buildings.find(id);
    if (!b || b->type != BuildingType::watchtower)
        return "Only a Lookout Tower can be enlarged into a " + std::string(LookoutWatch::stoneName);
    if (b->construction) return "The tower isn't finished yet";
    if (b->upgrade) return "Already being enlarged";
    if (b->level != 0) return "This is already a " + std::string(LookoutWatch::stoneName);
    return std::nullopt;
}

std::optional<std::string> Simulation::startTowerUpgrade(std::int64_t id) {
    if (auto blocker = towerUpgradeBlocker(id)) return blocker;
    Building* b = state.buildings.find(id);
    const std::optional<std::vector<GoodAmount>> cost = b ? b->upgradeCost() : std::nullopt;
    if (!cost) return "No such tower";
    b->upgrade = enlargement(*cost);
    return std::nullopt;
}

std::optional<std::string> Simulation::cancelTowerUpgrade(std::int64_t id) {
    Building* b = state.buildings.find(id);
    if (!b || b->type != BuildingType::watchtower) return "Not a tower";
    if (!b->upgrade) return "The tower is not being enlarged";
    endEnlargement(*this, *b, false);
    return std::nullopt;
}

} // namespace om
