// Pulling a building down, giving back the tools its staff were hired with, and the undo log of the
// realm's recent placements.
#include "OstrelCore/Commands/StaffSentHome.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"
#include "OstrelCore/Systems/Residency/Residency.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"

namespace om {

namespace {

// "<name> #<id>", as the texts of a demolition name the building.
std::string named(const Building& b) { return std::string(b.name()) + " #" + std::to_string(b.id); }

} // namespace

void Simulation::demolishBuilding(std::int64_t id) {
    const Building* found = state.buildings.find(id);
    if (!found || found->type == BuildingType::ostrelHall) return;
    const Building gone = *found;
    const std::int64_t flag = gone.flagNode;

    sendStaffHome(*this, gone.workers, flag, "Workplace demolished — walking home");
    refundHiredTools(id, "Returned when " + named(gone) + " was demolished");
    if (gone.construction && gone.construction->builder)
        sendHome(*gone.construction->builder, "Construction cancelled — walking home");
    if (gone.upgrade && gone.upgrade->builder)
        sendHome(*gone.upgrade->builder, "Upgrade cancelled — walking home");
    if (gone.spec().housing > 0 && !gone.spec().profession) Residency::homeLost(*this, id);

    switch (gone.type) {
    case BuildingType::donkeyFarm:
        DonkeySystem::farmGone(*this, id);
        break;
    case BuildingType::watchtower:
        standDownTower(id);
        break;
    case BuildingType::ostrelwardKeep:
        standDownKeep(id);
        break;
    case BuildingType::roadwatchLodge:
        releaseLodge(id);
        break;
    default:
        break;
    }

    for (const auto* list : {&gone.inputs, &gone.outputs, &gone.storage}) {
        for (const std::int64_t item : *list) {
            if (Item* it = state.items.find(item)) {
                it->destination.reset();
                it->reason = "Left behind when " + named(gone) + " was demolished";
                putAtNode(item, flag);
            }
        }
    }
    for (const std::int64_t item : gone.incoming)
        unassign(item, "Destination " + named(gone) + " was demolished");

    clearBuildingCells(gone);
    releaseFlag(id);
    state.buildings.remove(id);
    removeNodeIfOrphan(flag);
    if (gone.territoryRadius() > 0) TerritorySystem::recompute(*this);
    if (gone.isConstructed()) state.populationCap -= gone.housing();
    topologyChanged();
}

void Simulation::clearBuildingCells(const Building& building) {
    // Every footprint, whatever the facing, lies within one step of the anchor.
    const auto clear = [&](Tile t) {
        if (const auto i = state.tileIndex(t); i && state.buildingAt[*i] == building.id)
            state.buildingAt[*i] = 0;
    };
    clear(building.tile);
    if (building.spec().size >= 2)
        for (const Tile& t : building.tile.neighbors())
            clear(t);
}

void Simulation::refundHiredTools(std::int64_t id, const std::string& reason) {
    Building* b = state.buildings.find(id);
    if (!b) return;
    std::vector<Good> tools;
    if (b->hiredTools)
        tools = *b->hiredTools;
    else if (b->spec().requires_)
        tools.assign(b->workers.size(), *b->spec().requires_);
    b->hiredTools = std::vector<Good>{};
    if (tools.empty()) return;

    const std::int64_t flag = b->flagNode;
    const bool toHall = state.hall != id && state.buildings.find(state.hall) != nullptr;
    for (const Good good : tools) {
        const ItemLocation at =
            toHall ? ItemLocation::building(state.hall, ItemSlot::storage) : ItemLocation::node(flag);
        const std::int64_t item = createItem(good, std::nullopt, at, ItemSource::returned);
        state.items.modify(item, [&](Item& it) { it.log(state.tick, reason); });
        if (toHall)
            state.buildings.modify(state.hall,
                                   [&](Building& hall) { listItem(*this, hall, StockList::storage, item); });
        else
            putAtNode(item, flag);
    }
}

void Simulation::recordUndo(UndoEntry::Kind kind, std::string label) {
    if (undoLog.size() >= undoLimit) undoLog.erase(undoLog.begin());
    undoLog.push_back({std::move(kind), state.tick, std::move(label)});
}

std::optional<std::string> Simulation::undoLabel() const {
    if (undoLog.empty() || state.tick - undoLog.back().tick > undoWindowTicks) return std::nullopt;
    return undoLog.back().label;
}

std::optional<std::string> Simulation::undo() {
    if (!undoLabel()) return std::nullopt;
    UndoEntry entry = std::move(undoLog.back());
    undoLog.pop_back();
    if (const auto* building = std::get_if<UndoEntry::Building>(&entry.kind)) {
        demolishBuilding(building->id);
    } else {
        const auto& segments = std::get<UndoEntry::Roads>(entry.kind).segments;
        for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
            const RoadSegment* segment = state.segments.find(*it);
            if (!segment) continue;
            const std::int64_t a = segment->a;
            const std::int64_t b = segment->b;
            removeSegment(*it);
            removeNodeIfOrphan(a);
            removeNodeIfOrphan(b);
        }
    }
    return entry.label;
}

} // namespace om
