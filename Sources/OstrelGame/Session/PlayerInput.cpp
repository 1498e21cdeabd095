// Pointer and wheel input: every pointer, wheel and key event of the host. A press is tested first against
// the hit records of the last painted HUD frame (click records last drawn first, blocking rectangles, the
// minimap disc), then reaches the world: a press and release without a drag is a click, a drag pans,
// pulls a road out of a flag, draws a road, a wall or a selection box.
#include "OstrelGame/Session/PlayerInput.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Session/ScreenDistance.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

constexpr float dragThreshold = 4.0f;
constexpr float wheelStep = 48.0f;
constexpr float wheelZoom = 1.18f;

} // namespace

bool PlayerInput::inAnyBlock(Float2 p) const {
    const InterfaceState& ui = session_.ui();
    return std::any_of(ui.hits().hudBlocks.begin(), ui.hits().hudBlocks.end(),
                       [p](const UIRect& r) { return inside(p, r); });
}

void PlayerInput::handle(const InputEvent& event) {
    InputTools& tools = session_.tools();
    std::visit(
        [this, &tools](const auto& e) {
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
                tools.buildCards().forgetBuildClick();
                heldKeys_.insert(e.key);
                updateKeyPan();
                key(e.key, e.modifiers);
            } else if constexpr (std::is_same_v<E, KeyUpEvent>) {
                heldKeys_.erase(e.key);
                updateKeyPan();
            } else if constexpr (std::is_same_v<E, TextInputEvent>) {
                // Typed text is for the menus' text fields; the game's keys come as key events.
            } else {
                tools.buildCards().forgetBuildClick();
                heldKeys_.clear();
                updateKeyPan();
                pressed_.reset();
                minimapDragging_ = false;
                boxSelecting_ = false;
                boxSelectRect_.reset();
            }
        },
        event);
}

void PlayerInput::mouseDown(const MouseDownEvent& e) {
    InterfaceState& ui = session_.ui();
    InputTools& tools = session_.tools();
    const Float2 p = e.point;
    pointer_ = p;
    if (e.button == MouseButton::left) {
        const auto hit = std::find_if(ui.hits().hudButtons.rbegin(), ui.hits().hudButtons.rend(),
                                      [p](const HUDButton& b) { return inside(p, b.rect); });
        if (hit != ui.hits().hudButtons.rend()) {
            ui.cards().contextMenu.reset();
            if (!hit->buildCard) tools.buildCards().forgetBuildClick();
            // The action may repaint nothing but can replace the records: run a copy.
            if (hit->order) {
                const PlayerCommand order = *hit->order;
                session_.act(order);
                return;
            }
            const HUDCallback action = hit->action;
            if (action) action();
            return;
        }
    }
    tools.buildCards().forgetBuildClick();
    if (ui.cards().contextMenu) {
        ui.cards().contextMenu.reset();
        if (inAnyBlock(p)) return;
    }
    if (tools.pending().order().waiting()) return;
    if (e.button == MouseButton::left && session_.minimap().onDisc(p)) {
        minimapDragging_ = true;
        session_.minimap().jump(p);
        return;
    }
    if (inAnyBlock(p)) return;

    pressed_ = e.button;
    downPoint_ = lastDrag_ = p;
    didDrag_ = false;
    session_.view().camera().velocity = {0, 0};
    roadStartedThisPress_ = false;
    pendingNodeGrab_.reset();
    boxSelecting_ = false;
    if (e.button != MouseButton::left) return;

    const Tile at = session_.view().tile(p);
    switch (tools.tool().kind) {
    case GameTool::Kind::select:
        if (!e.modifiers.contains(InputModifiers::alt) && session_.realm().nodeID(at)) {
            const std::optional<EntityRef> r = session_.view().pick(p);
            if (r && r->kind == EntityRef::Kind::node) pendingNodeGrab_ = at;
        }
        break;
    case GameTool::Kind::wall:
        if (!tools.drawing().wallStart()) {
            tools.drawing().beginWall(at);
            roadStartedThisPress_ = tools.drawing().wallStart().has_value();
        }
        break;
    case GameTool::Kind::road:
        if (!tools.drawing().roadStart()) {
            tools.drawing().beginRoad(at);
            roadStartedThisPress_ = tools.drawing().roadStart().has_value();
        }
        break;
    default:
        break;
    }
}

void PlayerInput::mouseMove(const MouseMoveEvent& e) {
    InputTools& tools = session_.tools();
    const Float2 p = e.point;
    pointer_ = p;
    if (minimapDragging_) {
        session_.minimap().jump(p);
        return;
    }
    if (!pressed_) {
        updateHover(p);
        return;
    }
    if (screenDistance(p, downPoint_) > dragThreshold) didDrag_ = true;
    if (pendingNodeGrab_ && didDrag_) {
        const Tile grabbed = *pendingNodeGrab_;
        pendingNodeGrab_.reset();
        if (tools.tool().kind == GameTool::Kind::select) {
            tools.picks().select(session_.view().pick(downPoint_));
            tools.startQuickRoad(grabbed);
            roadStartedThisPress_ = tools.drawing().roadStart().has_value();
        }
    }
    const bool left = *pressed_ == MouseButton::left;
    if (left && didDrag_ && tools.tool().kind == GameTool::Kind::select && !tools.drawing().roadStart() &&
        (boxSelecting_ || !session_.realm().soldierIDs().empty())) {
        boxSelecting_ = true;
        boxSelectRect_ = UIRect{
            static_cast<int>(std::min(downPoint_.x, p.x)), static_cast<int>(std::min(downPoint_.y, p.y)),
            static_cast<int>(std::fabs(p.x - downPoint_.x)), static_cast<int>(std::fabs(p.y - downPoint_.y))};
    } else {
        const bool drawing = (tools.tool().kind == GameTool::Kind::road && tools.drawing().roadStart()) ||
                             tools.drawing().wallStart();
        const bool pans = left ? didDrag_ && !drawing && !pendingNodeGrab_ : didDrag_;
        if (pans) session_.view().camera().pan({p.x - lastDrag_.x, p.y - lastDrag_.y});
    }
    lastDrag_ = p;
    updateHover(p);
}

void PlayerInput::mouseUp(const MouseUpEvent& e) {
    InputTools& tools = session_.tools();
    if (minimapDragging_) {
        minimapDragging_ = false;
        return;
    }
    if (!pressed_ || *pressed_ != e.button) return;
    pressed_.reset();
    const Float2 p = e.point;
    const bool shift = e.modifiers.contains(InputModifiers::shift);
    switch (e.button) {
    case MouseButton::right:
        if (didDrag_) break;
        if ((tools.tool().kind == GameTool::Kind::order || tools.tool().kind == GameTool::Kind::select) &&
            !tools.drawing().roadStart() && !tools.picks().squad().empty()) {
            session_.squads().orderSquad(session_.view().tile(p));
            if (tools.tool().kind == GameTool::Kind::order && !shift) tools.setTool(GameTool{});
        } else if (tools.tool().kind == GameTool::Kind::select && !tools.drawing().roadStart() &&
                   !tools.drawing().wallStart()) {
            if (const std::optional<EntityRef> r = session_.view().pick(p))
                session_.ui().cards().contextMenu = InterfaceState::ContextMenu{p, *r};
            else
                tools.picks().deselect();
        } else {
            tools.cancelTool();
        }
        break;
    case MouseButton::middle:
        break;
    case MouseButton::left:
        if (boxSelecting_) {
            session_.squads().boxSelect(downPoint_, p, shift);
        } else if (tools.tool().kind == GameTool::Kind::wall && tools.drawing().wallStart()) {
            const Tile t = session_.view().tile(p);
            if (!(!didDrag_ && roadStartedThisPress_) && t != *tools.drawing().wallStart())
                tools.drawing().commitWall(*tools.drawing().wallStart(), t, tools.tool().wall);
        } else if (tools.tool().kind == GameTool::Kind::road && tools.drawing().roadStart()) {
            if (!(!didDrag_ && roadStartedThisPress_)) {
                const Tile t = session_.view().tile(p);
                if (tools.drawing().roadAnchor(t) != *tools.drawing().roadStart())
                    tools.drawing().commitRoad(*tools.drawing().roadStart(), t, shift,
                                               e.modifiers.contains(InputModifiers::alt));
            }
        } else if (!didDrag_) {
            tools.click(p, e.modifiers);
        }
        break;
    }
    pendingNodeGrab_.reset();
    boxSelecting_ = false;
    boxSelectRect_.reset();
}

void PlayerInput::wheel(const WheelEvent& e) {
    InterfaceState& ui = session_.ui();
    GameCamera& camera = session_.view().camera();
    InputTools& tools = session_.tools();
    tools.buildCards().forgetBuildClick();
    const Float2 p = e.point;
    const auto area = std::find_if(ui.hits().hudScrolls.rbegin(), ui.hits().hudScrolls.rend(),
                                   [p](const HUDScroll& s) { return inside(p, s.rect); });
    if (area != ui.hits().hudScrolls.rend()) {
        int& offset = ui.cards().scroll[area->key];
        offset = std::max(0, offset - static_cast<int>(e.delta * wheelStep));
        return;
    }
    if (inAnyBlock(p)) return;
    const float d = invertZoom_ ? -e.delta : e.delta;
    camera.targetZoom = GameCamera::clampZoom(camera.targetZoom * std::pow(wheelZoom, d));
    camera.zoomAnchor = p;
}

void PlayerInput::updateHover(Float2 p) {
    InputTools& tools = session_.tools();
    const Tile t = session_.view().tile(p);
    const Terrain& terrain = session_.realm().state.terrain;
    tools.hover(t.x >= 0 && t.x < terrain.width && t.y >= 0 && t.y < terrain.height ? std::optional<Tile>(t)
                                                                                    : std::nullopt);
}

void PlayerInput::updateKeyPan() {
    Float2 pan{0, 0};
    for (const GameKey& k : heldKeys_) {
        if (k == GameKey::character(U'a') || k == GameKey::named(GameKey::Case::left)) pan.x -= 1;
        if (k == GameKey::character(U'd') || k == GameKey::named(GameKey::Case::right)) pan.x += 1;
        if (k == GameKey::character(U'w') || k == GameKey::named(GameKey::Case::up)) pan.y -= 1;
        if (k == GameKey::character(U's') || k == GameKey::named(GameKey::Case::down)) pan.y += 1;
    }
    session_.view().camera().keyPan = {std::clamp(pan.x, -1.0f, 1.0f), std::clamp(pan.y, -1.0f, 1.0f)};
}

void PlayerInput::release() { handle(FocusLostEvent{}); }

} // namespace om
