// InputTools: the player's hands on the realm: the pointer tool and the facing a building is placed with,
// what a click does with each tool, the build list, the escape chain, and the tallies of what the player
// did. Its parts own the rest: the picks (selection and squad), the road or wall being drawn, the order
// waiting for confirmation, and the build panel's memory (recent buildings, the last card clicked). The
// session's input reaches the world through it; the HUD and the scene read it. Main thread only.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelGame/Session/BuildCards.hpp"
#include "OstrelGame/Session/GameTool.hpp"
#include "OstrelGame/Session/HUDRecords.hpp"
#include "OstrelGame/Session/PendingOrder.hpp"
#include "OstrelGame/Session/RoadDrawing.hpp"
#include "OstrelGame/Session/SquadPicks.hpp"
#include "OstrelGame/Session/ToolCounters.hpp"
#include "OstrelGame/Session/WaitingOrder.hpp"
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
    using Counters = ToolCounters;
    struct BuildList {
        std::vector<BuildingType> unlocked, locked;
    };

    explicit InputTools(GameSession& session)
        : session_(session), drawing_(session, counters_), pending_(session) {}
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
    // A click on a build card: shows the building, and a second click picks it.
    void clickBuildCard(BuildingType type, double now);
    // The placement check's refusal for a building of the type at the tile, or none.
    std::optional<std::string> placementError(BuildingType type, Tile at, Facing facing) const;
    // What a click on the world does with the tool.
    void click(Float2 atScreen, InputModifiers modifiers);

    // ---- Roads, walls and demolition ----
    // A road pulled out of the flag at the tile with the road tool, ended when it reaches the network.
    void startQuickRoad(Tile t);
    void toggleOneWayHere();
    // The tile under the pointer, with the road's or wall's preview drawn to it.
    void hover(std::optional<Tile> tile);
    const std::optional<Tile>& hoverTile() const { return hoverTile_; }
    void demolish(EntityRef ref);
    // The selection, the hover, the drawing's preview and the building's ghost the scene draws.
    void mark(SceneMarkers& markers) const;

    // ---- The parts ----
    SquadPicks& picks() { return picks_; }
    const SquadPicks& picks() const { return picks_; }
    RoadDrawing& drawing() { return drawing_; }
    const RoadDrawing& drawing() const { return drawing_; }
    // The order waiting for the player's confirmation.
    WaitingOrder& pending() { return pending_; }
    const WaitingOrder& pending() const { return pending_; }
    BuildCards& buildCards() { return buildCards_; }
    const BuildCards& buildCards() const { return buildCards_; }
    // Drops the selection, the squad and the order waiting for confirmation.
    void clearPicks();

  private:
    void toolChanged();
    void demolishClick(Tile at, Float2 p);

    GameSession& session_;
    Counters counters_;
    SquadPicks picks_;
    RoadDrawing drawing_;
    WaitingOrder pending_;
    GameTool tool_;
    Facing placeFacing_ = Facing::south;
    BuildCards buildCards_;
    std::optional<Tile> hoverTile_;
};

} // namespace om
