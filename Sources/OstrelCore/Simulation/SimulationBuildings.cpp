// Placing buildings on the map, and giving back the goods of a construction or enlargement.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

std::int64_t Simulation::placeBuildingUnchecked(BuildingType type, Tile at, bool constructed, Facing facing) {
    const BuildingSpec& spec = BuildingCatalog::spec(type);
    const std::vector<Tile> footprint = Building::footprint(type, at, facing);
    const FlagSite site = flagSite(type, at, facing, footprint, std::nullopt);
    std::int64_t flag = 0;
    if (site.share) {
        flag = *site.share;
    } else if (const auto existing = ensureNode(site.tile)) {
        flag = *existing;
    } else {
        flag = createNode(site.tile);
    }

    const std::int64_t id = state.buildings.insert([&](std::int64_t newId) {
        Building b;
        b.id = newId;
        b.type = type;
        b.tile = at;
        b.flagNode = flag;
        b.placedTick = state.tick;
        if (constructed) {
            b.status.set(BuildingStatus::Kind::idle, "");
            b.completedTick = state.tick;
        } else {
            ConstructionState works;
            works.stepsTotal = spec.constructionSteps();
            if (const auto* stages = BuildingCatalog::constructionStages(type); stages && !stages->empty())
                works.stage = 0;
            b.construction = works;
            b.status.set(BuildingStatus::Kind::waiting, "Waiting for a builder");
        }
        b.setFacing(facing);
        b.flagAt = site.tile;
        return b;
    });
    if (!site.share) adoptFlag(flag, id);

    const Building& placed = *state.buildings.find(id);
    for (const Tile& t : Building::footprint(placed.type, placed.tile, placed.facing())) {
        if (const auto i = state.tileIndex(t)) {
            state.buildingAt[*i] = static_cast<std::int32_t>(id);
            plantAt(*i) = Flora::empty;
        }
    }
    topologyChanged();
    return id;
}

void Simulation::releaseSiteMaterials(std::int64_t building, const std::string& reason, bool upgrade) {
    Building* b = state.buildings.find(building);
    if (!b) return;
    // With an upgrade the building keeps the working inputs its recipe names; a recipe naming nothing
    // keeps nothing, as without an upgrade.
    const std::vector<Good> kept = upgrade ? b->spec().acceptedInputs() : std::vector<Good>{};
    const bool keepsNothing = kept.empty();

    std::vector<std::int64_t> released;
    for (const std::int64_t id : b->inputs) {
        const Item* item = state.items.find(id);
        if (!item || !contains(kept, item->good)) released.push_back(id);
    }
    std::vector<std::int64_t> withdrawn;
    for (const std::int64_t id : b->incoming) {
        const Item* item = state.items.find(id);
        if (keepsNothing || (item && item->purpose == 1)) withdrawn.push_back(id);
    }
    unlistItems(*this, *b, StockList::input, released);

    const std::int64_t flag = b->flagNode;
    for (const std::int64_t id : released) {
        Item* item = state.items.find(id);
        if (!item) continue;
        item->destination.reset();
        item->reason.reset();
        item->priorityScore = 0;
        item->purpose = 0;
        item->log(state.tick, "Set down at the flag: " + reason);
        putAtNode(id, flag);
    }
    for (const std::int64_t id : withdrawn) {
        if (Item* item = state.items.find(id)) item->purpose = 0;
        unassign(id, reason);
    }
    if (Building* after = state.buildings.find(building))
        unlistItems(*this, *after, StockList::incoming, withdrawn);
}

} // namespace om
