// The game session object: making a session and its opening message, taking over another world, and the
// status line.
#include "OstrelGame/Session/GameSession.hpp"

#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"

#include <utility>

namespace om {

GameSession::GameSession(std::shared_ptr<Simulation> simulation)
    : link_(*this, std::move(simulation)), clock_(*this), view_(*this), tools_(*this), input_(*this),
      squads_(*this), orders_(*this), reports_(*this), minimap_(*this), saves_(*this) {
    view_.fitCamera();
    view_.centerOnHall();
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
        AutoPlanner::stakeOutNewGame(*sim);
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
    ui_.cards().buildRecommendations = BuildRecommendations{};
    tools_.buildCards().forgetBuildClick();
    view_.scene().reset();
    view_.scene().prepareGround(realm());
    tools_.clearPicks();
    ui_.cards().contextMenu.reset();
    ui_.reports().hallGap.reset();
    ui_.cards().outcomeBanner.reset();
    reports_.forget();
    tools_.setTool(GameTool{});
    view_.fitCamera();
    view_.camera().resetOrientation();
    view_.centerOnHall();
}

void GameSession::start(std::shared_ptr<Simulation> simulation, std::int64_t s,
                        std::optional<std::string> text) {
    adopt(std::move(simulation));
    ui_.panels().showBuildPanel = false;
    ui_.panels().showHelp = false;
    ui_.panels().quitRequested = false;
    tools_.resetCounters();
    if (text)
        flash(*text);
    else
        ui_.toast().message.reset();
    clock_.setSpeed(s);
}

void GameSession::resetInteraction() {
    tools_.setTool(GameTool{});
    tools_.clearPicks();
    ui_.cards().contextMenu.reset();
    ui_.panels().showBuildPanel = false;
    ui_.panels().showHelp = false;
    input_.release();
}

void GameSession::logLine(const std::string& line) const {
    if (!log_) return;
    // Names and notes may come from a peer: no control character reaches the console.
    std::string out;
    out.reserve(line.size());
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out.push_back(c);
    log_(out);
}

void GameSession::flash(const std::string& text) {
    ui_.toast().message = text;
    ui_.toast().messageUntil = clock_.time() + flashSeconds;
    logLine("message: " + text);
}

} // namespace om
