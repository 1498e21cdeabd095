// Orders on a standing building: turning it, stopping and resuming its work, its work rate, starting a
// blueprint, and pausing and resuming a construction site.
#include "OstrelCore/Commands/StaffSentHome.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

std::string RotateError::description() const {
    switch (kind) {
    case Kind::noRoom:
        return placement.kind == PlacementError::Kind::badFlag ? "No room for the flag on that side"
                                                               : placement.description();
    case Kind::cannotRotate:
        return "This building can't be turned";
    case Kind::flagInUse:
        return "Its flag is in use — remove the road or goods at the flag first";
    }
    return {};
}

bool Simulation::canRotate(std::int64_t id) const {
    const Building* b = state.buildings.find(id);
    return b && b->type != BuildingType::ostrelHall && !isMine(b->type);
}

std::optional<RotateError> Simulation::rotateBuilding(std::int64_t id, Facing to) {
    if (!canRotate(id)) return RotateError{RotateError::Kind::cannotRotate, {}};
    const Building& b = *state.buildings.find(id);
    const Facing current = b.facing();
    if (current == to) return std::nullopt;

    const RotateError flagInUse{RotateError::Kind::flagInUse, {}};
    if (!b.flagAt) return flagInUse;
    const RoadNode* node = state.nodes.find(b.flagNode);
    if (!node) return flagInUse;
    if (node->building != id && !isSharedFlag(b.flagNode)) return flagInUse;
    if (!node->segments.empty() || !node->items.empty() || node->incoming != 0) return flagInUse;

    const std::vector<Tile> footprint = Building::footprint(b.type, b.tile, current);
    if (const auto refused = checkFlag(b.type, b.tile, footprint, to, false, id))
        return RotateError::noRoom(*refused);
    // A building of more than one tile covers other ground once turned: that ground must be free for it,
    // and the building grid follows the turn.
    const std::vector<Tile> turned = Building::footprint(b.type, b.tile, to);
    const bool moves = turned != footprint;
    if (moves) {
        if (const auto refused = checkFootprint(b.type, turned, id)) return RotateError::noRoom(*refused);
    }
    const FlagSite site = flagSite(b.type, b.tile, to, footprint, id);
    if (!relocateFlag(id, site.tile, site.share)) return RotateError::noRoom(PlacementError::Kind::badFlag);

    Building& turning = *state.buildings.find(id);
    if (moves) {
        clearBuildingCells(turning);
        for (const Tile& t : turned)
            state.buildingAt[*state.tileIndex(t)] = static_cast<std::int32_t>(id);
    }
    turning.setFacing(to);
    topologyChanged();
    return std::nullopt;
}

void Simulation::abandonTraining(Building& building) {
    building.hire.reset();
    if (!building.training) return;
    building.training.reset();
    state.buildings.modify(state.hall, [](Building& hall) { ++hall.population; });
}

std::optional<std::string> Simulation::stopWork(std::int64_t id) {
    const Building* b = state.buildings.find(id);
    if (!b) return "No building here";
    if (b->construction) return "The building isn't finished — pause construction instead";
    if (!b->canStopWork()) return std::string(b->displayName()) + " can't be stopped";
    if (b->isWorkStopped()) return "Work is already stopped here";

    const std::string name = std::string(b->name()) + " #" + std::to_string(id);
    refundHiredTools(id, "Returned when " + name + " was stopped");

    const std::int64_t flag = b->flagNode;
    const std::vector<std::int64_t> staff = b->workers;
    sendStaffHome(*this, staff, flag, "Workplace stopped — walking home");

    Building& stopped = *state.buildings.find(id);
    stopped.workers.clear();
    abandonTraining(stopped);
    stopped.workStopped = true;
    stopped.status = BuildingStatus::idle("Stopped — empty until resumed");

    const std::vector<std::int64_t> incoming = stopped.incoming;
    for (const std::int64_t item : incoming) {
        const Item* it = state.items.find(item);
        if (it && it->purpose == 1) continue;
        unassign(item, name + " was stopped — looking for a new destination");
    }
    return std::nullopt;
}

std::optional<std::string> Simulation::resumeWork(std::int64_t id) {
    Building* b = state.buildings.find(id);
    if (!b) return "No building here";
    if (!b->isWorkStopped()) return "Work isn't stopped here";
    b->workStopped.reset();
    b->status = BuildingStatus::waiting("Waiting for a settler to move in");
    return std::nullopt;
}

std::optional<std::string> Simulation::setWorkRate(std::int64_t id, WorkRate rate) {
    Building* b = state.buildings.find(id);
    if (!b) return "No building here";
    if (!b->spec().supportsWorkRate()) return std::string(b->displayName()) + " always works at full pace";
    b->workRateSetting = rate == WorkRate::full ? std::nullopt : std::optional<WorkRate>(rate);
    const std::int64_t pause = (100 / static_cast<std::int64_t>(rate)) * b->spec().restTicks;
    for (const std::int64_t workerId : b->workers)
        if (Worker* w = state.workers.find(workerId); w && w->phase == WorkerPhase::inside)
            w->timer = std::min(w->timer, pause);
    return std::nullopt;
}

std::optional<std::string> Simulation::activateBlueprint(std::int64_t id) {
    Building* b = state.buildings.find(id);
    // Only a blueprint is started; a finished building or a site already under way is left as it is.
    if (!b || !b->construction || !b->construction->isBlueprint) return std::nullopt;
    if (b->type == BuildingType::ostrelwardKeep)
        if (auto blocker = keepLimitBlocker(id)) return blocker;
    b->construction->isBlueprint = false;
    b->status = BuildingStatus::waiting("Waiting for a builder");
    return std::nullopt;
}

std::optional<std::string> Simulation::pauseConstruction(std::int64_t id) {
    Building* b = state.buildings.find(id);
    if (!b || !b->construction) return "Nothing is being built here";
    ConstructionState& site = *b->construction;
    if (site.isBlueprint) return "A blueprint isn't started yet";
    if (site.isPaused()) return "Construction is already paused";
    const std::optional<std::int64_t> builder = site.builder;
    site.paused = true;
    site.builder.reset();
    b->status = BuildingStatus::idle("Construction paused");
    if (builder) sendHome(*builder, "Construction paused — walking home");
    return std::nullopt;
}

std::optional<std::string> Simulation::resumeConstruction(std::int64_t id) {
    Building* b = state.buildings.find(id);
    if (!b || !b->construction) return "Nothing is being built here";
    if (!b->construction->isPaused()) return "Construction isn't paused";
    b->construction->paused.reset();
    b->status = BuildingStatus::waiting("Waiting for a builder");
    return std::nullopt;
}

} // namespace om
