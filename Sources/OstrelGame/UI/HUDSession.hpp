// HUDSession: the part of the running game session that the in-game interface reads and writes. A painted
// frame reads the session's state from here and leaves its click records, blocking rectangles, scroll
// areas and build rows here; the input handling tests the next events against them.
//
// Not built yet: the game session itself (its camera, input handling, co-op lockstep and per-frame
// advance). It holds this state and fills the operation hooks below; a hook left empty does nothing when
// a recorded click calls it.
#pragma once

#include "OstrelCore/Buildings/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Buildings/Facing.hpp"
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"
#include "OstrelGame/UI/GameTool.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace om {

class Simulation;

struct UIRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

// A click record of a painted frame: its rectangle, its identity, what a click does and its tooltip.
struct HUDButton {
    UIRect rect;
    std::string label;
    std::function<void()> action;
    std::optional<std::string> help;
};

struct HUDScroll {
    UIRect rect;
    std::string key;
};

struct HUDBuildRow {
    UIRect rect;
    BuildingType type;
};

struct BuildRecommendation {
    BuildingType type;
    std::string reason;
};

struct HUDSession {
    // Left and top edges belong to the rectangle, right and bottom edges do not.
    static bool inside(Float2 p, UIRect r) {
        return static_cast<float>(r.x) <= p.x && static_cast<float>(r.y) <= p.y &&
               p.x < static_cast<float>(r.x + r.w) && p.y < static_cast<float>(r.y + r.h);
    }

    // What the interface reads.
    const Simulation* sim = nullptr;           // the session's own realm
    std::vector<const Simulation*> neighbours; // the other realms shown to the player
    double time = 0;                           // session clock, seconds
    int speed = 1;                             // 0 paused, 1, 2 or 4
    GameTool tool;
    std::optional<EntityRef> selection;
    std::vector<std::int64_t> squad;
    Facing placeFacing = Facing{};
    std::optional<Tile> hoverTile, roadStart, wallStart;
    std::vector<BuildingType> recentBuilds;
    std::vector<BuildRecommendation> suggestions;
    bool showBuildPanel = false, showChronicle = false, showFrontier = false, devOverlay = false,
         showMap = false, largeMap = false, showHints = true, showStanding = false, showMood = false,
         showPriorities = false, logisticsView = false, showHelp = false, buildingLabels = false,
         showTrade = false, moreMenuOpen = false, drawOneWay = false, showKeyTips = true;
    std::optional<std::string> message;
    std::optional<std::string> hint;
    std::optional<FrontierOutcome> outcomeBanner;
    std::string outcomeRival;
    std::optional<std::int64_t> pendingDemolish;
    struct ContextMenu {
        Float2 at;
        EntityRef ref;
    };
    std::optional<ContextMenu> contextMenu;
    std::vector<Tile> jammedFlags;
    std::optional<HallGap> hallGap;
    std::optional<UIRect> boxSelectRect;
    std::optional<Float2> pointer;

    // What a painted frame writes.
    std::vector<HUDButton> hudButtons;
    std::vector<UIRect> hudBlocks;
    std::vector<HUDScroll> hudScrolls;
    std::vector<HUDBuildRow> buildRows;
    struct MinimapHit {
        float cx = 0, cy = 0, r = 0;
        std::function<Vec2(Float2)> toTile;
    };
    std::optional<MinimapHit> minimapHit;
    std::map<std::string, int> scroll;
    struct Tooltip {
        std::string text;
        double since = 0;
    };
    std::optional<Tooltip> tooltip;
    std::optional<BuildingType> buildHover;
    bool settingsRequested = false;

    // The facing a building of the type would be placed with: the first facing for a mine.
    Facing facing(BuildingType type) const { return isMine(type) ? Facing{} : placeFacing; }
    // The trade panel shows while trade is switched on and the realm has trade.
    bool showTradePanel() const;
    void toggleDrawOneWay() { drawOneWay = !drawOneWay; }

    // The session's operations, filled by the session.
    std::function<std::optional<Float2>(Tile, float)> screenPoint; // a tile's centre raised by a lift
    std::function<std::optional<Float2>(Float3)> project;          // a world point through the camera
    std::function<float(const Simulation&, Tile)> wallWalkHeight;  // figures' height on a wall walk
    std::function<std::optional<std::string>(BuildingType, Tile, Facing)> placementError;
    std::function<std::optional<std::string>(const Simulation&)> promiseStatus;
    std::function<void(int)> setSpeed;
    std::function<void(GameTool)> pickTool;
    std::function<void(BuildingType)> chooseBuilding;
    std::function<void(EntityRef)> requestDemolish;
    std::function<void()> confirmDemolish;
    std::function<void(PlayerCommand)> act;
    std::function<std::vector<std::int64_t>()> handableSeats;
    std::function<bool(std::int64_t)> aiPlays;
    std::function<std::string(std::int64_t)> aiPlaysLabel;
    std::function<void(bool, std::int64_t)> setAIPlays;
};

} // namespace om
