// Shared front flags: whether a planned building joins a neighbour's front flag, where its flag
// stands, which buildings use a flag, and handing a flag on when its owner leaves it.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Roads/SharedFrontFlag/SharedFrontFlag.hpp"

#include <algorithm>

namespace om {

namespace {

// The buildings on a flag that take part in sharing: its owner first, then its sharers by id.
std::vector<const Building*> flagUsers(const Simulation& sim, std::int64_t flag,
                                       std::optional<std::int64_t> ignoring) {
    std::vector<const Building*> users;
    const RoadNode* node = sim.state.nodes.find(flag);
    if (!node || !node->building) return users;
    std::vector<std::int64_t> candidates{*node->building};
    const std::vector<std::int64_t> sharers = sim.flagSharers(flag, *node->building);
    candidates.insert(candidates.end(), sharers.begin(), sharers.end());
    for (const std::int64_t id : candidates) {
        if (ignoring == id) continue;
        const Building* b = sim.state.buildings.find(id);
        if (b && sharesFrontFlag(b->type) && b->flagNode == flag) users.push_back(b);
    }
    return users;
}

} // namespace

std::optional<Simulation::SharedFlag>
Simulation::sharedFrontFlag(BuildingType type, Tile at, Facing facing, const std::vector<Tile>& footprint,
                            std::optional<std::int64_t> ignoring) const {
    if (!sharesFrontFlag(type)) return std::nullopt;
    const Tile front = at + om::step(facing);
    if (std::find(footprint.begin(), footprint.end(), front) != footprint.end()) return std::nullopt;
    const auto flag = nodeID(front);
    if (!flag) return std::nullopt;
    const RoadNode* node = state.nodes.find(*flag);
    if (!node || !node->building) return std::nullopt;
    const Building* owner = state.buildings.find(*node->building);
    if (!owner || !sharesFrontFlag(owner->type)) return std::nullopt;
    const std::vector<const Building*> users = flagUsers(*this, *flag, ignoring);
    const bool atSomeDoor = std::any_of(users.begin(), users.end(), [&](const Building* u) {
        return u->flagAtDoor() && u->flagTile() == front;
    });
    if (!atSomeDoor) return std::nullopt;
    std::int64_t size = BuildingCatalog::spec(type).size;
    for (const Building* u : users)
        size += BuildingCatalog::spec(u->type).size;
    if (size > frontFlagCapacity) return std::nullopt;
    return SharedFlag{*flag, front};
}

Simulation::FlagSite Simulation::flagSite(BuildingType type, Tile at, Facing facing,
                                          const std::vector<Tile>& footprint,
                                          std::optional<std::int64_t> ignoring) const {
    if (const auto shared = sharedFrontFlag(type, at, facing, footprint, ignoring))
        return {shared->tile, shared->node};
    return {at + om::step(facing), std::nullopt};
}

std::vector<std::int64_t> Simulation::flagSharers(std::int64_t of, std::int64_t besides) const {
    std::vector<std::int64_t> sharers;
    state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (id != besides && b.flagNode == of) sharers.push_back(id);
    });
    return sharers;
}

bool Simulation::isSharedFlag(std::int64_t flag) const {
    const RoadNode* node = state.nodes.find(flag);
    if (!node || !node->building) return false;
    return !flagSharers(flag, *node->building).empty();
}

bool Simulation::releaseFlag(std::int64_t of) {
    const Building* building = state.buildings.find(of);
    if (!building) return true;
    const std::int64_t flag = building->flagNode;
    RoadNode* node = state.nodes.find(flag);
    if (!node || !node->building) return true;
    if (*node->building != of) return false;
    const std::vector<std::int64_t> others = flagSharers(flag, of);
    if (others.empty()) {
        node->building.reset();
        return true;
    }
    std::int64_t heir = others.front();
    for (const std::int64_t id : others) {
        const Building* b = state.buildings.find(id);
        if (b && b->flagAtDoor()) {
            heir = id;
            break;
        }
    }
    node->building = heir;
    return false;
}

} // namespace om
