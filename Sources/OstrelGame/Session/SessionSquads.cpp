// The soldier squad and its orders (march, occupy, garrison a tower, the keep or the walls, the lodge,
// upgrade, dismiss), the garrisons chosen by the session when no squad is selected, and the small order
// helpers of the panels: the rations promise, following a good, relations and the trade-road preview.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>
#include <set>

namespace om {

std::string GameSession::kindName(Profession kind, std::int64_t count) {
    if (count == 1) return AsciiText::lowerCase(name(kind));
    switch (kind) {
    case Profession::swordsman:
        return "swordsmen";
    case Profession::spearman:
        return "spearmen";
    case Profession::crossbowman:
        return "crossbowmen";
    default:
        return AsciiText::lowerCase(name(kind)) + "s";
    }
}

namespace {

std::string countText(std::size_t n) { return std::to_string(n) + " soldier" + (n == 1 ? "" : "s"); }

} // namespace

void GameSession::orderSquad(Tile to) {
    if (tools_.squad.empty()) {
        flash("Select soldiers first \u2014 click one, Shift-click more, or T for all");
        return;
    }
    if (const auto id = realm().buildingID(to)) {
        if (const Building* b = realm().state.buildings.find(*id)) {
            if (b->type == BuildingType::ostrelwardKeep) {
                act(PlayerCommand(Orders::GarrisonKeep{tools_.squad, b->id}));
                return;
            }
            if (b->type == BuildingType::watchtower && b->isConstructed()) {
                act(PlayerCommand(Orders::GarrisonTower{tools_.squad, b->id}));
                return;
            }
        }
    }
    if (const auto enemy = world().enemyTowerAs(seat(), to)) {
        act(PlayerCommand(Orders::OccupyTower{tools_.squad, enemy->first, enemy->second}));
        return;
    }
    act(PlayerCommand(Orders::March{tools_.squad, to}));
}

void GameSession::selectAllSoldiers() {
    const std::vector<std::int64_t> ids = realm().soldierIDs();
    if (ids.empty()) {
        flash("No soldiers yet \u2014 hire them at a Barracks once its kits are stockpiled");
        return;
    }
    if (std::set<std::int64_t>(tools_.squad.begin(), tools_.squad.end()) ==
        std::set<std::int64_t>(ids.begin(), ids.end())) {
        tools_.squad.clear();
        flash("Soldiers deselected");
        return;
    }
    tools_.squad = ids;
    flash(countText(tools_.squad.size()) + " selected (" + squadKinds() +
          ") \u2014 right-click a tile to march, a wall to garrison");
}

void GameSession::garrisonSquad() {
    if (tools_.squad.empty()) selectAllSoldiers();
    if (tools_.squad.empty()) return;
    act(PlayerCommand(Orders::GarrisonWalls{tools_.squad}));
}

void GameSession::selectSquad(std::int64_t barracks) {
    tools_.squad = MatchView::barracksSoldiers(realm(), barracks);
    if (tools_.squad.empty()) flash("This barracks has no soldiers yet");
}

void GameSession::postSquad(std::int64_t lodge) {
    if (tools_.squad.empty()) {
        flash("Select soldiers first \u2014 T selects them all");
        return;
    }
    act(PlayerCommand(Orders::PostToLodge{tools_.squad, lodge}));
}

// The nearest soldiers that pass the test, up to `free` of them, by distance to the building's tile centre
// and then by id.
static std::vector<std::int64_t> nearestSoldiers(const Simulation& sim, const Building& at, std::int64_t free,
                                                 const std::function<bool(const Worker&)>& eligible) {
    const Vec2 c = at.tile.center();
    std::vector<std::pair<double, std::int64_t>> candidates;
    for (const std::int64_t id : sim.soldierIDs()) {
        const Worker* w = sim.state.workers.find(id);
        if (w && eligible(*w)) candidates.emplace_back((w->pos - c).length(), id);
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<std::int64_t> chosen;
    for (const auto& [d, id] : candidates) {
        if (static_cast<std::int64_t>(chosen.size()) >= free) break;
        chosen.push_back(id);
    }
    return chosen;
}

void GameSession::garrisonTower(std::int64_t tower) {
    if (!tools_.squad.empty()) {
        act(PlayerCommand(Orders::GarrisonTower{tools_.squad, tower}));
        return;
    }
    std::vector<std::int64_t> chosen;
    if (const Building* b = realm().state.buildings.find(tower)) {
        const std::int64_t free =
            2 + (b->level > 0 ? 2 : 0) - static_cast<std::int64_t>(realm().towerGarrison(tower).size());
        chosen = nearestSoldiers(realm(), *b, free, [tower](const Worker& w) {
            return isRanged(w.profession) && w.soldier->tower != tower;
        });
    }
    if (chosen.empty()) {
        flash("No archers or crossbowmen to post \u2014 hire them at a Barracks once a bow or crossbow, "
              "leather "
              "armour and beer are stockpiled");
        return;
    }
    act(PlayerCommand(Orders::GarrisonTower{chosen, tower}));
}

void GameSession::garrisonKeep(std::int64_t keep) {
    if (!tools_.squad.empty()) {
        act(PlayerCommand(Orders::GarrisonKeep{tools_.squad, keep}));
        return;
    }
    std::vector<std::int64_t> chosen;
    if (const Building* b = realm().state.buildings.find(keep)) {
        const std::int64_t free = 4 - static_cast<std::int64_t>(realm().keepGarrison(keep).size());
        chosen = nearestSoldiers(realm(), *b, free, [](const Worker& w) { return !w.soldier->keep; });
    }
    if (chosen.empty()) {
        flash("No soldiers to post \u2014 hire them at a Barracks first");
        return;
    }
    act(PlayerCommand(Orders::GarrisonKeep{chosen, keep}));
}

void GameSession::upgradeSquad(const std::optional<std::vector<std::int64_t>>& ids) {
    act(PlayerCommand(Orders::UpgradeSoldiers{ids.value_or(tools_.squad)}));
}

void GameSession::dismissSelectedSoldier(std::int64_t id) {
    act(PlayerCommand(Orders::DismissSoldier{id}));
    std::erase(tools_.squad, id);
}

GameSession::SquadCounts GameSession::squadCounts() const {
    SquadCounts counts;
    std::vector<const Worker*> soldiers;
    for (const std::int64_t id : tools_.squad)
        if (const Worker* w = realm().state.workers.find(id); w && w->soldier) soldiers.push_back(w);
    for (const Profession kind : MatchView::soldierKinds) {
        const auto n = std::count_if(soldiers.begin(), soldiers.end(),
                                     [kind](const Worker* w) { return w->profession == kind; });
        if (n > 0) counts.byKind.emplace_back(kind, n);
    }
    counts.thirsty =
        std::count_if(soldiers.begin(), soldiers.end(), [](const Worker* w) { return w->soldier->thirsty; });
    return counts;
}

std::string GameSession::squadKinds() const {
    std::string out;
    for (const auto& [kind, n] : squadCounts().byKind) {
        if (!out.empty()) out += ", ";
        out += std::to_string(n) + " " + kindName(kind, n);
    }
    return out;
}

void GameSession::makePromise(Rations rations) {
    act(PlayerCommand(Orders::Promise{rations}), [this](const PlayerCommand::Outcome& o) {
        if (!o.ok) return;
        const auto& outcome = realm().state.promiseOutcome;
        promiseSeen_ = outcome ? std::optional<std::int64_t>(outcome->tick) : std::nullopt;
    });
}

void GameSession::withdrawPromise() { act(PlayerCommand(Orders::WithdrawPromise{})); }

void GameSession::follow(std::int64_t item) {
    tools_.selection = EntityRef::item(item);
    tools_.followItem = item;
    focus(EntityRef::item(item));
}

void GameSession::changeRelation(DiploStatus status, std::int64_t realm) {
    act(PlayerCommand(Orders::Relation{Simulation::neighbourSeat(realm, seat()), status}));
}

void GameSession::requestWar(std::int64_t realm) {
    tools_.dropConfirmation();
    tools_.pendingWar = realm;
}

void GameSession::showTradeRoad(const TradeRoadRow& row) {
    if (row.post && realm().state.buildings.contains(*row.post)) {
        tools_.selection = EntityRef::building(*row.post);
        focus(*tools_.selection);
        ui_.tradePreviewPost = row.post;
    } else if (!row.path.empty()) {
        camera_.target = RealmSpace::point(realm().state.terrain, row.path.back().center(), 0);
        camera_.velocity = {0, 0};
        ui_.tradePreviewPost.reset();
    }
    ui_.tradePreview = row.path;
}

} // namespace om
