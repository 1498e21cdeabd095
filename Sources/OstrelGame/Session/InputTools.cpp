// The pointer's tools: changing the tool, choosing a building type from the build panel or the keys with
// the chapter lock, the build list's order, turning a building's door, what a click does with each tool,
// the escape chain that steps the interface back one level at a time, and the markers the scene draws.
#include "OstrelGame/Session/InputTools.hpp"

#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>
#include <array>

namespace om {

namespace {

constexpr std::array<BuildingType, 8> leadingOrder{
    BuildingType::woodcutter, BuildingType::forester, BuildingType::quarry,  BuildingType::sawmill,
    BuildingType::storehouse, BuildingType::cottage,  BuildingType::fishery, BuildingType::farm};

} // namespace

void InputTools::setTool(const GameTool& t) {
    tool_ = t;
    toolChanged();
}

void InputTools::toolChanged() {
    drawing_.end(tool_.kind == GameTool::Kind::road);
    if (tool_.kind == GameTool::Kind::build) {
        session_.ui().cards().buildRecommendations.use(tool_.building, session_.clock().time());
        buildCards_.noteRecentBuild(tool_.building);
    }
}

void InputTools::pickTool(const GameTool& t) {
    setTool(t);
    session_.ui().panels().showBuildPanel = false;
}

void InputTools::chooseBuilding(BuildingType type) {
    if (!MatchView::isUnlocked(session_.realm(), type)) {
        session_.flash(std::string(MatchView::lockHint(type)) +
                       " \u2014 advance the settlement from the Ostrel Hall");
        return;
    }
    setTool(GameTool::build(type));
    session_.ui().panels().showBuildPanel = false;
    if (!isMine(type) && session_.ui().panels().showHints && !session_.ui().panels().seenRotateTip) {
        session_.ui().panels().seenRotateTip = true;
        session_.orders().preferencesChanged();
        session_.ui().toast().hint =
            "Press C to turn the door and flag of the building you are placing (Shift+C turns it the other "
            "way).";
    }
    session_.flash("Place " + MatchView::buildingSpec(type).name +
                   ": click a free tile in your land \u00B7 Esc to stop");
}

InputTools::BuildList InputTools::buildList() const {
    const std::span<const BuildingType> menu = session_.realm().buildMenu();
    std::vector<BuildingType> ordered;
    ordered.reserve(menu.size());
    for (const BuildingType t : leadingOrder)
        if (std::find(menu.begin(), menu.end(), t) != menu.end()) ordered.push_back(t);
    for (const BuildingType t : menu)
        if (std::find(leadingOrder.begin(), leadingOrder.end(), t) == leadingOrder.end())
            ordered.push_back(t);
    BuildList list;
    for (const BuildingType t : ordered)
        (MatchView::isUnlocked(session_.realm(), t) ? list.unlocked : list.locked).push_back(t);
    return list;
}

void InputTools::rotateBuilding(bool next) {
    if (tool_.kind == GameTool::Kind::build) {
        const BuildingType type = tool_.building;
        if (isMine(type)) {
            session_.flash(MatchView::buildingSpec(type).name +
                           " always faces south \u2014 it is dug into the slope");
            return;
        }
        placeFacing_ = next ? turnedRight(placeFacing_) : turnedLeft(placeFacing_);
        session_.flash("Door and flag face " + std::string(name(placeFacing_)));
        return;
    }
    if (const std::optional<EntityRef>& selection = picks_.selection();
        selection && selection->kind == EntityRef::Kind::building) {
        if (const Building* b = session_.realm().state.buildings.find(selection->id)) {
            const Facing f = b->facing();
            session_.act(PlayerCommand(Orders::Rotate{b->id, next ? turnedRight(f) : turnedLeft(f)}));
            return;
        }
    }
    session_.flash("Select a building (or pick one to place) to turn it");
}

void InputTools::clickBuildCard(BuildingType type, double now) {
    if (buildCards_.secondClick(type, now)) {
        chooseBuilding(type);
        return;
    }
    session_.ui().cards().buildFocus = type;
}

void InputTools::click(Float2 p, InputModifiers modifiers) {
    const Tile at = session_.view().tile(p);
    const bool shift = modifiers.contains(InputModifiers::shift);
    const bool alt = modifiers.contains(InputModifiers::alt);
    switch (tool_.kind) {
    case GameTool::Kind::build: {
        const BuildingType type = tool_.building;
        if (const auto error = placementError(type, at, facing(type))) {
            session_.flash(*error);
            return;
        }
        if (!shift) setTool(GameTool{});
        session_.act(PlayerCommand(Orders::Build{type, at, facing(type)}),
                     [this, type, at](const PlayerCommand::Outcome& o) {
                         if (!o.building) return;
                         ++counters_.buildingsPlaced;
                         picks_.select(EntityRef::building(*o.building));
                         session_.logLine("placed: " + MatchView::buildingSpec(type).name + " at " +
                                          at.description());
                     });
        return;
    }
    case GameTool::Kind::wall:
        if (!drawing_.wallStart())
            drawing_.beginWall(at);
        else
            drawing_.commitWall(*drawing_.wallStart(), at, tool_.wall);
        return;
    case GameTool::Kind::road:
        if (!drawing_.roadStart())
            drawing_.beginRoad(at);
        else
            drawing_.commitRoad(*drawing_.roadStart(), at, shift, alt);
        return;
    case GameTool::Kind::waypost:
        session_.act(PlayerCommand(Orders::Waypost{at}));
        return;
    case GameTool::Kind::demolish:
        demolishClick(at, p);
        return;
    case GameTool::Kind::survey:
    case GameTool::Kind::tradeFlag: {
        const PlayerCommand command = tool_.kind == GameTool::Kind::survey
                                          ? PlayerCommand(Orders::Survey{at})
                                          : PlayerCommand(Orders::TradeFlag{at});
        session_.act(command, [this, shift](const PlayerCommand::Outcome& o) {
            if (o.ok && !shift) setTool(GameTool{});
        });
        return;
    }
    case GameTool::Kind::order:
        session_.squads().orderSquad(at);
        if (!shift) setTool(GameTool{});
        return;
    case GameTool::Kind::select:
        break;
    }

    const WorldState& s = session_.realm().state;
    if (alt) {
        if (const auto r = session_.view().pick(p); r && r->kind == EntityRef::Kind::building) {
            if (const Building* b = s.buildings.find(r->id);
                b && MatchView::buildingSpec(b->type).playerBuildable) {
                setTool(GameTool::build(b->type));
                session_.flash("Placing another " + MatchView::buildingSpec(b->type).name);
                return;
            }
        }
    }
    const std::optional<EntityRef> r = session_.view().pick(p);
    const Worker* soldier = r && r->kind == EntityRef::Kind::worker ? s.workers.find(r->id) : nullptr;
    if (soldier && soldier->soldier)
        picks_.clickSoldier(soldier->id, shift);
    else if (!shift)
        picks_.clearSquad();
    picks_.select(r);
    pending_.drop();
    if (!r) {
        if (const auto summary = MatchView::wallSummary(session_.realm(), at)) session_.flash(*summary);
        return;
    }
    ++counters_.selections;
    if (session_.logging()) {
        const auto model = MatchView::inspect(session_.realm(), session_.reports().routes(), *r);
        session_.logLine("selected: " + (model ? model->title : MatchView::label(session_.realm(), *r)));
    }
}

void InputTools::cancelTool() {
    if (pending_.stepBack()) return;
    if (session_.ui().cards().contextMenu) {
        session_.ui().cards().contextMenu.reset();
    } else if (session_.ui().panels().showHelp) {
        session_.ui().panels().showHelp = false;
    } else if (session_.ui().panels().showBuildPanel) {
        session_.ui().panels().showBuildPanel = false;
    } else if (session_.ui().panels().largeMap) {
        session_.ui().panels().largeMap = false;
    } else if (drawing_.stepBack()) {
        // The wall or road being drawn was dropped.
    } else if (tool_.kind != GameTool::Kind::select) {
        setTool(GameTool{});
    } else if (!picks_.squad().empty()) {
        picks_.releaseSquad();
    } else if (picks_.selection()) {
        picks_.deselect();
    } else {
        session_.ui().panels().quitRequested = true;
    }
}

std::optional<std::string> InputTools::placementError(BuildingType type, Tile at, Facing f) const {
    if (const auto error = session_.realm().checkPlacement(type, at, f)) return error->description();
    return std::nullopt;
}

std::string InputTools::label(const GameTool& tool) {
    switch (tool.kind) {
    case GameTool::Kind::build:
        return "Build " + MatchView::buildingSpec(tool.building).name;
    case GameTool::Kind::wall:
        return tool.wall == WallKind::stone ? "Stone Wall" : "Palisade";
    case GameTool::Kind::select:
        return "Select";
    case GameTool::Kind::road:
        return "Road";
    case GameTool::Kind::waypost:
        return "Waypost";
    case GameTool::Kind::demolish:
        return "Demolish";
    case GameTool::Kind::survey:
        return "Survey";
    case GameTool::Kind::tradeFlag:
        return "Trade flag";
    case GameTool::Kind::order:
        return "Move";
    }
    return {};
}

void InputTools::mark(SceneMarkers& m) const {
    m.selection = picks_.selection();
    m.hover = tool_.kind == GameTool::Kind::select ? std::nullopt : hoverTile_;
    drawing_.mark(m);
    m.ghost.reset();
    if (tool_.kind == GameTool::Kind::build && hoverTile_) {
        const Facing f = facing(tool_.building);
        m.ghost =
            SceneMarkers::Ghost{tool_.building, *hoverTile_, f,
                                !session_.realm().checkPlacement(tool_.building, *hoverTile_, f).has_value()};
    }
}

void InputTools::clearPicks() {
    picks_.clear();
    pending_.drop();
}

} // namespace om
