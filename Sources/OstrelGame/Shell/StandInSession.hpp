// StandInSession: the smallest session the shell can run on.
//
// Stand-in: the game session is being built; until it exists the program and the shell's tests run on
// this. It holds a realm, steps it at the chosen speed (20 ticks a second at speed 1), follows a co-op
// match's shared pace, runs commands at once outside a match, lights the frame with the realm scene and
// draws the ground chunks and roads it has synced, paints the HUD frame, and takes only Space (pause),
// 1, 2, 3 (speed), F5 (quick save) and Escape (cancel, which asks for the pause menu) of the game's keys.
#pragma once

#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Shell/ShellSession.hpp"
#include "OstrelGame/UI/HUDSession.hpp"

#include <map>
#include <memory>

namespace om {

class StandInSession final : public ShellSession {
  public:
    explicit StandInSession(std::shared_ptr<Simulation> realm);

    Simulation& sim() override { return *realm_; }
    Simulation& world() override;
    std::int64_t seat() const override;
    GameCamera& camera() override { return camera_; }
    RealmScene& scene() override { return scene_; }
    HUDSession& hud() override { return hud_; }

    void start(std::shared_ptr<Simulation> realm, std::int64_t speed,
               std::optional<std::string> message) override;
    std::optional<std::string> openNewGame(Simulation& realm, std::uint64_t seed, bool preplanned) override;
    float advance(double dt) override;
    const RenderFrame& frame(std::int64_t width, std::int64_t height, float alpha) override;
    void handle(const InputEvent& event) override;
    void setSpeed(std::int64_t speed) override;
    void resetInteraction() override;
    void flash(const std::string& text) override;
    HUDPainter::Result paintHUD(Canvas& canvas) override;

    const std::shared_ptr<HostJoin::Lockstep>& lockstep() const override { return lockstep_; }
    void setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep) override;
    void act(const PlayerCommand& command, std::function<void(const PlayerCommand::Outcome&)> then) override;
    void applied(std::int64_t seq, const PlayerCommand::Outcome& outcome) override;
    void mirrorPace(std::int64_t pace) override;

    // Every speed change, for tests.
    std::vector<std::int64_t> speedLog;
    // Events handed to the session, for tests.
    std::int64_t eventsHandled = 0;
    std::int64_t focusLost = 0;

  private:
    void centre();

    std::shared_ptr<Simulation> realm_;
    std::shared_ptr<HostJoin::Lockstep> lockstep_;
    GameCamera camera_;
    RealmScene scene_;
    HUDSession hud_;
    RenderFrame frame_;
    double tickClock_ = 0;
    double messageUntil_ = 0;
    std::int64_t lastSpeed_ = 1;
    std::map<std::int64_t, std::function<void(const PlayerCommand::Outcome&)>> waiting_;
};

} // namespace om
