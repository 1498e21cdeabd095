// Input handling: every pointer, wheel and key event of the host. A press is tested first against the
// hit records of the last painted HUD frame (click records last drawn first, blocking rectangles, the
// minimap disc), then reaches the world: a press and release without a drag is a click, a drag pans,
// pulls a road out of a flag, draws a road, a wall or a selection box.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

constexpr float dragThreshold = 4.0f;
constexpr float wheelStep = 48.0f;
constexpr float wheelZoom = 1.18f;

} // namespace

bool GameSession::inAnyBlock(Float2 p) const {
    return std::any_of(ui_.hudBlocks.begin(), ui_.hudBlocks.end(),
                       [p](const UIRect& r) { return inside(p, r); });
}

void GameSession::handle(const InputEvent& event) {
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, MouseDownEvent>) {
                mouseDown(e);
            } else if constexpr (std::is_same_v<E, MouseMoveEvent>) {
                mouseMove(e);
            } else if constexpr (std::is_same_v<E, MouseUpEvent>) {
                mouseUp(e);
            } else if constexpr (std::is_same_v<E, WheelEvent>) {
                wheel(e);
            } else if constexpr (std::is_same_v<E, KeyDownEvent>) {
                // A held key acts once: the game's keys never act on the system's repeats.
                if (e.repeat) return;
                tools_.lastBuildClick.reset();
                tools_.heldKeys.insert(e.key);
                updateKeyPan();
                key(e.key, e.modifiers);
            } else if constexpr (std::is_same_v<E, KeyUpEvent>) {
                tools_.heldKeys.erase(e.key);
                updateKeyPan();
            } else if constexpr (std::is_same_v<E, TextInputEvent>) {
                // Typed text is for the menus' text fields; the game's keys come as key events.
            } else {
                tools_.lastBuildClick.reset();
                tools_.heldKeys.clear();
                updateKeyPan();
                tools_.pressed.reset();
                tools_.minimapDragging = false;
                tools_.boxSelecting_ = false;
                tools_.boxSelectRect.reset();
            }
        },
        event);
}

void GameSession::mouseDown(const MouseDownEvent& e) {
    const Float2 p = e.point;
    tools_.pointer = p;
    if (e.button == MouseButton::left) {
        const auto hit = std::find_if(ui_.hudButtons.rbegin(), ui_.hudButtons.rend(),
                                      [p](const HUDButton& b) { return inside(p, b.rect); });
        if (hit != ui_.hudButtons.rend()) {
            ui_.contextMenu.reset();
            if (!hit->buildCard) tools_.lastBuildClick.reset();
            // The action may repaint nothing but can replace the records: run a copy.
            if (hit->order) {
                const PlayerCommand order = *hit->order;
                act(order);
                return;
            }
            const HUDCallback action = hit->action;
            if (action) action();
            return;
        }
    }
    tools_.lastBuildClick.reset();
    if (ui_.contextMenu) {
        ui_.contextMenu.reset();
        if (inAnyBlock(p)) return;
    }
    if (tools_.confirming()) return;
    if (e.button == MouseButton::left && ui_.minimapHit &&
        screenDistance(p, {ui_.minimapHit->cx, ui_.minimapHit->cy}) <= ui_.minimapHit->r) {
        tools_.minimapDragging = true;
        minimapJump(p);
        return;
    }
    if (inAnyBlock(p)) return;

    tools_.pressed = e.button;
    tools_.downPoint = tools_.lastDrag_ = p;
    tools_.didDrag_ = false;
    camera_.velocity = {0, 0};
    tools_.roadStartedThisPress_ = false;
    tools_.pendingNodeGrab_.reset();
    tools_.boxSelecting_ = false;
    if (e.button != MouseButton::left) return;

    const Tile at = tile(p);
    switch (tools_.tool_.kind) {
    case GameTool::Kind::select:
        if (!e.modifiers.contains(InputModifiers::alt) && realm().nodeID(at)) {
            const std::optional<EntityRef> r = pick(p);
            if (r && r->kind == EntityRef::Kind::node) tools_.pendingNodeGrab_ = at;
        }
        break;
    case GameTool::Kind::wall:
        if (!tools_.wallStart) {
            beginWall(at);
            tools_.roadStartedThisPress_ = tools_.wallStart.has_value();
        }
        break;
    case GameTool::Kind::road:
        if (!tools_.roadStart) {
            beginRoad(at);
            tools_.roadStartedThisPress_ = tools_.roadStart.has_value();
        }
        break;
    default:
        break;
    }
}

void GameSession::mouseMove(const MouseMoveEvent& e) {
    const Float2 p = e.point;
    tools_.pointer = p;
    if (tools_.minimapDragging) {
        minimapJump(p);
        return;
    }
    if (!tools_.pressed) {
        updateHover(p);
        return;
    }
    if (screenDistance(p, tools_.downPoint) > dragThreshold) tools_.didDrag_ = true;
    if (tools_.pendingNodeGrab_ && tools_.didDrag_) {
        const Tile grabbed = *tools_.pendingNodeGrab_;
        tools_.pendingNodeGrab_.reset();
        if (tools_.tool_.kind == GameTool::Kind::select) {
            tools_.selection = pick(tools_.downPoint);
            startQuickRoad(grabbed);
            tools_.roadStartedThisPress_ = tools_.roadStart.has_value();
        }
    }
    const bool left = *tools_.pressed == MouseButton::left;
    if (left && tools_.didDrag_ && tools_.tool_.kind == GameTool::Kind::select && !tools_.roadStart &&
        (tools_.boxSelecting_ || !realm().soldierIDs().empty())) {
        tools_.boxSelecting_ = true;
        tools_.boxSelectRect = UIRect{static_cast<int>(std::min(tools_.downPoint.x, p.x)),
                                      static_cast<int>(std::min(tools_.downPoint.y, p.y)),
                                      static_cast<int>(std::fabs(p.x - tools_.downPoint.x)),
                                      static_cast<int>(std::fabs(p.y - tools_.downPoint.y))};
    } else {
        const bool drawing =
            (tools_.tool_.kind == GameTool::Kind::road && tools_.roadStart) || tools_.wallStart;
        const bool pans = left ? tools_.didDrag_ && !drawing && !tools_.pendingNodeGrab_ : tools_.didDrag_;
        if (pans) camera_.pan({p.x - tools_.lastDrag_.x, p.y - tools_.lastDrag_.y});
    }
    tools_.lastDrag_ = p;
    updateHover(p);
}

void GameSession::mouseUp(const MouseUpEvent& e) {
    if (tools_.minimapDragging) {
        tools_.minimapDragging = false;
        return;
    }
    if (!tools_.pressed || *tools_.pressed != e.button) return;
    tools_.pressed.reset();
    const Float2 p = e.point;
    const bool shift = e.modifiers.contains(InputModifiers::shift);
    switch (e.button) {
    case MouseButton::right:
        if (tools_.didDrag_) break;
        if ((tools_.tool_.kind == GameTool::Kind::order || tools_.tool_.kind == GameTool::Kind::select) &&
            !tools_.roadStart && !tools_.squad.empty()) {
            orderSquad(tile(p));
            if (tools_.tool_.kind == GameTool::Kind::order && !shift) setTool(GameTool{});
        } else if (tools_.tool_.kind == GameTool::Kind::select && !tools_.roadStart && !tools_.wallStart) {
            if (const std::optional<EntityRef> r = pick(p))
                ui_.contextMenu = InterfaceState::ContextMenu{p, *r};
            else
                tools_.selection.reset();
        } else {
            cancelTool();
        }
        break;
    case MouseButton::middle:
        break;
    case MouseButton::left:
        if (tools_.boxSelecting_) {
            boxSelect(tools_.downPoint, p, shift);
        } else if (tools_.tool_.kind == GameTool::Kind::wall && tools_.wallStart) {
            const Tile t = tile(p);
            if (!(!tools_.didDrag_ && tools_.roadStartedThisPress_) && t != *tools_.wallStart)
                commitWall(*tools_.wallStart, t, tools_.tool_.wall);
        } else if (tools_.tool_.kind == GameTool::Kind::road && tools_.roadStart) {
            if (!(!tools_.didDrag_ && tools_.roadStartedThisPress_)) {
                const Tile t = tile(p);
                if (roadAnchor(t) != *tools_.roadStart)
                    commitRoad(*tools_.roadStart, t, shift, e.modifiers.contains(InputModifiers::alt));
            }
        } else if (!tools_.didDrag_) {
            click(p, e.modifiers);
        }
        break;
    }
    tools_.pendingNodeGrab_.reset();
    tools_.boxSelecting_ = false;
    tools_.boxSelectRect.reset();
}

void GameSession::wheel(const WheelEvent& e) {
    tools_.lastBuildClick.reset();
    const Float2 p = e.point;
    const auto area = std::find_if(ui_.hudScrolls.rbegin(), ui_.hudScrolls.rend(),
                                   [p](const HUDScroll& s) { return inside(p, s.rect); });
    if (area != ui_.hudScrolls.rend()) {
        int& offset = ui_.scroll[area->key];
        offset = std::max(0, offset - static_cast<int>(e.delta * wheelStep));
        return;
    }
    if (inAnyBlock(p)) return;
    const float d = tools_.invertZoom ? -e.delta : e.delta;
    camera_.targetZoom = GameCamera::clampZoom(camera_.targetZoom * std::pow(wheelZoom, d));
    camera_.zoomAnchor = p;
}

} // namespace om
