// The interface refresh checks: news the simulation reports that the player has not been told yet (a
// completed chronicle goal, frontier notes and the end of a match, a rations promise's outcome), and the
// waiting-road and jam lists the HUD draws. Each check remembers what it last announced.
#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/Economy/Goods/GoodCount.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>

namespace om {

namespace {

// The recorded tick is recent: less than 40 ticks old and not in the future.
bool recent(const std::optional<std::int64_t>& at, std::int64_t now) {
    return at && now - *at < SimClock::ticks(2.0) && now >= *at;
}

} // namespace

void GameSession::checkChronicle() {
    const auto& done = realm().state.chronicle;
    const auto c = done ? static_cast<std::int64_t>(done->size()) : 0;
    if (!chronicleSeen_ || *chronicleSeen_ >= c) {
        chronicleSeen_ = c;
        return;
    }
    const std::vector<ChronicleGoal>& goals = MatchView::chronicleGoals();
    const auto goal = std::find_if(goals.begin(), goals.end(),
                                   [&](const ChronicleGoal& g) { return g.id == done->back(); });
    if (goal != goals.end()) {
        std::string gifts;
        for (const GoodAmount& r : goal->reward) {
            if (!gifts.empty()) gifts += ", ";
            appendGoodCount(gifts, r.count, r.good);
        }
        flash("Chronicle: \u201C" + goal->title + "\u201D \u2014 gift: " + gifts);
    }
    chronicleSeen_ = c;
}

void GameSession::checkFrontier() {
    const Simulation& w = world();
    const std::int64_t n = w.neighbourCount();
    frontierSeen_.resize(static_cast<std::size_t>(n));
    outcomeSeen_.resize(static_cast<std::size_t>(n));
    const std::int64_t mine = seat();
    for (std::int64_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::optional<FrontierState> f = w.frontier(mine, Simulation::neighbourSeat(i, mine));
        if (!f) {
            frontierSeen_[k].reset();
            continue;
        }
        const std::int64_t newest = f->notes.empty() ? -1 : f->notes.back().tick;
        if (frontierSeen_[k] && !f->notes.empty() && *frontierSeen_[k] < newest) {
            const FrontierNote& note = f->notes.back();
            flash(note.alarm ? "Warning: " + note.text : note.text);
        }
        if (f->outcome && outcomeSeen_[k] != f->outcome) {
            outcomeSeen_[k] = f->outcome;
            if (frontierSeen_[k]) {
                ui_.outcomeRival = f->rivalName;
                ui_.outcomeBanner = f->outcome;
            }
        }
        frontierSeen_[k] = newest;
    }
}

void GameSession::checkPromise() {
    const auto& o = realm().state.promiseOutcome;
    if (!o) {
        promiseSeen_.reset();
        return;
    }
    if (promiseSeen_ == o->tick) return;
    const std::int64_t age = realm().state.tick - o->tick;
    if (age >= 0 && age < SimClock::ticks(10.0)) {
        if (o->kept)
            flash("Promise kept \u2014 the settlers trust you (+4 contentment for a day)");
        else
            flash("Promise broken \u2014 " + o->cause.value_or("rations fell short") +
                  " (\u22124 contentment for a day)");
    }
    promiseSeen_ = o->tick;
}

void GameSession::refreshWaitingRoad() {
    if (!ui_.logisticsView) {
        ui_.waitingRoad.clear();
        waitingRoadTick_.reset();
        return;
    }
    const std::int64_t now = realm().state.tick;
    if (recent(waitingRoadTick_, now)) return;
    waitingRoadTick_ = now;
    ui_.waitingRoad = MatchView::waitingRoad(realm(), routes_, 3, MatchView::stuckAfterTicks);
}

void GameSession::refreshJams() {
    const std::int64_t now = realm().state.tick;
    if (recent(jamTick_, now)) return;
    jamTick_ = now;
    MatchView::jammedFlags(realm(), routes_, jammedIds_);
    ui_.jammedFlags.clear();
    for (const std::int64_t id : jammedIds_)
        if (const RoadNode* node = realm().state.nodes.find(id)) ui_.jammedFlags.push_back(node->tile);
}

} // namespace om
