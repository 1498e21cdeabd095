// InputTools: the player's hands on the realm: the pointer tool and the facing a building is placed with,
// what a click does with each tool, the selection and the squad, a road or wall being drawn, a demolition
// or another order waiting for its confirmation, the build list and the recent buildings, and the tallies
// of what the player did. The session's input reaches the world through it; the HUD and the scene read
// it. Main thread only.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/Pathfinding/TerrainPathfinder.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelGame/Session/GameTool.hpp"
#include "OstrelGame/Session/HUDRecords.hpp"
#include "OstrelGame/Session/PendingOrder.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

class GameSession;
struct SceneMarkers;

class InputTools {
  public:
    // The player's tallies, printed in the run summary.
    struct Counters {
        std::int64_t buildingsPlaced = 0;
        std::int64_t roadsBuilt = 0;
        std::int64_t selections = 0;
        std::int64_t demolished = 0;
        friend bool operator==(const Counters&, const Counters&) = default;
    };
    struct BuildList {
        std::vector<BuildingType> unlocked, locked;
    };

    explicit InputTools(GameSession& session) : session_(session) {}
    InputTools(const InputTools&) = delete;
    InputTools& operator=(const InputTools&) = delete;

    const GameTool& tool() const { return tool_; }
    // Every assignment ends any road or wall being drawn.
    void setTool(const GameTool& tool);
    // The tool picked from a panel, which closes the build panel.
    void pickTool(const GameTool& tool);
    // Steps the interface back one level: a confirmation, a menu, a panel, a drawing, the tool, the
    // selection, and last the game.
    void cancelTool();
    // The display name of a tool.
    static std::string label(const GameTool& tool);
    // The facing a building of the type is placed with: south for a mine.
    Facing facing(BuildingType type) const { return isMine(type) ? Facing::south : placeFacing_; }
    const Counters& counters() const { return counters_; }
    void resetCounters() { counters_ = Counters{}; }

    // ---- Buildings ----
    void chooseBuilding(BuildingType type);
    BuildList buildList() const;
    void rotateBuilding(bool next);
    void clickBuildCard(BuildingType type, double now);
    void noteRecentBuild(BuildingType type);
    // The placement check's refusal for a building of the type at the tile, or none.
    std::optional<std::string> placementError(BuildingType type, Tile at, Facing facing) const;
    // What a click on the world does with the tool.
    void click(Float2 atScreen, InputModifiers modifiers);

    // ---- Roads, walls and demolition ----
    // The tile a road drawn at the tile starts or ends at: a building's flag for its tiles.
    Tile roadAnchor(Tile t) const;
    // The road a road order between the tiles would lay (searched in the tools' own scratch).
    std::optional<std::vector<Tile>> planRoad(Tile from, Tile to);
    void beginRoad(Tile t);
    // A road pulled out of the flag at the tile with the road tool, ended when it reaches the network.
    void startQuickRoad(Tile t);
    void commitRoad(Tile from, Tile to, bool chain, bool flipOneWay);
    void toggleOneWayHere();
    void beginWall(Tile t);
    void commitWall(Tile from, Tile to, WallKind kind);
    // The tile under the pointer, with the road's or wall's preview drawn to it.
    void hover(std::optional<Tile> tile);
    void demolish(EntityRef ref);
    void requestDemolish(EntityRef ref);
    void confirmDemolish();
    // Carries out the order waiting for the player's confirmation (a demolition, a war, the next chapter).
    void confirmPending();
    // The selection, the hover, the drawing's preview and the building's ghost the scene draws.
    void mark(SceneMarkers& markers) const;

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
    // The order waiting for the player's confirmation.
    PendingOrder pending;
    std::optional<Tile> hoverTile;

  private:
    void toolChanged();
    void updateRoadPreview(Tile t);
    void demolishClick(Tile at, Float2 p);

    GameSession& session_;
    GameTool tool_;
    Facing placeFacing_ = Facing::south;
    std::optional<std::string> roadError_;
    bool quickRoad_ = false;
    std::vector<Tile> wallPreview_;
    TerrainPathfinder roadScratch_;
    Counters counters_;
};

} // namespace om
