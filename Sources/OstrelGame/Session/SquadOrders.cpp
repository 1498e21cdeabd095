// The soldier squad and its orders (march, occupy, garrison a tower, the keep or the walls, the lodge,
// upgrade, dismiss), the garrisons chosen by the session when no squad is selected, and the box selection
// of soldiers on the screen.
#include "OstrelGame/Session/SquadOrders.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"

#include <algorithm>
#include <set>

namespace om {

std::string SquadOrders::kindName(Profession kind, std::int64_t count) {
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

void SquadOrders::orderSquad(Tile to) {
    InputTools& tools = session_.tools();
    if (tools.picks().squad().empty()) {
        session_.flash("Select soldiers first \u2014 click one, Shift-click more, or T for all");
        return;
    }
    if (const auto id = session_.realm().buildingID(to)) {
        if (const Building* b = session_.realm().state.buildings.find(*id)) {
            if (b->type == BuildingType::ostrelwardKeep) {
                session_.act(PlayerCommand(Orders::GarrisonKeep{tools.picks().squad(), b->id}));
                return;
            }
            if (b->type == BuildingType::watchtower && b->isConstructed()) {
                session_.act(PlayerCommand(Orders::GarrisonTower{tools.picks().squad(), b->id}));
                return;
            }
        }
    }
    if (const auto enemy = session_.world().enemyTowerAs(session_.seat(), to)) {
        session_.act(PlayerCommand(Orders::OccupyTower{tools.picks().squad(), enemy->first, enemy->second}));
        return;
    }
    session_.act(PlayerCommand(Orders::March{tools.picks().squad(), to}));
}

void SquadOrders::selectAllSoldiers() {
    InputTools& tools = session_.tools();
    const std::vector<std::int64_t> ids = session_.realm().soldierIDs();
    if (ids.empty()) {
        session_.flash("No soldiers yet \u2014 hire them at a Barracks once its kits are stockpiled");
        return;
    }
    if (std::set<std::int64_t>(tools.picks().squad().begin(), tools.picks().squad().end()) ==
        std::set<std::int64_t>(ids.begin(), ids.end())) {
        tools.picks().clearSquad();
        session_.flash("Soldiers deselected");
        return;
    }
    tools.picks().setSquad(ids);
    session_.flash(countText(tools.picks().squad().size()) + " selected (" + session_.squads().squadKinds() +
                   ") \u2014 right-click a tile to march, a wall to garrison");
}

void SquadOrders::garrisonSquad() {
    InputTools& tools = session_.tools();
    if (tools.picks().squad().empty()) selectAllSoldiers();
    if (tools.picks().squad().empty()) return;
    session_.act(PlayerCommand(Orders::GarrisonWalls{tools.picks().squad()}));
}

void SquadOrders::selectSquad(std::int64_t barracks) {
    InputTools& tools = session_.tools();
    tools.picks().setSquad(MatchView::barracksSoldiers(session_.realm(), barracks));
    if (tools.picks().squad().empty()) session_.flash("This barracks has no soldiers yet");
}

void SquadOrders::postSquad(std::int64_t lodge) {
    InputTools& tools = session_.tools();
    if (tools.picks().squad().empty()) {
        session_.flash("Select soldiers first \u2014 T selects them all");
        return;
    }
    session_.act(PlayerCommand(Orders::PostToLodge{tools.picks().squad(), lodge}));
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

void SquadOrders::garrisonTower(std::int64_t tower) {
    InputTools& tools = session_.tools();
    if (!tools.picks().squad().empty()) {
        session_.act(PlayerCommand(Orders::GarrisonTower{tools.picks().squad(), tower}));
        return;
    }
    std::vector<std::int64_t> chosen;
    if (const Building* b = session_.realm().state.buildings.find(tower)) {
        const std::int64_t free = 2 + (b->level > 0 ? 2 : 0) -
                                  static_cast<std::int64_t>(session_.realm().towerGarrison(tower).size());
        chosen = nearestSoldiers(session_.realm(), *b, free, [tower](const Worker& w) {
            return isRanged(w.profession) && w.soldier->tower != tower;
        });
    }
    if (chosen.empty()) {
        session_.flash(
            "No archers or crossbowmen to post \u2014 hire them at a Barracks once a bow or crossbow, "
            "leather "
            "armour and beer are stockpiled");
        return;
    }
    session_.act(PlayerCommand(Orders::GarrisonTower{chosen, tower}));
}

void SquadOrders::garrisonKeep(std::int64_t keep) {
    InputTools& tools = session_.tools();
    if (!tools.picks().squad().empty()) {
        session_.act(PlayerCommand(Orders::GarrisonKeep{tools.picks().squad(), keep}));
        return;
    }
    std::vector<std::int64_t> chosen;
    if (const Building* b = session_.realm().state.buildings.find(keep)) {
        const std::int64_t free = 4 - static_cast<std::int64_t>(session_.realm().keepGarrison(keep).size());
        chosen =
            nearestSoldiers(session_.realm(), *b, free, [](const Worker& w) { return !w.soldier->keep; });
    }
    if (chosen.empty()) {
        session_.flash("No soldiers to post \u2014 hire them at a Barracks first");
        return;
    }
    session_.act(PlayerCommand(Orders::GarrisonKeep{chosen, keep}));
}

void SquadOrders::upgradeSquad(const std::optional<std::vector<std::int64_t>>& ids) {
    InputTools& tools = session_.tools();
    session_.act(PlayerCommand(Orders::UpgradeSoldiers{ids.value_or(tools.picks().squad())}));
}

void SquadOrders::dismissSelectedSoldier(std::int64_t id) {
    InputTools& tools = session_.tools();
    session_.act(PlayerCommand(Orders::DismissSoldier{id}));
    tools.picks().dropFromSquad(id);
}

SquadOrders::SquadCounts SquadOrders::squadCounts() const {
    InputTools& tools = session_.tools();
    SquadCounts counts;
    std::vector<const Worker*> soldiers;
    for (const std::int64_t id : tools.picks().squad())
        if (const Worker* w = session_.realm().state.workers.find(id); w && w->soldier) soldiers.push_back(w);
    for (const Profession kind : MatchView::soldierKinds) {
        const auto n = std::count_if(soldiers.begin(), soldiers.end(),
                                     [kind](const Worker* w) { return w->profession == kind; });
        if (n > 0) counts.byKind.emplace_back(kind, n);
    }
    counts.thirsty =
        std::count_if(soldiers.begin(), soldiers.end(), [](const Worker* w) { return w->soldier->thirsty; });
    return counts;
}

std::string SquadOrders::squadKinds() const {
    std::string out;
    for (const auto& [kind, n] : squadCounts().byKind) {
        if (!out.empty()) out += ", ";
        out += std::to_string(n) + " " + kindName(kind, n);
    }
    return out;
}

void SquadOrders::boxSelect(Float2 a, Float2 b, bool additive) {
    InputTools& tools = session_.tools();
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    std::vector<std::int64_t> caught;
    for (const std::int64_t id : session_.realm().soldierIDs()) {
        const Worker* w = session_.realm().state.workers.find(id);
        if (!w || !w->visible) continue;
        const float lift =
            FigureStyle::wallWalkHeight(session_.realm(), w->pos.tile()) + SessionView::figureLift;
        const std::optional<Float2> q = session_.view().projectGround(w->pos, lift);
        if (q && q->x >= x0 && q->x <= x1 && q->y >= y0 && q->y <= y1) caught.push_back(id);
    }
    tools.picks().catchInBox(caught, additive);
    if (caught.empty()) return;
    const std::size_t n = tools.picks().squad().size();
    session_.flash(std::to_string(n) + " soldier" + (n == 1 ? "" : "s") + " selected (" +
                   session_.squads().squadKinds() + ")");
}

} // namespace om
