// GameSession: one running game as the player drives it. It owns the local realm, the orbit camera and
// the realm scene, the tool, the selection and every piece of interface state the HUD reads and writes,
// and the link to a co-op lockstep match. The host makes one at start-up and the shell keeps it for the
// whole run; a new game, a loaded save or a co-op match is brought in with `start`. Main thread only.
//
// Its operations are spread over the files of this folder by topic: the object and its queries here and
// in GameSession.cpp; stepping, actions, the frame, the refresh checks, quick save, input, picking,
// tools, roads, keys, squads and the minimap in the Session*.cpp files.
#pragma once

#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/MatchView/SettlementView.hpp"
#include "OstrelCore/MatchView/TradeView.hpp"
#include "OstrelCore/Pathfinding/RouteReader.hpp"
#include "OstrelCore/Pathfinding/TerrainPathfinder.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"
#include "OstrelCore/World/WorldGenerator/MapSize.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelGame/Session/BuildRecommendations.hpp"
#include "OstrelGame/Session/GameTool.hpp"
#include "OstrelGame/Session/HUDRecords.hpp"
#include "OstrelGame/Session/InputTools.hpp"
#include "OstrelGame/Session/InterfaceState.hpp"
#include "OstrelGame/Session/WorldLink.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"
#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace om {

struct GameRules;
class RealmScene;
class RenderBackend;
struct SceneMarkers;

namespace HostJoin {
class Lockstep;
}

class GameSession {
  public:
    using HUDButton = om::HUDButton;

    // The player's tallies, printed in the run summary.
    struct Counters {
        std::int64_t buildingsPlaced = 0;
        std::int64_t roadsBuilt = 0;
        std::int64_t selections = 0;
        std::int64_t demolished = 0;
        friend bool operator==(const Counters&, const Counters&) = default;
    };

    struct MinimapCache {
        std::int64_t tick = 0;
        std::vector<std::uint32_t> pixels;
    };
    struct SquadCounts {
        std::vector<std::pair<Profession, std::int64_t>> byKind;
        std::int64_t thirsty = 0;
    };
    // A world and its opening message, made without a session.
    struct NewGame {
        std::shared_ptr<Simulation> sim;
        std::string message;
    };

    static constexpr double flashSeconds = 3.2;
    static constexpr double maxFrameTime = 0.1;
    static constexpr double tickSeconds = 0.05;
    static constexpr std::int64_t maxTicksPerFrame = 12;
    static constexpr std::size_t frameWindow = 60;
    static constexpr std::size_t maxPendingOrders = 256;

    // ---- Making a session ----

    // Around a world that already exists (the menu backdrop, the presentation settlement).
    explicit GameSession(std::shared_ptr<Simulation> simulation);
    // A new game from the new-game rules; rethrows the rules' and the world's errors, flashing nothing.
    GameSession(const GameRules& rules, bool preplanned);
    // A new game of one realm, or two with a rival of the given difficulty.
    GameSession(std::uint64_t seed, MapSize size, std::optional<RivalDifficulty> rival, bool preplanned);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    static NewGame newGame(const GameRules& rules, bool preplanned);
    static NewGame newGame(std::uint64_t seed, MapSize size, std::optional<RivalDifficulty> rival,
                           bool preplanned);

    void attach(const std::shared_ptr<RenderBackend>& renderer);
    void detach();
    // Back to a neutral state when the shell returns to its main menu.
    void resetInteraction();

    // ---- Queries ----

    // The local realm, read only: the session's stepping and commands are the only ways to change it.
    const Simulation& realm() const { return link_.realm(); }
    // The match's whole world while a co-op match runs, else the own realm.
    const Simulation& world() const;
    std::int64_t seat() const;
    // The other realms shown to the player (a list kept by the session, valid until the next call).
    const std::vector<const Simulation*>& neighbours() const;
    bool showTradePanel() const;
    // Left and top edges belong to the rectangle, right and bottom edges do not.
    static bool inside(Float2 p, UIRect r) {
        return static_cast<float>(r.x) <= p.x && static_cast<float>(r.y) <= p.y &&
               p.x < static_cast<float>(r.x + r.w) && p.y < static_cast<float>(r.y + r.h);
    }
    // A tile's centre raised by the lift, on screen; none behind the camera or outside the view.
    std::optional<Float2> screenPoint(Tile tile, float lift) const;
    // The tile under a screen point; (-1, -1) when the ray meets no ground.
    Tile tile(Float2 atScreen) const;
    void noteRecentBuild(BuildingType type);
    // The placement check's refusal for a building of the type at the tile, or none.
    std::optional<std::string> placementError(BuildingType type, Tile at, Facing facing) const;
    // The display name of a tool.
    static std::string label(const GameTool& tool);

    // ---- Stepping, speed and co-op pace ----

    // One frame: moves the clock and the camera, steps the world at the speed, refreshes the reports six
    // times a second; the interpolation fraction.
    float advance(double dt);
    void start(std::shared_ptr<Simulation> simulation, std::int64_t speed,
               std::optional<std::string> message);
    void setSpeed(std::int64_t s);
    void mirrorPace(std::int64_t s);
    const HostJoin::Lockstep* lockstep() const { return link_.lockstep(); }
    // Every assignment drops the completions of orders still in flight.
    void setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep);
    void applied(std::int64_t seq, const PlayerCommand::Outcome& outcome);
    // In a shared match: the link's round trip and this player's orders not carried out yet, for the top
    // bar ("Link 310 ms · 1 order on the way"); none outside a match.
    std::optional<std::string> linkStatus() const;
    // In a shared match: the name of the player of a seat (this player's own, or the partner's) as their
    // machine gave it; null otherwise, and the realm goes by the names the match holds.
    const std::string* playerNameOf(std::int64_t seat) const;
    // The name of the neighbour at a position of the relations list (the seats but this player's): its
    // player's in a shared match, else its realm's, else "Neighbour N".
    std::string neighbourName(std::int64_t position) const;
    // Seconds of the monotonic clock the lockstep stamps its steps with.
    static double uptime();

    // ---- Actions ----

    using Completion = std::function<void(const PlayerCommand::Outcome&)>;
    void act(const PlayerCommand& command, Completion then = nullptr);
    void flash(const std::string& text);
    std::vector<std::int64_t> handableSeats() const;
    bool aiPlays(std::int64_t seat) const;
    std::string aiPlaysLabel(std::int64_t seat) const;
    void setAIPlays(bool on, std::int64_t seat);
    // The developer switch that lets the AI play the other human seats of a match kept on one machine.
    void setDeveloperSeatTakeover(bool on);
    std::size_t pendingOrderCount() const { return pendingOrders_.size(); }

    // ---- Frame, hover and focus ----

    // Fits the camera to the view, gathers the markers and asks the scene for the frame.
    RenderFrame frame(std::int64_t width, std::int64_t height, float alpha);
    // The same into a frame the caller keeps, whose lists keep their capacity from frame to frame.
    void frame(RenderFrame& out, std::int64_t width, std::int64_t height, float alpha);
    void focus(EntityRef on);
    void centerOnHall();
    void lookAtCoopSeat();
    void showHallGap();

    // ---- Quick save and load ----

    void quickSave();
    void quickLoad();

    // ---- Input ----

    void handle(const InputEvent& event);

    // ---- Picking ----

    void boxSelect(Float2 from, Float2 to, bool additive);

    // ---- Tools ----

    // Every assignment ends any road or wall being drawn.
    void setTool(const GameTool& tool);
    void pickTool(const GameTool& tool);
    void cancelTool();
    void chooseBuilding(BuildingType type);
    struct BuildList {
        std::vector<BuildingType> unlocked, locked;
    };
    BuildList buildList() const;
    void rotateBuilding(bool next);
    void clickBuildCard(BuildingType type, double now);
    void click(Float2 atScreen, InputModifiers modifiers);

    // ---- Roads, walls and demolition ----

    // The road a road order between the tiles would lay (searched in the session's own scratch).
    std::optional<std::vector<Tile>> planRoad(Tile from, Tile to);
    void beginRoad(Tile t);
    void commitRoad(Tile from, Tile to, bool chain, bool flipOneWay);
    void demolish(EntityRef ref);
    void requestDemolish(EntityRef ref);
    void confirmDemolish();
    // Carries out the order waiting for the player's confirmation (a demolition, a war, the next chapter).
    void confirmPending();

    // ---- Keys ----

    void key(const GameKey& key, InputModifiers modifiers);
    // The player's remembered preferences changed in the game: building names, the standings panel.
    void toggleBuildingLabels();
    void toggleStanding();
    void advanceChapter();
    // Asks before the next chapter spends the hall's goods; says why not when it cannot open yet.
    void requestAdvance();
    void undo();

    // ---- Squads, garrisons and soldier orders ----

    void selectAllSoldiers();
    void garrisonSquad();
    void selectSquad(std::int64_t barracks);
    void postSquad(std::int64_t lodge);
    void garrisonTower(std::int64_t tower);
    void garrisonKeep(std::int64_t keep);
    void upgradeSquad(const std::optional<std::vector<std::int64_t>>& ids);
    void dismissSelectedSoldier(std::int64_t id);
    SquadCounts squadCounts() const;
    // A soldier kind for a count of them: the lower-case name for one, else its plural ("swordsmen").
    static std::string kindName(Profession kind, std::int64_t count);
    std::string squadKinds() const;
    void makePromise(Rations rations);
    void withdrawPromise();
    void follow(std::int64_t item);
    void changeRelation(DiploStatus status, std::int64_t realm);
    // War on the neighbour at a position is declared only after a confirmation.
    void requestWar(std::int64_t realm);
    void showTradeRoad(const TradeRoadRow& row);

    // ---- Minimap ----

    const std::vector<std::uint32_t>& minimapImage();
    static std::vector<std::uint32_t> paintMinimap(const Simulation& sim,
                                                   const std::vector<const Simulation*>& others);
    static void paintMinimap(const Simulation& sim, const std::vector<const Simulation*>& others,
                             std::vector<std::uint32_t>& into);

    // ---- Parts ----

    // The interface's state: open panels, cards, scrolls, the toast, the reports and the last frame's hits.
    InterfaceState& ui() { return ui_; }
    const InterfaceState& ui() const { return ui_; }
    // The tool, the selection, what is being drawn, and the pointer and keys between events.
    InputTools& tools() { return tools_; }
    const InputTools& tools() const { return tools_; }
    GameCamera& camera() { return camera_; }
    const GameCamera& camera() const { return camera_; }
    RealmScene& scene() { return *scene_; }
    const RealmScene& scene() const { return *scene_; }

    // ---- Clock, speed and tallies ----

    // Seconds of play shown, the clock of toasts, tooltips and animation.
    double time() const { return time_; }
    // Sets the clock (tests and tools that need a fixed moment).
    void setTime(double seconds) { time_ = seconds; }
    std::int64_t speed() const { return speed_; }
    // The speed before the last pause, which the pause key goes back to.
    std::int64_t lastSpeed() const { return lastSpeed_; }
    // The part of a tick the clock has run past the last step.
    double accumulator() const { return accumulator_; }
    const Counters& counters() const { return counters_; }
    // The routes the cards and jam texts ask about, worked out apart from the realm's own router.
    RouteReader& routes() { return routes_; }

    // ---- Hooks and files the host sets ----

    std::function<void(const std::string&)> log;
    // Told when the player changes a remembered preference in the game (building names, the standings
    // panel, the rotate tip seen): the shell owns the settings and keeps them.
    std::function<void()> preferencesChanged;
    // Sees every command handed to `act`, before it runs or is sent (tests and tools).
    std::function<void(const PlayerCommand&)> orderTap;
    std::filesystem::path saveURL;

  private:
    // Makes another world the session's: selection, squad, drawing, reports of news and the tool reset,
    // the camera fitted and centred on the hall; speed, panels, messages and the lockstep stay.
    void adopt(std::shared_ptr<Simulation> simulation);
    // Releases the pointer and every held key.
    void releaseInput();
    // The distance between two points on the screen, in pixels.
    static float screenDistance(Float2 a, Float2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
    std::optional<EntityRef> pick(Float2 atScreen) const;
    Tile roadAnchor(Tile t) const;
    void startQuickRoad(Tile t);
    void updateRoadPreview(Tile t);
    void beginWall(Tile t);
    void updateWallPreview(Tile t);
    void commitWall(Tile from, Tile to, WallKind kind);
    void toggleOneWayHere();
    void togglePause();
    void orderSquad(Tile to);
    void minimapJump(Float2 point);

    explicit GameSession(NewGame game);
    static NewGame openGame(std::shared_ptr<Simulation> sim, std::uint64_t seed, bool preplanned);
    void configureCamera();
    void finish(const PlayerCommand::Outcome& outcome, const Completion& then);
    // Hands the line to the log sink, if any, with its control characters left out.
    void logLine(const std::string& line) const;
    void notePreferences() const;
    void toolChanged();
    void updateHover(Float2 p);
    void updateKeyPan();
    void mouseDown(const MouseDownEvent& e);
    void mouseMove(const MouseMoveEvent& e);
    void mouseUp(const MouseUpEvent& e);
    void wheel(const WheelEvent& e);
    bool inAnyBlock(Float2 p) const;
    void refreshInterface();
    void checkChronicle();
    void checkFrontier();
    void checkPromise();
    void refreshWaitingRoad();
    void refreshJams();
    void demolishClick(Tile at, Float2 p);
    std::optional<Float2> projectGround(Vec2 at, float lift) const;

    GameCamera camera_;
    // The camera's view-projection as screenPoint last worked it out, with the view it belongs to: worked
    // out again only when the camera has moved.
    struct Projection {
        bool known = false;
        Float3 target;
        float yaw = 0, pitch = 0, zoom = 0, fovY = 0;
        Float2 viewSize;
        Mat4 viewProj;
    };
    mutable Projection projection_;
    std::unique_ptr<RealmScene> scene_; // held apart so that the session's readers need not know the scene
    InterfaceState ui_;
    InputTools tools_;
    double time_ = 0;
    double accumulator_ = 0;
    std::int64_t speed_ = 1;
    std::int64_t lastSpeed_ = 1;
    Counters counters_;
    RouteReader routes_;
    // The session's own working state: refresh marks and caches.
    std::optional<std::int64_t> waitingRoadTick_;
    std::optional<std::int64_t> jamTick_;
    std::vector<std::optional<std::int64_t>> frontierSeen_;
    std::vector<std::optional<FrontierOutcome>> outcomeSeen_;
    std::optional<std::int64_t> chronicleSeen_;
    std::optional<std::int64_t> promiseSeen_;
    std::optional<MinimapCache> minimapCache_;
    std::optional<std::int64_t> hallGapWallVersion_;
    WorldLink link_;
    std::map<std::int64_t, Completion> pendingOrders_;
    std::unique_ptr<SceneMarkers> markers_;
    mutable std::vector<const Simulation*> neighbours_;
    std::vector<std::int64_t> jammedIds_; // scratch: the jammed flags' ids at the last refresh
};

} // namespace om
