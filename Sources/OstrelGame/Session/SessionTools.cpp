// The pointer's tools: changing the tool, choosing a building type from the build panel or the keys with
// the chapter lock, the build list's order, turning a building's door, what a click does with each tool,
// and the escape chain that steps the interface back one level at a time.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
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
    tool_ = t;
    toolChanged();
}

void GameSession::toolChanged() {
    roadStart.reset();
    roadPreview.clear();
    roadError_.reset();
    wallStart.reset();
    wallPreview_.clear();
    if (tool_.kind != GameTool::Kind::road) {
        quickRoad_ = false;
        if (tool_.kind == GameTool::Kind::build) {
            buildRecommendations.use(tool_.building, time);
            noteRecentBuild(tool_.building);
        }
    }
}

void GameSession::pickTool(const GameTool& t) {
    setTool(t);
    showBuildPanel = false;
}

void GameSession::chooseBuilding(BuildingType type) {
    if (!CivicChapters::isUnlocked(realm(), type)) {
        flash(CivicChapters::lockHint(type) + " \u2014 advance the settlement from the Ostrel Hall");
        return;
    }
    setTool(GameTool::build(type));
    showBuildPanel = false;
    if (!isMine(type) && showHints && !seenRotateTip) {
        seenRotateTip = true;
        notePreferences();
        hint =
            "Press C to turn the door and flag of the building you are placing (Shift+C turns it the other "
            "way).";
    }
    flash("Place " + BuildingCatalog::spec(type).name +
          ": click a free tile in your land \u00B7 Esc to stop");
}

GameSession::BuildList GameSession::buildList() const {
    const std::vector<BuildingType> menu = realm().buildMenu();
    std::vector<BuildingType> ordered;
    ordered.reserve(menu.size());
    for (const BuildingType t : leadingOrder)
        if (std::find(menu.begin(), menu.end(), t) != menu.end()) ordered.push_back(t);
    for (const BuildingType t : menu)
        if (std::find(leadingOrder.begin(), leadingOrder.end(), t) == leadingOrder.end())
            ordered.push_back(t);
    BuildList list;
    for (const BuildingType t : ordered)
        (CivicChapters::isUnlocked(realm(), t) ? list.unlocked : list.locked).push_back(t);
    return list;
}

void GameSession::rotateBuilding(bool next) {
    if (tool_.kind == GameTool::Kind::build) {
        const BuildingType type = tool_.building;
        if (isMine(type)) {
            flash(BuildingCatalog::spec(type).name + " always faces south \u2014 it is dug into the slope");
            return;
        }
        placeFacing_ = next ? turnedRight(placeFacing_) : turnedLeft(placeFacing_);
        flash("Door and flag face " + std::string(name(placeFacing_)));
        return;
    }
    if (selection && selection->kind == EntityRef::Kind::building) {
        if (const Building* b = realm().state.buildings.find(selection->id)) {
            const Facing f = b->facing();
            act(PlayerCommand(Orders::Rotate{b->id, next ? turnedRight(f) : turnedLeft(f)}));
            return;
        }
    }
    flash("Select a building (or pick one to place) to turn it");
}

void GameSession::clickBuildCard(BuildingType type, double now) {
    if (lastBuildClick && lastBuildClick->first == type && now - lastBuildClick->second >= 0 &&
        now - lastBuildClick->second <= 0.5) {
        lastBuildClick.reset();
        chooseBuilding(type);
        return;
    }
    buildFocus = type;
    lastBuildClick = std::pair{type, now};
}

void GameSession::click(Float2 p, InputModifiers modifiers) {
    const Tile at = tile(p);
    const bool shift = modifiers.contains(InputModifiers::shift);
    const bool alt = modifiers.contains(InputModifiers::alt);
    switch (tool_.kind) {
    case GameTool::Kind::build: {
        const BuildingType type = tool_.building;
        if (const auto error = placementError(type, at, facing(type))) {
            flash(*error);
            return;
        }
        if (!shift) setTool(GameTool{});
        act(PlayerCommand(Orders::Build{type, at, facing(type)}),
            [this, type, at](const PlayerCommand::Outcome& o) {
                if (!o.building) return;
                ++counters.buildingsPlaced;
                selection = EntityRef::building(*o.building);
                logLine("placed: " + BuildingCatalog::spec(type).name + " at " + at.description());
            });
        return;
    }
    case GameTool::Kind::wall:
        if (!wallStart)
            beginWall(at);
        else
            commitWall(*wallStart, at, tool_.wall);
        return;
    case GameTool::Kind::road:
        if (!roadStart)
            beginRoad(at);
        else
            commitRoad(*roadStart, at, shift, alt);
        return;
    case GameTool::Kind::waypost:
        act(PlayerCommand(Orders::Waypost{at}));
        return;
    case GameTool::Kind::demolish:
        demolishClick(at, p);
        return;
    case GameTool::Kind::survey:
    case GameTool::Kind::tradeFlag: {
        const PlayerCommand command = tool_.kind == GameTool::Kind::survey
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
                b && BuildingCatalog::spec(b->type).playerBuildable) {
                setTool(GameTool::build(b->type));
                flash("Placing another " + BuildingCatalog::spec(b->type).name);
                return;
            }
        }
    }
    const std::optional<EntityRef> r = pick(p);
    const Worker* soldier = r && r->kind == EntityRef::Kind::worker ? s.workers.find(r->id) : nullptr;
    if (soldier && soldier->soldier) {
        if (!shift) {
            squad.assign(1, soldier->id);
        } else if (const auto at2 = std::find(squad.begin(), squad.end(), soldier->id); at2 != squad.end()) {
            squad.erase(at2);
        } else {
            squad.push_back(soldier->id);
        }
    } else if (!shift) {
        squad.clear();
    }
    selection = r;
    pendingDemolish.reset();
    if (!r) {
        if (const auto summary = Walls::wallSummary(realm(), at)) flash(*summary);
        return;
    }
    ++counters.selections;
    if (log) {
        const auto model = Inspector::inspect(realm(), routes, *r);
        logLine("selected: " + (model ? model->title : Inspector::label(realm(), *r)));
    }
}

void GameSession::cancelTool() {
    if (pendingDemolish) {
        pendingDemolish.reset();
        flash("Demolish cancelled");
    } else if (contextMenu) {
        contextMenu.reset();
    } else if (showHelp) {
        showHelp = false;
    } else if (showBuildPanel) {
        showBuildPanel = false;
    } else if (largeMap) {
        largeMap = false;
    } else if (wallStart) {
        wallStart.reset();
        wallPreview_.clear();
    } else if (roadStart) {
        roadStart.reset();
        roadPreview.clear();
        roadError_.reset();
        if (quickRoad_) setTool(GameTool{});
    } else if (tool_.kind != GameTool::Kind::select) {
        setTool(GameTool{});
    } else if (!squad.empty()) {
        squad.clear();
        if (selection && selection->kind == EntityRef::Kind::worker) selection.reset();
    } else if (selection) {
        selection.reset();
    } else {
        quitRequested = true;
    }
}

} // namespace om
