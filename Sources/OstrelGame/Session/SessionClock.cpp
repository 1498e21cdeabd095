// Stepping the world at the chosen speed, the session clock and its six-times-a-second interface
// refresh, the speed control and the co-op pace.
#include "OstrelGame/Session/SessionClock.hpp"

#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>
#include <numeric>

namespace om {

float SessionClock::advance(double dt) {
    InterfaceState& ui = session_.ui();
    WorldLink& link = session_.link();
    const double c = std::min(dt, maxFrameTime);
    time_ += c;
    session_.view().camera().update(static_cast<float>(c));

    if (ui.reports().frameTimes.size() >= GameSession::frameWindow)
        ui.reports().frameTimes.erase(ui.reports().frameTimes.begin());
    ui.reports().frameTimes.push_back(dt);

    if (speed_ > 0 && !link.lockstep()) {
        accumulator_ += static_cast<double>(speed_) * c;
        std::int64_t n = 0;
        double sum = 0;
        while (accumulator_ >= tickSeconds && n < maxTicksPerFrame) {
            sum += link.step();
            accumulator_ -= tickSeconds;
            ++n;
        }
        if (n > 0) ui.reports().tickMs = (sum / static_cast<double>(n)) * 0.1 + ui.reports().tickMs * 0.9;
        if (n == maxTicksPerFrame) accumulator_ = 0;
    }

    if (ui.toast().message && time_ > ui.toast().messageUntil) ui.toast().message.reset();

    ui.reports().uiClock += c;
    if (ui.reports().uiClock > 1.0 / 6.0) {
        ui.reports().uiClock = 0;
        session_.reports().refresh();
    }

    if (const HostJoin::Lockstep* lockstep = link.lockstep())
        return speed_ > 0 ? static_cast<float>(lockstep->alpha(WorldLink::uptime())) : 1.0f;
    return speed_ > 0 ? static_cast<float>(std::min(accumulator_ / tickSeconds, 1.0)) : 1.0f;
}

void SessionClock::setSpeed(std::int64_t s) {
    if (session_.link().lockstep()) {
        session_.act(PlayerCommand(Orders::Pace{s}));
        return;
    }
    speed_ = s;
    if (s > 0) lastSpeed_ = s;
    if (session_.logging())
        session_.logLine(s == 0 ? std::string("speed: paused") : "speed: x" + std::to_string(s));
}

void SessionClock::togglePause() { setSpeed(speed_ > 0 ? 0 : lastSpeed_); }

void SessionClock::mirrorPace(std::int64_t s) {
    speed_ = s;
    if (s > 0) lastSpeed_ = s;
}

} // namespace om
