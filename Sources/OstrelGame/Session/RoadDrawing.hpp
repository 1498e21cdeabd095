// RoadDrawing: a road or wall being drawn as a start and an end with a live preview, chained from each new
// end; a quick road pulled out of a flag, which ends when it reaches the network; whether a road drawn now
// is one-way. Main thread only.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Pathfinding/TerrainPathfinder.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"

#include <optional>
#include <string>
#include <vector>

namespace om {

class GameSession;
struct SceneMarkers;
struct ToolCounters;

class RoadDrawing {
  public:
    RoadDrawing(GameSession& session, ToolCounters& counters) : session_(session), counters_(counters) {}
    RoadDrawing(const RoadDrawing&) = delete;
    RoadDrawing& operator=(const RoadDrawing&) = delete;

    // Where the road or wall being drawn starts.
    const std::optional<Tile>& roadStart() const { return roadStart_; }
    const std::optional<Tile>& wallStart() const { return wallStart_; }
    // Whether a road drawn now is one-way (Alt flips it for one road).
    bool drawOneWay() const { return drawOneWay_; }
    void flipDrawOneWay() { drawOneWay_ = !drawOneWay_; }

    // The tile a road drawn at the tile starts or ends at: a building's flag for its tiles.
    Tile roadAnchor(Tile t) const;
    // The road a road order between the tiles would lay (searched in the drawing's own scratch).
    std::optional<std::vector<Tile>> planRoad(Tile from, Tile to);
    void beginRoad(Tile t);
    // A road begun at a flag that goes on from each end until it reaches the network.
    void beginQuickRoad(Tile t);
    void commitRoad(Tile from, Tile to, bool chain, bool flipOneWay);
    void beginWall(Tile t);
    void commitWall(Tile from, Tile to, WallKind kind);
    // The preview drawn to the tile under the pointer (a road's only with the road tool).
    void hover(Tile t, bool roadTool);
    // Ends any road or wall being drawn; a quick road stays quick while the road tool does.
    void end(bool roadTool);
    // Escape: drops the wall or the road being drawn (a quick road's tool with it); false when none was.
    bool stepBack();
    // The road's or wall's preview the scene draws.
    void mark(SceneMarkers& markers) const;

  private:
    void updateRoadPreview(Tile t);

    GameSession& session_;
    ToolCounters& counters_;
    std::optional<Tile> roadStart_;
    std::vector<Tile> roadPreview_;
    std::optional<std::string> roadError_;
    bool quickRoad_ = false;
    bool drawOneWay_ = false;
    std::optional<Tile> wallStart_;
    std::vector<Tile> wallPreview_;
    TerrainPathfinder roadScratch_;
};

} // namespace om
