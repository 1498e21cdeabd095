// The key table of play: tools, panels, speeds, the camera, building choice by number, soldiers, undo and
// the chapter advance, matched in a fixed order.
#include "OstrelGame/Session/PlayerInput.hpp"

#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelGame/Session/GameSession.hpp"

namespace om {

namespace {

constexpr float quarterTurn = 0.7853982f;

} // namespace

void PlayerInput::key(const GameKey& k, InputModifiers modifiers) {
    InterfaceState& ui = session_.ui();
    GameCamera& camera = session_.view().camera();
    InputTools& tools = session_.tools();
    using Case = GameKey::Case;
    const bool shift = modifiers.contains(InputModifiers::shift);

    if (tools.pending().order().waiting()) {
        if (k.kind == Case::escape) tools.pending().drop();
        if (k.kind == Case::enter) tools.pending().confirm();
        return;
    }

    switch (k.kind) {
    case Case::f:
        if (k.number == 1) {
            ui.panels().showHelp = !ui.panels().showHelp;
            ui.panels().showBuildPanel = false;
        } else if (k.number == 5) {
            session_.saves().save();
        } else if (k.number == 9) {
            session_.saves().load();
        }
        return;
    case Case::escape:
        tools.cancelTool();
        return;
    case Case::space:
        session_.clock().togglePause();
        return;
    case Case::del:
    case Case::backspace:
        if (tools.picks().selection()) tools.pending().requestDemolish(*tools.picks().selection());
        return;
    case Case::enter:
    case Case::tab:
    case Case::left:
    case Case::right:
    case Case::up:
    case Case::down:
    case Case::home:
    case Case::end:
        return;
    case Case::character:
        break;
    }

    const char32_t c = k.ch;
    if (c >= U'0' && c <= U'9') {
        const auto d = static_cast<std::int64_t>(c - U'0');
        const std::vector<BuildingType>& buildable = MatchView::buildableTypes();
        if (shift && d >= 1 && d <= static_cast<std::int64_t>(buildable.size())) {
            tools.chooseBuilding(buildable[static_cast<std::size_t>(d - 1)]);
            return;
        }
        if (ui.panels().showBuildPanel) {
            const std::vector<BuildingType> list = tools.buildList().unlocked;
            const std::int64_t index = d == 0 ? 9 : d - 1;
            if (index < static_cast<std::int64_t>(list.size()))
                tools.chooseBuilding(list[static_cast<std::size_t>(index)]);
            return;
        }
    }

    switch (c) {
    case U'1':
        session_.clock().setSpeed(1);
        break;
    case U'2':
        session_.clock().setSpeed(2);
        break;
    case U'3':
    case U'4':
        session_.clock().setSpeed(4);
        break;
    case U'b':
        ui.panels().showBuildPanel = !ui.panels().showBuildPanel;
        ui.panels().showHelp = false;
        break;
    case U'r':
        tools.pickTool(GameTool::of(GameTool::Kind::road));
        session_.flash("Road: click a flag (or press and drag), then click where it should go");
        break;
    case U'f':
        tools.pickTool(GameTool::of(GameTool::Kind::waypost));
        break;
    case U'x':
        tools.pickTool(GameTool::of(GameTool::Kind::demolish));
        break;
    case U'g':
        tools.pickTool(GameTool::of(GameTool::Kind::survey));
        break;
    case U'k':
        tools.pickTool(GameTool::walls(
            tools.tool() == GameTool::walls(WallKind::palisade) ? WallKind::stone : WallKind::palisade));
        break;
    case U'o':
        tools.toggleOneWayHere();
        break;
    case U'c':
        tools.rotateBuilding(!shift);
        break;
    case U't':
        if (shift)
            session_.squads().garrisonSquad();
        else
            session_.squads().selectAllSoldiers();
        break;
    case U'v':
        tools.pickTool(GameTool{});
        break;
    case U'j':
        ui.panels().showChronicle = !ui.panels().showChronicle;
        break;
    case U'y':
        if (shift)
            session_.orders().toggleStanding();
        else
            ui.panels().showFrontier = !ui.panels().showFrontier;
        break;
    case U'm':
        ui.panels().showMood = !ui.panels().showMood;
        break;
    case U'n':
        if (shift) {
            ui.panels().showMap = !ui.panels().showMap;
        } else {
            ui.panels().showMap = true;
            ui.panels().largeMap = !ui.panels().largeMap;
        }
        break;
    case U'l':
        ui.panels().logisticsView = !ui.panels().logisticsView;
        break;
    case U'p':
        ui.panels().showPriorities = !ui.panels().showPriorities;
        break;
    case U'i':
        session_.orders().toggleBuildingLabels();
        break;
    case U'`':
        ui.panels().devOverlay = !ui.panels().devOverlay;
        break;
    case U'h':
        session_.view().centerOnHall();
        break;
    case U'q':
        camera.targetYaw += quarterTurn;
        break;
    case U'e':
        camera.targetYaw -= quarterTurn;
        break;
    case U'+':
    case U'=':
        camera.targetZoom = GameCamera::clampZoom(camera.targetZoom * 1.25f);
        camera.zoomAnchor.reset();
        break;
    case U'-':
        camera.targetZoom = GameCamera::clampZoom(camera.targetZoom * 0.8f);
        camera.zoomAnchor.reset();
        break;
    case U'u':
        session_.orders().requestAdvance();
        break;
    case U'z':
        if (modifiers.contains(InputModifiers::control)) session_.orders().undo();
        break;
    case U'/':
        ui.panels().showHelp = !ui.panels().showHelp;
        ui.panels().showBuildPanel = false;
        break;
    default:
        break;
    }
}

} // namespace om
