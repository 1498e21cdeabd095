// The stand-in session: stepping at the speed or the shared pace, the few keys it takes, the lit frame
// with the synced ground and roads, and running commands at once or through the match's lockstep.
#include "OstrelGame/Shell/StandInSession.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Shell/SaveLibrary.hpp"
#include "OstrelGame/Shell/ShellFiles.hpp"

#include <algorithm>

namespace om {

StandInSession::StandInSession(std::shared_ptr<Simulation> realm) : realm_(std::move(realm)) {
    hud_.sim = realm_.get();
    centre();
}

Simulation& StandInSession::world() { return lockstep_ ? lockstep_->sim() : *realm_; }

std::int64_t StandInSession::seat() const { return lockstep_ ? lockstep_->seat() : 0; }

void StandInSession::centre() {
    const Terrain& terrain = realm_->state.terrain;
    Vec2 at{static_cast<double>(terrain.width) / 2, static_cast<double>(terrain.height) / 2};
    if (const Building* hall = realm_->hall()) at = hall->tile.center();
    camera_.target = RealmSpace::point(terrain, at);
    camera_.bounds = {0, static_cast<float>(std::max(terrain.width, terrain.height))};
}

void StandInSession::start(std::shared_ptr<Simulation> realm, std::int64_t speed,
                           std::optional<std::string> message) {
    if (realm_.get() != realm.get()) scene_.reset();
    realm_ = std::move(realm);
    hud_.sim = realm_.get();
    hud_.showBuildPanel = false;
    hud_.showHelp = false;
    quitRequested = false;
    tickClock_ = 0;
    centre();
    if (message)
        flash(*message);
    else
        hud_.message.reset();
    setSpeed(speed);
}

std::optional<std::string> StandInSession::openNewGame(Simulation&, std::uint64_t seed, bool) {
    return "A new valley (seed " + std::to_string(seed) + ")";
}

float StandInSession::advance(double dt) {
    const double step = std::clamp(dt, 0.0, 0.1);
    hud_.time += step;
    if (hud_.message && hud_.time >= messageUntil_) hud_.message.reset();
    camera_.update(static_cast<float>(step));
    if (lockstep_) return static_cast<float>(lockstep_->alpha(HostJoin::monotonicNow()));
    if (hud_.speed == 0) return 1;
    tickClock_ += step * 20.0 * static_cast<double>(hud_.speed);
    while (tickClock_ >= 1) {
        realm_->step();
        tickClock_ -= 1;
    }
    return static_cast<float>(tickClock_);
}

const RenderFrame& StandInSession::frame(std::int64_t width, std::int64_t height, float alpha) {
    camera_.viewSize = {static_cast<float>(width), static_cast<float>(height)};
    frame_.viewportWidth = width;
    frame_.viewportHeight = height;
    frame_.batches.clear();
    scene_.light(frame_, *realm_, camera_, alpha, static_cast<float>(hud_.time));
    scene_.syncChunks(*realm_, false);
    scene_.syncRoads(*realm_);
    const DrawInstance plain{Mat4::identity(), {1, 1, 1, 1}, {0, 0, 0, 0}};
    for (const RealmScene::Chunk& chunk : scene_.chunks())
        if (chunk.mesh) frame_.batches.push_back(DrawBatch{*chunk.mesh, RenderPass::opaque, {plain}});
    if (const auto roads = scene_.roadMesh())
        frame_.batches.push_back(DrawBatch{*roads, RenderPass::opaque, {plain}});
    return frame_;
}

void StandInSession::handle(const InputEvent& event) {
    ++eventsHandled;
    if (std::holds_alternative<FocusLostEvent>(event)) {
        ++focusLost;
        return;
    }
    const auto* down = std::get_if<KeyDownEvent>(&event);
    if (!down) return;
    const GameKey& key = down->key;
    if (key == GameKey::named(GameKey::Case::escape)) {
        quitRequested = true;
    } else if (key == GameKey::named(GameKey::Case::space)) {
        setSpeed(hud_.speed == 0 ? lastSpeed_ : 0);
    } else if (key.kind == GameKey::Case::character && key.ch >= U'1' && key.ch <= U'3') {
        setSpeed(key.ch == U'1' ? 1 : key.ch == U'2' ? 2 : 4);
    } else if (key == GameKey::function(5)) {
        const std::string base = ShellFiles::utf8Text(saveURL.stem());
        try {
            SaveLibrary::write(world(), "Quick Save", base, saveURL.parent_path(), cameraView(camera_));
            flash("Saved to " + ShellFiles::utf8Text(saveURL.filename()));
        } catch (const std::exception& error) {
            flash(std::string("Save failed: ") + error.what());
        }
    }
}

void StandInSession::setSpeed(std::int64_t speed) {
    if (lockstep_) {
        act(Orders::Pace{speed}, nullptr);
        return;
    }
    hud_.speed = static_cast<int>(speed);
    if (speed > 0) lastSpeed_ = speed;
    speedLog.push_back(speed);
    if (log) log(speed == 0 ? "speed: paused" : "speed: x" + std::to_string(speed));
}

void StandInSession::resetInteraction() {
    hud_.showBuildPanel = false;
    hud_.showHelp = false;
    hud_.selection.reset();
    handle(FocusLostEvent{});
}

void StandInSession::flash(const std::string& text) {
    hud_.message = text;
    messageUntil_ = hud_.time + 3.2;
    if (log) log("message: " + text);
}

HUDPainter::Result StandInSession::paintHUD(Canvas& canvas) { return HUDPainter::paint(hud_, canvas); }

void StandInSession::setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep) {
    lockstep_ = std::move(lockstep);
    waiting_.clear();
}

void StandInSession::act(const PlayerCommand& command,
                         std::function<void(const PlayerCommand::Outcome&)> then) {
    if (lockstep_) {
        const auto seq = lockstep_->orderCommand(command);
        if (!seq) {
            flash("That order is too large to send - select fewer soldiers");
            return;
        }
        if (then) waiting_[*seq] = std::move(then);
        return;
    }
    const PlayerCommand::Outcome outcome = command.run(0, *realm_);
    if (outcome.message) flash(*outcome.message);
    if (then) then(outcome);
}

void StandInSession::applied(std::int64_t seq, const PlayerCommand::Outcome& outcome) {
    if (outcome.message) flash(*outcome.message);
    const auto it = waiting_.find(seq);
    if (it == waiting_.end()) return;
    const auto then = std::move(it->second);
    waiting_.erase(it);
    if (then) then(outcome);
}

void StandInSession::mirrorPace(std::int64_t pace) {
    hud_.speed = static_cast<int>(pace);
    if (pace > 0) lastSpeed_ = pace;
}

} // namespace om
