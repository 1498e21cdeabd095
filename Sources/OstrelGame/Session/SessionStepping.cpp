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
    time_ += c;
    camera_.update(static_cast<float>(c));

    if (ui_.frameTimes.size() >= frameWindow) ui_.frameTimes.erase(ui_.frameTimes.begin());
    ui_.frameTimes.push_back(dt);

    if (speed_ > 0 && !link_.lockstep()) {
        accumulator_ += static_cast<double>(speed_) * c;
        std::int64_t n = 0;
        double sum = 0;
        while (accumulator_ >= tickSeconds && n < maxTicksPerFrame) {
            sum += link_.step();
            accumulator_ -= tickSeconds;
            ++n;
        }
        if (n > 0) ui_.tickMs = (sum / static_cast<double>(n)) * 0.1 + ui_.tickMs * 0.9;
        if (n == maxTicksPerFrame) accumulator_ = 0;
    }

    if (ui_.message && time_ > ui_.messageUntil) ui_.message.reset();

    ui_.uiClock += c;
    if (ui_.uiClock > 1.0 / 6.0) {
        ui_.uiClock = 0;
        refreshInterface();
    }

    if (const HostJoin::Lockstep* lockstep = link_.lockstep())
        return speed_ > 0 ? static_cast<float>(lockstep->alpha(uptime())) : 1.0f;
    return speed_ > 0 ? static_cast<float>(std::min(accumulator_ / tickSeconds, 1.0)) : 1.0f;
}

void GameSession::refreshInterface() {
    ui_.buildRecommendations.refresh(realm(), time_);
    const double total = std::accumulate(ui_.frameTimes.begin(), ui_.frameTimes.end(), 0.0);
    ui_.fps =
        ui_.frameTimes.empty() ? 0 : static_cast<double>(ui_.frameTimes.size()) / std::max(total, 0.001);
    checkChronicle();
    checkFrontier();
    checkPromise();
    refreshWaitingRoad();
    refreshJams();

    if (tools_.followItem) {
        if (tools_.selection == EntityRef::item(*tools_.followItem) &&
            realm().state.items.contains(*tools_.followItem))
            focus(EntityRef::item(*tools_.followItem));
        else
            tools_.followItem.reset();
    }

    if (ui_.hallGap) {
        const Building* hall = realm().hall();
        if (!hall || tools_.selection != EntityRef::building(hall->id))
            ui_.hallGap.reset();
        else if (realm().state.wallVersion != hallGapWallVersion_)
            showHallGap();
    }

    std::erase_if(tools_.squad, [&](std::int64_t id) {
        const Worker* w = realm().state.workers.find(id);
        return !w || !w->soldier;
    });
}

void GameSession::start(std::shared_ptr<Simulation> simulation, std::int64_t s,
                        std::optional<std::string> text) {
    adopt(std::move(simulation));
    ui_.showBuildPanel = false;
    ui_.showHelp = false;
    ui_.quitRequested = false;
    counters_ = Counters{};
    if (text)
        flash(*text);
    else
        ui_.message.reset();
    setSpeed(s);
}

void GameSession::setSpeed(std::int64_t s) {
    if (link_.lockstep()) {
        act(PlayerCommand(Orders::Pace{s}));
        return;
    }
    speed_ = s;
    if (s > 0) lastSpeed_ = s;
    if (log) log(s == 0 ? std::string("speed: paused") : "speed: x" + std::to_string(s));
}

void GameSession::mirrorPace(std::int64_t s) {
    speed_ = s;
    if (s > 0) lastSpeed_ = s;
}

void GameSession::setLockstep(std::shared_ptr<HostJoin::Lockstep> lockstep) {
    link_.setLockstep(std::move(lockstep));
    pendingOrders_.clear();
}

std::optional<std::string> GameSession::linkStatus() const {
    const HostJoin::Lockstep* lockstep = link_.lockstep();
    if (!lockstep) return std::nullopt;
    std::string text = "Link";
    if (const auto trip = lockstep->roundTrip())
        text += " " + std::to_string(static_cast<std::int64_t>(*trip * 1000.0 + 0.5)) + " ms";
    const std::size_t waiting = lockstep->unperformed().size();
    if (waiting > 0)
        text += " \u00B7 " + std::to_string(waiting) + (waiting == 1 ? " order" : " orders") + " on the way";
    return text;
}

const std::string* GameSession::playerNameOf(std::int64_t seat) const {
    const HostJoin::Lockstep* lockstep = link_.lockstep();
    if (!lockstep) return nullptr;
    const HostJoin::Hello& hello = lockstep->hello();
    const std::int64_t partner = lockstep->seat() == hello.hostSeat ? hello.joinSeat : hello.hostSeat;
    const std::optional<std::string>* name = seat == lockstep->seat() ? &lockstep->ownName
                                             : seat == partner        ? &lockstep->partnerName
                                                                      : nullptr;
    return name && *name ? &**name : nullptr;
}

std::string GameSession::neighbourName(std::int64_t position) const {
    const std::int64_t seat = Simulation::neighbourSeat(position, this->seat());
    if (const std::string* player = playerNameOf(seat)) return *player;
    const Simulation* realm = world().seatRealm(seat);
    if (realm && realm->state.realm) return realm->state.realm->name;
    return "Neighbour " + std::to_string(position + 1);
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
