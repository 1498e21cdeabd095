// The dispatcher: runs one order for a seat on its realm and forms the outcome the seat is told;
// here the frame and the building, road, wall and building-management orders.
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Commands/PlayerCommandHandlers.hpp"
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/GeologistSystem/GeologistSystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <cmath>

namespace om {

using Outcome = PlayerCommand::Outcome;

namespace {

// An optional refusal with no success text.
Outcome quietly(std::optional<std::string> refusal) {
    return refusal ? CommandHandlers::refused(std::move(*refusal)) : CommandHandlers::taken();
}

// The text after a flag was removed, or was closed to wait for its goods to leave.
std::string flagRemovalText(const Simulation& realm, std::int64_t flag) {
    const RoadNode* node = realm.state.nodes.find(flag);
    if (node && node->removalPending.value_or(false))
        return "Waypost closed to new goods — carriers will empty it before removal";
    return "Waypost removed";
}

Outcome removeFlag(Simulation& realm, std::int64_t flag) {
    // Removing a flag that is not there does nothing, so it is no success.
    if (!realm.state.nodes.contains(flag)) return CommandHandlers::refused("That waypost is gone");
    if (const auto error = realm.removeNode(flag)) return CommandHandlers::refused(error->description());
    return CommandHandlers::told(flagRemovalText(realm, flag));
}

std::string wallText(const Simulation& realm, const std::vector<Tile>& tiles, WallKind kind, std::int64_t n) {
    std::string text = n > 0 ? std::string(name(kind)) + ": " + std::to_string(n) + " tiles planned · " +
                                   std::to_string(perTile(kind) * n) + " " +
                                   AsciiText::lowerCase(plural(material(kind)))
                             : std::string("Nothing to wall here");
    std::int64_t blocked = 0;
    for (const Tile& t : tiles)
        if (!Walls::canPlanWall(realm, t)) ++blocked;
    if (blocked > 0)
        text += " · " + std::to_string(blocked) + " blocked by trees, rocks or buildings — mind the gaps";
    if (n > 0) {
        bool masonry = false;
        for (const std::int64_t id : realm.state.buildings.liveIds())
            masonry = masonry || realm.state.buildings.find(id)->type == BuildingType::masonry;
        if (!masonry) text += " — build a Mason's Lodge to raise it";
    }
    return text;
}

} // namespace

// ---- Building, road and wall orders ----

Outcome CommandHandlers::operator()(const Orders::Build& o) const {
    const Facing facing = isMine(o.type) ? Facing::south : o.facing;
    const auto placed = realm.placeBuilding(o.type, o.tile, false, facing);
    if (const auto* error = std::get_if<PlacementError>(&placed)) return refused(error->description());
    const std::int64_t id = std::get<std::int64_t>(placed);
    std::string text = "Placed " + std::string(BuildingCatalog::spec(o.type).name);
    if (!PlayerCommand::connected(realm, id)) text += " — connect its flag with a road (R)";
    Outcome outcome = told(std::move(text));
    outcome.building = id;
    return outcome;
}

Outcome CommandHandlers::operator()(const Orders::Road& o) const {
    const std::optional<std::vector<Tile>> path = realm.planRoad(o.from, o.to);
    if (!path) return refused("No road possible here");
    const auto built = realm.placeRoad(*path);
    if (const auto* error = std::get_if<RoadError>(&built)) return refused(error->description());
    const auto& segments = std::get<std::vector<std::int64_t>>(built);
    if (o.oneWay)
        for (const std::int64_t id : segments)
            if (const RoadSegment* s = realm.state.segments.find(id)) realm.setOneWay(id, s->a);
    Outcome outcome = told(std::string(o.oneWay ? "One-way road built" : "Road built") + ": " +
                           std::to_string(path->size() - 1) + " tiles, " + std::to_string(segments.size()) +
                           " segment" + (segments.size() == 1 ? "" : "s"));
    outcome.count = static_cast<std::int64_t>(path->size());
    return outcome;
}

Outcome CommandHandlers::operator()(const Orders::Waypost& o) const {
    if (const auto flag = realm.nodeID(o.tile)) return removeFlag(realm, *flag);
    if (realm.placeWaypost(o.tile)) return told("Waypost added — the road now has an extra carrier");
    return refused("Click on a road to add a waypost");
}

Outcome CommandHandlers::operator()(const Orders::Wall& o) const {
    const std::vector<Tile> tiles = PlayerCommand::wallPath(o.from, o.to);
    const std::int64_t n = Walls::planWall(realm, tiles, o.kind);
    Outcome outcome(wallText(realm, tiles, o.kind, n), n > 0);
    outcome.count = n;
    return outcome;
}

Outcome CommandHandlers::operator()(const Orders::RemoveWall& o) const {
    if (!Walls::wall(realm, o.tile)) return refused("No wall here");
    Walls::removeWall(realm, {o.tile});
    return told("Wall removed");
}

Outcome CommandHandlers::operator()(const Orders::Survey& o) const {
    return PlayerCommand::done(GeologistSystem::sendGeologist(realm, o.tile),
                               "A geologist sets off to survey around " + o.tile.description());
}

Outcome CommandHandlers::operator()(const Orders::Demolish& o) const {
    const Building* b = realm.state.buildings.find(o.building);
    if (!b) return refused("That building is gone");
    if (b->type == BuildingType::ostrelHall) return refused("The Ostrel Hall can't be demolished");
    const std::string name(b->name());
    realm.demolishBuilding(o.building);
    return told("Demolished " + name);
}

Outcome CommandHandlers::operator()(const Orders::RemoveRoad& o) const {
    if (!realm.state.segments.contains(o.segment)) return refused("That road is gone");
    realm.removeSegment(o.segment);
    return told("Road removed");
}

Outcome CommandHandlers::operator()(const Orders::RemoveFlag& o) const { return removeFlag(realm, o.flag); }

Outcome CommandHandlers::operator()(const Orders::Undo&) const {
    const std::optional<std::string> label = realm.undo();
    if (!label) return refused("Nothing recent to undo");
    return told("Undid: " + *label);
}

Outcome CommandHandlers::operator()(const Orders::CycleOneWay& o) const {
    if (!realm.state.segments.contains(o.segment)) return refused("That road is gone");
    realm.cycleOneWay(o.segment);
    const RoadSegment* s = realm.state.segments.find(o.segment);
    return told(s && s->oneWayFrom ? "One-way road — goods flow along the arrows" : "Road is two-way again");
}

Outcome CommandHandlers::operator()(const Orders::UpgradeRoad& o) const {
    realm.orderRoadUpgrade(o.segment, true);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::OrderRoadUpgrade& o) const {
    realm.orderRoadUpgrade(o.segment, o.on);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::AutoPave& o) const {
    realm.setAutoPave(o.level);
    return taken();
}

// ---- Building management orders ----

Outcome CommandHandlers::operator()(const Orders::Rotate& o) const {
    const Building* b = realm.state.buildings.find(o.building);
    if (!b) return refused("That building is gone");
    const std::string name(b->name());
    if (const auto error = realm.rotateBuilding(o.building, o.facing)) return refused(error->description());
    return told(name + ": door and flag now face " + std::string(om::name(o.facing)));
}

Outcome CommandHandlers::operator()(const Orders::Construction& o) const {
    if (o.paused) return PlayerCommand::done(realm.pauseConstruction(o.building), "Construction paused");
    return PlayerCommand::done(realm.resumeConstruction(o.building),
                               "Construction resumed — the keep carries on where it stopped");
}

Outcome CommandHandlers::operator()(const Orders::Work& o) const {
    if (o.stopped) return PlayerCommand::done(realm.stopWork(o.building), "Work stopped");
    return PlayerCommand::done(realm.resumeWork(o.building),
                               "Work resumed — a settler will be hired here again");
}

Outcome CommandHandlers::operator()(const Orders::Policy& o) const {
    realm.setPolicy(o.building, o.good, o.policy);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::Accepts& o) const {
    realm.setAccepts(o.building, o.good, o.accepts);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::WorkRate& o) const {
    return quietly(realm.setWorkRate(o.building, o.rate));
}

Outcome CommandHandlers::operator()(const Orders::WorkplaceUpgrade& o) const {
    if (o.start)
        return PlayerCommand::done(realm.startWorkplaceUpgrade(o.building),
                                   "Builders will enlarge it — work goes on meanwhile");
    return PlayerCommand::done(realm.cancelWorkplaceUpgrade(o.building),
                               "Enlarging cancelled — unused materials go back to the stores");
}

Outcome CommandHandlers::operator()(const Orders::Makes& o) const {
    realm.setMakes(o.building, o.goods);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::HallUpgrade& o) const {
    if (o.start)
        return PlayerCommand::done(realm.startHallUpgrade(),
                                   "Builders will rebuild the hall while it keeps working");
    return PlayerCommand::done(realm.cancelHallUpgrade(),
                               "Rebuild cancelled — unused materials are back in the hall");
}

Outcome CommandHandlers::operator()(const Orders::HomeUpgrade& o) const {
    if (o.start)
        return PlayerCommand::done(realm.startHomeUpgrade(o.building),
                                   "Builders will enlarge the home — the family stays in meanwhile");
    return PlayerCommand::done(realm.cancelHomeUpgrade(o.building),
                               "Enlarging cancelled — unused materials go back to the stores");
}

Outcome CommandHandlers::operator()(const Orders::Priority& o) const {
    realm.setPriority(o.building, o.priority);
    return taken();
}

Outcome CommandHandlers::operator()(const Orders::WorkPriority& o) const {
    return quietly(realm.setWorkPriority(o.thing, o.priority));
}

Outcome CommandHandlers::operator()(const Orders::ActivateBlueprint& o) const {
    return quietly(realm.activateBlueprint(o.building));
}

// ---- The frame ----

Outcome PlayerCommand::run(std::int64_t seat, Simulation& world) const {
    Simulation* realm = world.seatRealm(seat);
    if (!realm) return CommandHandlers::refused("There is no such seat");
    return run(*realm, seat, world);
}

Outcome PlayerCommand::run(Simulation& realm, std::int64_t seat, Simulation& world) const {
    return std::visit(CommandHandlers{realm, seat, world}, order);
}

bool PlayerCommand::connected(Simulation& realm, std::int64_t building) {
    const Building* b = realm.state.buildings.find(building);
    const Building* hall = realm.state.buildings.find(realm.state.hall);
    if (!b || !hall) return false;
    return std::isfinite(realm.caches.router.distance(b->flagNode, hall->flagNode, realm, false));
}

std::vector<Tile> PlayerCommand::wallPath(Tile from, Tile to) { return from.line(to, wallPathLimit); }

} // namespace om
