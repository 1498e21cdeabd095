// InputTools: the player's hands on the realm: the pointer tool and the facing a building is placed with,
// the selection and the squad, a road or wall being drawn, a demolition waiting for its confirmation, and
// the state of the pointer and the keys between events. The session routes the host's input through it
// and turns its gestures into orders; the HUD and the scene read it. Main thread only.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/Pathfinding/TerrainPathfinder.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelGame/Session/GameTool.hpp"
#include "OstrelGame/Session/HUDRecords.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace om {

class GameSession;

class InputTools {
  public:
    const GameTool& tool() const { return tool_; }
    // The facing a building of the type is placed with: south for a mine.
    Facing facing(BuildingType type) const { return isMine(type) ? Facing::south : placeFacing_; }
    void toggleDrawOneWay() { drawOneWay = !drawOneWay; }

    // ---- Selection and gestures the interface shows ----
    std::optional<EntityRef> selection;
    std::vector<std::int64_t> squad;
    std::optional<std::int64_t> followItem;
    bool drawOneWay = false;
    std::optional<std::pair<BuildingType, double>> lastBuildClick;
    std::vector<BuildingType> recentBuilds{BuildingType::woodcutter, BuildingType::forester,
                                           BuildingType::quarry, BuildingType::sawmill};
    std::optional<Tile> roadStart;
    std::vector<Tile> roadPreview;
    std::optional<Tile> wallStart;
    std::optional<std::int64_t> pendingDemolish;
    // The other orders that wait for a confirmation: war on the neighbour at a position, the next chapter.
    std::optional<std::int64_t> pendingWar;
    bool pendingAdvance = false;
    bool confirming() const { return pendingDemolish || pendingWar || pendingAdvance; }
    void dropConfirmation() {
        pendingDemolish.reset();
        pendingWar.reset();
        pendingAdvance = false;
    }
    std::optional<UIRect> boxSelectRect;
    std::optional<Tile> hoverTile;

    // ---- Pointer and keys between events ----
    std::optional<Float2> pointer;
    std::optional<MouseButton> pressed;
    Float2 downPoint{0, 0};
    std::unordered_set<GameKey> heldKeys;
    bool minimapDragging = false;
    bool invertZoom = false;

  private:
    // The session's tool, road, wall and drag handling keeps its working state here.
    friend class GameSession;

    GameTool tool_;
    Facing placeFacing_ = Facing::south;
    std::optional<std::string> roadError_;
    bool quickRoad_ = false;
    std::vector<Tile> wallPreview_;
    Float2 lastDrag_{0, 0};
    bool didDrag_ = false;
    bool roadStartedThisPress_ = false;
    std::optional<Tile> pendingNodeGrab_;
    bool boxSelecting_ = false;
    TerrainPathfinder roadScratch_;
};

} // namespace om
