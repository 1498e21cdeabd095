// The pointer's tools: changing the tool, choosing a building type from the build panel or the keys with
// the chapter lock, the build list's order, turning a building's door, what a click does with each tool,
// and the escape chain that steps the interface back one level at a time.
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>
#include <array>

namespace om {

namespace {

constexpr std::array<BuildingType, 8> leadingOrder{
    BuildingType::woodcutter, BuildingType::forester, BuildingType::quarry,  BuildingType::sawmill,
    BuildingType::storehouse, BuildingType::cottage,  BuildingType::fishery, BuildingType::farm};

} // namespace

void GameSession::setTool(const GameTool& t) {
    tools_.tool_ = t;
    toolChanged();
}

void GameSession::toolChanged() {
    tools_.roadStart.reset();
    tools_.roadPreview.clear();
    tools_.roadError_.reset();
    tools_.wallStart.reset();
    tools_.wallPreview_.clear();
    if (tools_.tool_.kind != GameTool::Kind::road) {
        tools_.quickRoad_ = false;
        if (tools_.tool_.kind == GameTool::Kind::build) {
            ui_.buildRecommendations.use(tools_.tool_.building, time_);
            noteRecentBuild(tools_.tool_.building);
        }
    }
}

void GameSession::pickTool(const GameTool& t) {
    setTool(t);
    ui_.showBuildPanel = false;
}

void GameSession::chooseBuilding(BuildingType type) {
    if (!MatchView::isUnlocked(realm(), type)) {
        flash(std::string(MatchView::lockHint(type)) + " \u2014 advance the settlement from the Ostrel Hall");
        return;
    }
    setTool(GameTool::build(type));
    ui_.showBuildPanel = false;
    if (!isMine(type) && ui_.showHints && !ui_.seenRotateTip) {
        ui_.seenRotateTip = true;
        notePreferences();
        ui_.hint =
            "Press C to turn the door and flag of the building you are placing (Shift+C turns it the other "
            "way).";
    }
    flash("Place " + MatchView::buildingSpec(type).name +
          ": click a free tile in your land \u00B7 Esc to stop");
}

GameSession::BuildList GameSession::buildList() const {
    const std::span<const BuildingType> menu = realm().buildMenu();
    std::vector<BuildingType> ordered;
    ordered.reserve(menu.size());
    for (const BuildingType t : leadingOrder)
        if (std::find(menu.begin(), menu.end(), t) != menu.end()) ordered.push_back(t);
    for (const BuildingType t : menu)
        if (std::find(leadingOrder.begin(), leadingOrder.end(), t) == leadingOrder.end())
            ordered.push_back(t);
    BuildList list;
    for (const BuildingType t : ordered)
        (MatchView::isUnlocked(realm(), t) ? list.unlocked : list.locked).push_back(t);
    return list;
}

void GameSession::rotateBuilding(bool next) {
    if (tools_.tool_.kind == GameTool::Kind::build) {
        const BuildingType type = tools_.tool_.building;
        if (isMine(type)) {
            flash(MatchView::buildingSpec(type).name + " always faces south \u2014 it is dug into the slope");
            return;
        }
        tools_.placeFacing_ = next ? turnedRight(tools_.placeFacing_) : turnedLeft(tools_.placeFacing_);
        flash("Door and flag face " + std::string(name(tools_.placeFacing_)));
        return;
    }
    if (tools_.selection && tools_.selection->kind == EntityRef::Kind::building) {
        if (const Building* b = realm().state.buildings.find(tools_.selection->id)) {
            const Facing f = b->facing();
            act(PlayerCommand(Orders::Rotate{b->id, next ? turnedRight(f) : turnedLeft(f)}));
            return;
        }
    }
    flash("Select a building (or pick one to place) to turn it");
}

void GameSession::clickBuildCard(BuildingType type, double now) {
    if (tools_.lastBuildClick && tools_.lastBuildClick->first == type &&
        now - tools_.lastBuildClick->second >= 0 && now - tools_.lastBuildClick->second <= 0.5) {
        tools_.lastBuildClick.reset();
        chooseBuilding(type);
        return;
    }
    ui_.buildFocus = type;
    tools_.lastBuildClick = std::pair{type, now};
}

void GameSession::click(Float2 p, InputModifiers modifiers) {
    const Tile at = tile(p);
    const bool shift = modifiers.contains(InputModifiers::shift);
    const bool alt = modifiers.contains(InputModifiers::alt);
    switch (tools_.tool_.kind) {
    case GameTool::Kind::build: {
        const BuildingType type = tools_.tool_.building;
        if (const auto error = placementError(type, at, tools_.facing(type))) {
            flash(*error);
            return;
        }
        if (!shift) setTool(GameTool{});
        act(PlayerCommand(Orders::Build{type, at, tools_.facing(type)}),
            [this, type, at](const PlayerCommand::Outcome& o) {
                if (!o.building) return;
                ++counters_.buildingsPlaced;
                tools_.selection = EntityRef::building(*o.building);
                logLine("placed: " + MatchView::buildingSpec(type).name + " at " + at.description());
            });
        return;
    }
    case GameTool::Kind::wall:
        if (!tools_.wallStart)
            beginWall(at);
        else
            commitWall(*tools_.wallStart, at, tools_.tool_.wall);
        return;
    case GameTool::Kind::road:
        if (!tools_.roadStart)
            beginRoad(at);
        else
            commitRoad(*tools_.roadStart, at, shift, alt);
        return;
    case GameTool::Kind::waypost:
        act(PlayerCommand(Orders::Waypost{at}));
        return;
    case GameTool::Kind::demolish:
        demolishClick(at, p);
        return;
    case GameTool::Kind::survey:
    case GameTool::Kind::tradeFlag: {
        const PlayerCommand command = tools_.tool_.kind == GameTool::Kind::survey
                                          ? PlayerCommand(Orders::Survey{at})
                                          : PlayerCommand(Orders::TradeFlag{at});
        act(command, [this, shift](const PlayerCommand::Outcome& o) {
            if (o.ok && !shift) setTool(GameTool{});
        });
        return;
    }
    case GameTool::Kind::order:
        orderSquad(at);
        if (!shift) setTool(GameTool{});
        return;
    case GameTool::Kind::select:
        break;
    }

    const WorldState& s = realm().state;
    if (alt) {
        if (const auto r = pick(p); r && r->kind == EntityRef::Kind::building) {
            if (const Building* b = s.buildings.find(r->id);
                b && MatchView::buildingSpec(b->type).playerBuildable) {
                setTool(GameTool::build(b->type));
                flash("Placing another " + MatchView::buildingSpec(b->type).name);
                return;
            }
        }
    }
    const std::optional<EntityRef> r = pick(p);
    const Worker* soldier = r && r->kind == EntityRef::Kind::worker ? s.workers.find(r->id) : nullptr;
    if (soldier && soldier->soldier) {
        if (!shift) {
            tools_.squad.assign(1, soldier->id);
        } else if (const auto at2 = std::find(tools_.squad.begin(), tools_.squad.end(), soldier->id);
                   at2 != tools_.squad.end()) {
            tools_.squad.erase(at2);
        } else {
            tools_.squad.push_back(soldier->id);
        }
    } else if (!shift) {
        tools_.squad.clear();
    }
    tools_.selection = r;
    tools_.dropConfirmation();
    if (!r) {
        if (const auto summary = MatchView::wallSummary(realm(), at)) flash(*summary);
        return;
    }
    ++counters_.selections;
    if (log) {
        const auto model = MatchView::inspect(realm(), routes_, *r);
        logLine("selected: " + (model ? model->title : MatchView::label(realm(), *r)));
    }
}

void GameSession::cancelTool() {
    if (tools_.pendingDemolish) {
        tools_.pendingDemolish.reset();
        flash("Demolish cancelled");
    } else if (tools_.confirming()) {
        tools_.dropConfirmation();
    } else if (ui_.contextMenu) {
        ui_.contextMenu.reset();
    } else if (ui_.showHelp) {
        ui_.showHelp = false;
    } else if (ui_.showBuildPanel) {
        ui_.showBuildPanel = false;
    } else if (ui_.largeMap) {
        ui_.largeMap = false;
    } else if (tools_.wallStart) {
        tools_.wallStart.reset();
        tools_.wallPreview_.clear();
    } else if (tools_.roadStart) {
        tools_.roadStart.reset();
        tools_.roadPreview.clear();
        tools_.roadError_.reset();
        if (tools_.quickRoad_) setTool(GameTool{});
    } else if (tools_.tool_.kind != GameTool::Kind::select) {
        setTool(GameTool{});
    } else if (!tools_.squad.empty()) {
        tools_.squad.clear();
        if (tools_.selection && tools_.selection->kind == EntityRef::Kind::worker) tools_.selection.reset();
    } else if (tools_.selection) {
        tools_.selection.reset();
    } else {
        ui_.quitRequested = true;
    }
}

} // namespace om
