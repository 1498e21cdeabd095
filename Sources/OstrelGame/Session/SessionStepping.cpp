// Stepping the world at the chosen speed, the session clock and its six-times-a-second interface
// refresh, the start of a game in the session, the speed control and the co-op pace.
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>
#include <numeric>

namespace om {

double GameSession::uptime() { return HostJoin::monotonicNow(); }

float GameSession::advance(double dt) {
    const double c = std::min(dt, maxFrameTime);
    time += c;
    camera.update(static_cast<float>(c));

    if (frameTimes.size() >= frameWindow) frameTimes.erase(frameTimes.begin());
    frameTimes.push_back(dt);

    if (speed > 0 && !link_.lockstep()) {
        accumulator += static_cast<double>(speed) * c;
        std::int64_t n = 0;
        double sum = 0;
        while (accumulator >= tickSeconds && n < maxTicksPerFrame) {
            sum += link_.step();
            accumulator -= tickSeconds;
            ++n;
        }
        if (n > 0) tickMs = (sum / static_cast<double>(n)) * 0.1 + tickMs * 0.9;
        if (n == maxTicksPerFrame) accumulator = 0;
    }

    if (message && time > messageUntil) message.reset();

    uiClock += c;
    if (uiClock > 1.0 / 6.0) {
        uiClock = 0;
        refreshInterface();
    }

    if (const HostJoin::Lockstep* lockstep = link_.lockstep())
        return speed > 0 ? static_cast<float>(lockstep->alpha(uptime())) : 1.0f;
    return speed > 0 ? static_cast<float>(std::min(accumulator / tickSeconds, 1.0)) : 1.0f;
}

void GameSession::refreshInterface() {
    buildRecommendations.refresh(realm(), time);
    const double total = std::accumulate(frameTimes.begin(), frameTimes.end(), 0.0);
    fps = frameTimes.empty() ? 0 : static_cast<double>(frameTimes.size()) / std::max(total, 0.001);
    checkChronicle();
    checkFrontier();
    checkPromise();
    refreshWaitingRoad();
    refreshJams();

    if (followItem) {
        if (selection == EntityRef::item(*followItem) && realm().state.items.contains(*followItem))
            focus(EntityRef::item(*followItem));
        else
            followItem.reset();
    }

    if (hallGap) {
        const Building* hall = realm().hall();
        if (!hall || selection != EntityRef::building(hall->id))
            hallGap.reset();
        else if (realm().state.wallVersion != hallGapWallVersion_)
            showHallGap();
    }

    std::erase_if(squad, [&](std::int64_t id) {
        const Worker* w = realm().state.workers.find(id);
        return !w || !w->soldier;
    });
}

void GameSession::start(std::shared_ptr<Simulation> simulation, std::int64_t s,
                        std::optional<std::string> text) {
    adopt(std::move(simulation));
    showBuildPanel = false;
    showHelp = false;
    quitRequested = false;
    counters = Counters{};
    if (text)
        flash(*text);
    else
        message.reset();
    setSpeed(s);
}

void GameSession::setSpeed(std::int64_t s) {
    if (link_.lockstep()) {
        act(PlayerCommand(Orders::Pace{s}));
        return;
    }
    speed = s;
    if (s > 0) lastSpeed = s;
    if (log) log(s == 0 ? std::string("speed: paused") : "speed: x" + std::to_string(s));
}

void GameSession::mirrorPace(std::int64_t s) {
    speed = s;
    if (s > 0) lastSpeed = s;
}

void GameSession::setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep) {
    link_.setLockstep(std::move(lockstep));
    pendingOrders_.clear();
}

void GameSession::applied(std::int64_t seq, const PlayerCommand::Outcome& outcome) {
    Completion then;
    if (const auto found = pendingOrders_.find(seq); found != pendingOrders_.end()) {
        then = std::move(found->second);
        pendingOrders_.erase(found);
    }
    finish(outcome, then);
}

} // namespace om
