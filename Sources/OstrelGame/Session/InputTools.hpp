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
    const std::optional<EntityRef>& selection() const { return selection_; }
    void select(const std::optional<EntityRef>& ref) { selection_ = ref; }
    void deselect() { selection_.reset(); }
    // The soldiers picked for orders, in the order they were picked.
    const std::vector<std::int64_t>& squad() const { return squad_; }
    void setSquad(std::vector<std::int64_t> ids) { squad_ = std::move(ids); }
    void clearSquad() { squad_.clear(); }
    // Adds the soldiers that are not in the squad yet, in their order.
    void addToSquad(const std::vector<std::int64_t>& ids);
    void dropFromSquad(std::int64_t id) { std::erase(squad_, id); }
    // Drops the squad's members that are gone or no longer soldiers.
    void dropFallenFromSquad();
    // Drops the selection, the squad and the order waiting for confirmation.
    void clearPicks();
    // The item the camera follows while it stays selected.
    const std::optional<std::int64_t>& followedItem() const { return followItem_; }
    // Selects the item and follows it.
    void follow(std::int64_t item);
    void stopFollowing() { followItem_.reset(); }
    // Whether a road drawn now is one-way (Alt flips it for one road).
    bool drawOneWay() const { return drawOneWay_; }
    void flipDrawOneWay() { drawOneWay_ = !drawOneWay_; }
    // The last click on a build card and when, for the double click that picks the building.
    const std::optional<std::pair<BuildingType, double>>& lastBuildClick() const { return lastBuildClick_; }
    void forgetBuildClick() { lastBuildClick_.reset(); }
    // The buildings placed last, newest first.
    const std::vector<BuildingType>& recentBuilds() const { return recentBuilds_; }
    // Where the road or wall being drawn starts.
    const std::optional<Tile>& roadStart() const { return roadStart_; }
    const std::optional<Tile>& wallStart() const { return wallStart_; }
    // The order waiting for the player's confirmation.
    const PendingOrder& pending() const { return pending_; }
    // Puts the order up for confirmation in place of any other.
    void ask(const PendingOrder& order) { pending_ = order; }
    // Asks to open the next chapter, behind any demolition or war already asked.
    void askAdvance() { pending_.advance = true; }
    void dropPending() { pending_.drop(); }
    const std::optional<Tile>& hoverTile() const { return hoverTile_; }

  private:
    void toolChanged();
    void updateRoadPreview(Tile t);
    void demolishClick(Tile at, Float2 p);

    GameSession& session_;
    std::optional<EntityRef> selection_;
    std::vector<std::int64_t> squad_;
    std::optional<std::int64_t> followItem_;
    bool drawOneWay_ = false;
    std::optional<std::pair<BuildingType, double>> lastBuildClick_;
    std::vector<BuildingType> recentBuilds_{BuildingType::woodcutter, BuildingType::forester,
                                            BuildingType::quarry, BuildingType::sawmill};
    std::optional<Tile> roadStart_;
    std::vector<Tile> roadPreview_;
    std::optional<Tile> wallStart_;
    PendingOrder pending_;
    std::optional<Tile> hoverTile_;
    GameTool tool_;
    Facing placeFacing_ = Facing::south;
    std::optional<std::string> roadError_;
    bool quickRoad_ = false;
    std::vector<Tile> wallPreview_;
    TerrainPathfinder roadScratch_;
    Counters counters_;
};

} // namespace om
