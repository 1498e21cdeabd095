// The game session object: making a session and its opening message, taking over another world, fitting
// the camera to the map, and the small queries the tools and the interface share.
#include "OstrelGame/Session/GameSession.hpp"

#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace om {

GameSession::GameSession(std::shared_ptr<Simulation> simulation)
    : scene_(std::make_unique<RealmScene>()), link_(std::move(simulation)),
      markers_(std::make_unique<SceneMarkers>()) {
    saveURL = SaveGame::defaultURL();
    configureCamera();
    centerOnHall();
}

GameSession::GameSession(NewGame game) : GameSession(std::move(game.sim)) { flash(game.message); }

GameSession::GameSession(const GameRules& rules, bool preplanned) : GameSession(newGame(rules, preplanned)) {}

GameSession::GameSession(std::uint64_t seed, MapSize size, std::optional<RivalDifficulty> rival,
                         bool preplanned)
    : GameSession(newGame(seed, size, rival, preplanned)) {}

GameSession::~GameSession() = default;

GameSession::NewGame GameSession::newGame(const GameRules& rules, bool preplanned) {
    rules.validateLocal();
    return openGame(Simulation::newGame(rules, false), rules.seed, preplanned);
}

GameSession::NewGame GameSession::newGame(std::uint64_t seed, MapSize size,
                                          std::optional<RivalDifficulty> rival, bool preplanned) {
    return openGame(Simulation::newGame(seed, size, rival, false), seed, preplanned);
}

GameSession::NewGame GameSession::openGame(std::shared_ptr<Simulation> sim, std::uint64_t seed,
                                           bool preplanned) {
    std::string message;
    if (preplanned) {
        AutoPlanner::setupDemo(*sim, true);
        message = "A new settlement - the first sites are already staked out";
    } else {
        message = "A new settlement on seed " + std::to_string(seed);
    }
    if (sim->rivals.size() >= 2)
        message += ". " + std::to_string(sim->rivals.size()) + " neighbouring realms lie beyond the hills.";
    else if (sim->state.frontier)
        message += ". Somewhere beyond the hills lies " + sim->state.frontier->rivalName + "...";
    return {std::move(sim), std::move(message)};
}

void GameSession::adopt(std::shared_ptr<Simulation> simulation) {
    link_.adopt(std::move(simulation));
    ui_.buildRecommendations = BuildRecommendations{};
    tools_.lastBuildClick.reset();
    scene_->reset();
    scene_->prepareGround(realm());
    tools_.selection.reset();
    tools_.squad.clear();
    tools_.dropConfirmation();
    ui_.contextMenu.reset();
    ui_.hallGap.reset();
    ui_.outcomeBanner.reset();
    frontierSeen_.clear();
    outcomeSeen_.clear();
    chronicleSeen_.reset();
    promiseSeen_.reset();
    setTool(GameTool{});
    configureCamera();
    camera_.resetOrientation();
    centerOnHall();
}

void GameSession::attach(const std::shared_ptr<RenderBackend>& renderer) {
    scene_->attach(renderer);
    scene_->prepareGround(realm());
}

void GameSession::detach() { scene_->detach(); }

void GameSession::configureCamera() {
    const std::shared_ptr<const Simulation> held = link_.shared();
    camera_.groundHeight = [held](float x, float z) { return RealmSpace::height(held->state.terrain, x, z); };
    const Terrain& terrain = realm().state.terrain;
    camera_.bounds = {2.0f, static_cast<float>(static_cast<double>(terrain.width) * HexGrid::colPitch - 2.0)};
    camera_.boundsZ =
        std::pair<float, float>{2.0f, static_cast<float>(static_cast<double>(terrain.height) + 0.5 - 2.0)};
}

void GameSession::resetInteraction() {
    setTool(GameTool{});
    tools_.selection.reset();
    tools_.squad.clear();
    ui_.contextMenu.reset();
    tools_.dropConfirmation();
    ui_.showBuildPanel = false;
    ui_.showHelp = false;
    releaseInput();
}

void GameSession::releaseInput() { handle(FocusLostEvent{}); }

const Simulation& GameSession::world() const { return link_.world(); }

std::int64_t GameSession::seat() const { return link_.seat(); }

const std::vector<const Simulation*>& GameSession::neighbours() const {
    neighbours_.clear();
    const auto ownRivals = [&] {
        for (const auto& r : realm().rivals)
            neighbours_.push_back(r.get());
    };
    const HostJoin::Lockstep* lockstep = link_.lockstep();
    if (!lockstep) {
        ownRivals();
        return neighbours_;
    }
    const Simulation& matchWorld = lockstep->sim();
    const Simulation* mine = &lockstep->realm();
    if (mine == &matchWorld) {
        ownRivals();
        return neighbours_;
    }
    neighbours_.push_back(&matchWorld);
    for (const auto& r : matchWorld.rivals)
        if (r.get() != mine) neighbours_.push_back(r.get());
    return neighbours_;
}

bool GameSession::showTradePanel() const { return ui_.showTrade && realm().state.trade.has_value(); }

std::optional<Float2> GameSession::screenPoint(Tile t, float lift) const {
    const Vec2 c = t.center();
    Projection& k = projection_;
    const GameCamera& c0 = camera_;
    if (!k.known || !(k.target == c0.target && k.yaw == c0.yaw && k.pitch == c0.pitch && k.zoom == c0.zoom &&
                      k.fovY == c0.fovY && k.viewSize == c0.viewSize)) {
        k = {true, c0.target, c0.yaw, c0.pitch, c0.zoom, c0.fovY, c0.viewSize, c0.viewProj()};
    }
    const std::optional<Float2> p =
        camera_.project(RealmSpace::point(realm().state.terrain, c, lift), projection_.viewProj);
    if (!p) return std::nullopt;
    if (!(p->x >= 0 && p->x < camera_.viewSize.x && p->y >= 0 && p->y < camera_.viewSize.y))
        return std::nullopt;
    return p;
}

Tile GameSession::tile(Float2 atScreen) const {
    const std::optional<Float3> g = camera_.groundPoint(atScreen);
    if (!g) return Tile{-1, -1};
    return Vec2{static_cast<double>(g->x), static_cast<double>(g->z)}.tile();
}

void GameSession::noteRecentBuild(BuildingType type) {
    if (!tools_.recentBuilds.empty() && tools_.recentBuilds.front() == type) return;
    std::erase(tools_.recentBuilds, type);
    tools_.recentBuilds.insert(tools_.recentBuilds.begin(), type);
    if (tools_.recentBuilds.size() > 5) tools_.recentBuilds.resize(5);
}

std::optional<std::string> GameSession::placementError(BuildingType type, Tile at, Facing f) const {
    if (const auto error = realm().checkPlacement(type, at, f)) return error->description();
    return std::nullopt;
}

std::string GameSession::label(const GameTool& tool) {
    switch (tool.kind) {
    case GameTool::Kind::build:
        return "Build " + MatchView::buildingSpec(tool.building).name;
    case GameTool::Kind::wall:
        return tool.wall == WallKind::stone ? "Stone Wall" : "Palisade";
    case GameTool::Kind::select:
        return "Select";
    case GameTool::Kind::road:
        return "Road";
    case GameTool::Kind::waypost:
        return "Waypost";
    case GameTool::Kind::demolish:
        return "Demolish";
    case GameTool::Kind::survey:
        return "Survey";
    case GameTool::Kind::tradeFlag:
        return "Trade flag";
    case GameTool::Kind::order:
        return "Move";
    }
    return {};
}

} // namespace om
