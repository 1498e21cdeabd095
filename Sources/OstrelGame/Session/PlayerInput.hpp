// PlayerInput: the host's pointer, wheel and key events as the game reads them. A press is tested first
// against the hit records of the last painted HUD frame, then reaches the world: a press and release
// without a drag is a click, a drag pans, pulls a road out of a flag, draws a road, a wall or a selection
// box; the keys of play are matched in a fixed order. It keeps the pointer and the held keys between
// events. Main thread only.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelGame/Session/HUDRecords.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <optional>
#include <unordered_set>

namespace om {

class GameSession;

class PlayerInput {
  public:
    explicit PlayerInput(GameSession& session) : session_(session) {}

    void handle(const InputEvent& event);
    void key(const GameKey& key, InputModifiers modifiers);
    // Releases the pointer and every held key.
    void release();

    // The pointer's last place, none before it is first seen; set by tests and tools that paint at a point.
    std::optional<Float2> pointer() const { return pointer_; }
    void pointAt(std::optional<Float2> at) { pointer_ = at; }
    // The button held down over the world, none while no press reached it.
    std::optional<MouseButton> pressed() const { return pressed_; }
    // Where the held button went down.
    Float2 pressPoint() const { return downPoint_; }
    bool holdsAnyKey() const { return !heldKeys_.empty(); }
    bool draggingMinimap() const { return minimapDragging_; }
    // The selection box being dragged out, on screen.
    const std::optional<UIRect>& boxSelection() const { return boxSelectRect_; }
    void setInvertZoom(bool on) { invertZoom_ = on; }

  private:
    void mouseDown(const MouseDownEvent& e);
    void mouseMove(const MouseMoveEvent& e);
    void mouseUp(const MouseUpEvent& e);
    void wheel(const WheelEvent& e);
    bool inAnyBlock(Float2 p) const;
    void updateHover(Float2 p);
    void updateKeyPan();

    GameSession& session_;
    std::optional<Float2> pointer_;
    std::optional<MouseButton> pressed_;
    Float2 downPoint_{0, 0};
    std::unordered_set<GameKey> heldKeys_;
    bool minimapDragging_ = false;
    bool invertZoom_ = false;
    std::optional<UIRect> boxSelectRect_;
    Float2 lastDrag_{0, 0};
    bool didDrag_ = false;
    bool roadStartedThisPress_ = false;
    std::optional<Tile> pendingNodeGrab_;
    bool boxSelecting_ = false;
};

} // namespace om
