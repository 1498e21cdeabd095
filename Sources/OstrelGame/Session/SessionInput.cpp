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
    return std::any_of(hudBlocks.begin(), hudBlocks.end(), [p](const UIRect& r) { return inside(p, r); });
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
                lastBuildClick.reset();
                heldKeys.insert(e.key);
                updateKeyPan();
                key(e.key, e.modifiers);
            } else if constexpr (std::is_same_v<E, KeyUpEvent>) {
                heldKeys.erase(e.key);
                updateKeyPan();
            } else if constexpr (std::is_same_v<E, TextInputEvent>) {
                // Typed text is for the menus' text fields; the game's keys come as key events.
            } else {
                lastBuildClick.reset();
                heldKeys.clear();
                updateKeyPan();
                pressed.reset();
                minimapDragging = false;
                boxSelecting_ = false;
                boxSelectRect.reset();
            }
        },
        event);
}

void GameSession::mouseDown(const MouseDownEvent& e) {
    const Float2 p = e.point;
    pointer = p;
    if (e.button == MouseButton::left) {
        const auto hit = std::find_if(hudButtons.rbegin(), hudButtons.rend(),
                                      [p](const HUDButton& b) { return inside(p, b.rect); });
        if (hit != hudButtons.rend()) {
            contextMenu.reset();
            if (!hit->buildCard) lastBuildClick.reset();
            // The action may repaint nothing but can replace the records: run a copy.
            const std::function<void()> action = hit->action;
            if (action) action();
            return;
        }
    }
    lastBuildClick.reset();
    if (contextMenu) {
        contextMenu.reset();
        if (inAnyBlock(p)) return;
    }
    if (pendingDemolish) return;
    if (e.button == MouseButton::left && minimapHit &&
        screenDistance(p, {minimapHit->cx, minimapHit->cy}) <= minimapHit->r) {
        minimapDragging = true;
        minimapJump(p);
        return;
    }
    if (inAnyBlock(p)) return;

    pressed = e.button;
    downPoint = lastDrag_ = p;
    didDrag_ = false;
    camera.velocity = {0, 0};
    roadStartedThisPress_ = false;
    pendingNodeGrab_.reset();
    boxSelecting_ = false;
    if (e.button != MouseButton::left) return;

    const Tile at = tile(p);
    switch (tool_.kind) {
    case GameTool::Kind::select:
        if (!e.modifiers.contains(InputModifiers::alt) && realm().nodeID(at)) {
            const std::optional<EntityRef> r = pick(p);
            if (r && r->kind == EntityRef::Kind::node) pendingNodeGrab_ = at;
        }
        break;
    case GameTool::Kind::wall:
        if (!wallStart) {
            beginWall(at);
            roadStartedThisPress_ = wallStart.has_value();
        }
        break;
    case GameTool::Kind::road:
        if (!roadStart) {
            beginRoad(at);
            roadStartedThisPress_ = roadStart.has_value();
        }
        break;
    default:
        break;
    }
}

void GameSession::mouseMove(const MouseMoveEvent& e) {
    const Float2 p = e.point;
    pointer = p;
    if (minimapDragging) {
        minimapJump(p);
        return;
    }
    if (!pressed) {
        updateHover(p);
        return;
    }
    if (screenDistance(p, downPoint) > dragThreshold) didDrag_ = true;
    if (pendingNodeGrab_ && didDrag_) {
        const Tile grabbed = *pendingNodeGrab_;
        pendingNodeGrab_.reset();
        if (tool_.kind == GameTool::Kind::select) {
            selection = pick(downPoint);
            startQuickRoad(grabbed);
            roadStartedThisPress_ = roadStart.has_value();
        }
    }
    const bool left = *pressed == MouseButton::left;
    if (left && didDrag_ && tool_.kind == GameTool::Kind::select && !roadStart &&
        (boxSelecting_ || !realm().soldierIDs().empty())) {
        boxSelecting_ = true;
        boxSelectRect = UIRect{
            static_cast<int>(std::min(downPoint.x, p.x)), static_cast<int>(std::min(downPoint.y, p.y)),
            static_cast<int>(std::fabs(p.x - downPoint.x)), static_cast<int>(std::fabs(p.y - downPoint.y))};
    } else {
        const bool drawing = (tool_.kind == GameTool::Kind::road && roadStart) || wallStart;
        const bool pans = left ? didDrag_ && !drawing && !pendingNodeGrab_ : didDrag_;
        if (pans) camera.pan({p.x - lastDrag_.x, p.y - lastDrag_.y});
    }
    lastDrag_ = p;
    updateHover(p);
}

void GameSession::mouseUp(const MouseUpEvent& e) {
    if (minimapDragging) {
        minimapDragging = false;
        return;
    }
    if (!pressed || *pressed != e.button) return;
    pressed.reset();
    const Float2 p = e.point;
    const bool shift = e.modifiers.contains(InputModifiers::shift);
    switch (e.button) {
    case MouseButton::right:
        if (didDrag_) break;
        if ((tool_.kind == GameTool::Kind::order || tool_.kind == GameTool::Kind::select) && !roadStart &&
            !squad.empty()) {
            orderSquad(tile(p));
            if (tool_.kind == GameTool::Kind::order && !shift) setTool(GameTool{});
        } else if (tool_.kind == GameTool::Kind::select && !roadStart && !wallStart) {
            if (const std::optional<EntityRef> r = pick(p))
                contextMenu = ContextMenu{p, *r};
            else
                selection.reset();
        } else {
            cancelTool();
        }
        break;
    case MouseButton::middle:
        break;
    case MouseButton::left:
        if (boxSelecting_) {
            boxSelect(downPoint, p, shift);
        } else if (tool_.kind == GameTool::Kind::wall && wallStart) {
            const Tile t = tile(p);
            if (!(!didDrag_ && roadStartedThisPress_) && t != *wallStart)
                commitWall(*wallStart, t, tool_.wall);
        } else if (tool_.kind == GameTool::Kind::road && roadStart) {
            if (!(!didDrag_ && roadStartedThisPress_)) {
                const Tile t = tile(p);
                if (roadAnchor(t) != *roadStart)
                    commitRoad(*roadStart, t, shift, e.modifiers.contains(InputModifiers::alt));
            }
        } else if (!didDrag_) {
            click(p, e.modifiers);
        }
        break;
    }
    pendingNodeGrab_.reset();
    boxSelecting_ = false;
    boxSelectRect.reset();
}

void GameSession::wheel(const WheelEvent& e) {
    lastBuildClick.reset();
    const Float2 p = e.point;
    const auto area = std::find_if(hudScrolls.rbegin(), hudScrolls.rend(),
                                   [p](const HUDScroll& s) { return inside(p, s.rect); });
    if (area != hudScrolls.rend()) {
        int& offset = scroll[area->key];
        offset = std::max(0, offset - static_cast<int>(e.delta * wheelStep));
        return;
    }
    if (inAnyBlock(p)) return;
    const float d = invertZoom ? -e.delta : e.delta;
    camera.targetZoom = GameCamera::clampZoom(camera.targetZoom * std::pow(wheelZoom, d));
    camera.zoomAnchor = p;
}

} // namespace om
