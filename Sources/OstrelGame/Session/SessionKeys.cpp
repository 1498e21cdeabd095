// The key table of play: tools, panels, speeds, the camera, building choice by number, soldiers, undo and
// the chapter advance, matched in a fixed order; and the pause toggle.
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelGame/Session/GameSession.hpp"

namespace om {

namespace {

constexpr float quarterTurn = 0.7853982f;

} // namespace

void GameSession::togglePause() { setSpeed(speed_ > 0 ? 0 : lastSpeed_); }

void GameSession::advanceChapter() { act(PlayerCommand(Orders::AdvanceChapter{})); }

void GameSession::requestAdvance() {
    if (MatchView::canAdvanceChapter(realm()))
        tools_.pendingAdvance = true;
    else
        advanceChapter(); // refused, and the refusal says what the hall still needs
}

void GameSession::undo() { act(PlayerCommand(Orders::Undo{})); }

void GameSession::key(const GameKey& k, InputModifiers modifiers) {
    using Case = GameKey::Case;
    const bool shift = modifiers.contains(InputModifiers::shift);

    if (tools_.confirming()) {
        if (k.kind == Case::escape) tools_.dropConfirmation();
        if (k.kind == Case::enter) confirmPending();
        return;
    }

    switch (k.kind) {
    case Case::f:
        if (k.number == 1) {
            ui_.showHelp = !ui_.showHelp;
            ui_.showBuildPanel = false;
        } else if (k.number == 5) {
            quickSave();
        } else if (k.number == 9) {
            quickLoad();
        }
        return;
    case Case::escape:
        cancelTool();
        return;
    case Case::space:
        togglePause();
        return;
    case Case::del:
    case Case::backspace:
        if (tools_.selection) requestDemolish(*tools_.selection);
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
            chooseBuilding(buildable[static_cast<std::size_t>(d - 1)]);
            return;
        }
        if (ui_.showBuildPanel) {
            const std::vector<BuildingType> list = buildList().unlocked;
            const std::int64_t index = d == 0 ? 9 : d - 1;
            if (index < static_cast<std::int64_t>(list.size()))
                chooseBuilding(list[static_cast<std::size_t>(index)]);
            return;
        }
    }

    switch (c) {
    case U'1':
        setSpeed(1);
        break;
    case U'2':
        setSpeed(2);
        break;
    case U'3':
    case U'4':
        setSpeed(4);
        break;
    case U'b':
        ui_.showBuildPanel = !ui_.showBuildPanel;
        ui_.showHelp = false;
        break;
    case U'r':
        pickTool(GameTool::of(GameTool::Kind::road));
        flash("Road: click a flag (or press and drag), then click where it should go");
        break;
    case U'f':
        pickTool(GameTool::of(GameTool::Kind::waypost));
        break;
    case U'x':
        pickTool(GameTool::of(GameTool::Kind::demolish));
        break;
    case U'g':
        pickTool(GameTool::of(GameTool::Kind::survey));
        break;
    case U'k':
        pickTool(GameTool::walls(tools_.tool_ == GameTool::walls(WallKind::palisade) ? WallKind::stone
                                                                                     : WallKind::palisade));
        break;
    case U'o':
        toggleOneWayHere();
        break;
    case U'c':
        rotateBuilding(!shift);
        break;
    case U't':
        if (shift)
            garrisonSquad();
        else
            selectAllSoldiers();
        break;
    case U'v':
        pickTool(GameTool{});
        break;
    case U'j':
        ui_.showChronicle = !ui_.showChronicle;
        break;
    case U'y':
        if (shift)
            toggleStanding();
        else
            ui_.showFrontier = !ui_.showFrontier;
        break;
    case U'm':
        ui_.showMood = !ui_.showMood;
        break;
    case U'n':
        if (shift) {
            ui_.showMap = !ui_.showMap;
        } else {
            ui_.showMap = true;
            ui_.largeMap = !ui_.largeMap;
        }
        break;
    case U'l':
        ui_.logisticsView = !ui_.logisticsView;
        break;
    case U'p':
        ui_.showPriorities = !ui_.showPriorities;
        break;
    case U'i':
        toggleBuildingLabels();
        break;
    case U'`':
        ui_.devOverlay = !ui_.devOverlay;
        break;
    case U'h':
        centerOnHall();
        break;
    case U'q':
        camera_.targetYaw += quarterTurn;
        break;
    case U'e':
        camera_.targetYaw -= quarterTurn;
        break;
    case U'+':
    case U'=':
        camera_.targetZoom = GameCamera::clampZoom(camera_.targetZoom * 1.25f);
        camera_.zoomAnchor.reset();
        break;
    case U'-':
        camera_.targetZoom = GameCamera::clampZoom(camera_.targetZoom * 0.8f);
        camera_.zoomAnchor.reset();
        break;
    case U'u':
        requestAdvance();
        break;
    case U'z':
        if (modifiers.contains(InputModifiers::control)) undo();
        break;
    case U'/':
        ui_.showHelp = !ui_.showHelp;
        ui_.showBuildPanel = false;
        break;
    default:
        break;
    }
}

void GameSession::toggleBuildingLabels() {
    ui_.buildingLabels = !ui_.buildingLabels;
    notePreferences();
}

void GameSession::toggleStanding() {
    ui_.showStanding = !ui_.showStanding;
    notePreferences();
}

void GameSession::notePreferences() const {
    if (preferencesChanged) preferencesChanged();
}

} // namespace om
