// The interface refresh checks: news the simulation reports that the player has not been told yet (a
// completed chronicle goal, frontier notes and the end of a match, a rations promise's outcome), and the
// waiting-road and jam lists the HUD draws. Each check remembers what it last announced.
#include "OstrelGame/Session/SessionReports.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/Economy/Goods/GoodCount.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>
#include <numeric>

namespace om {

namespace {

// The recorded tick is recent: less than 40 ticks old and not in the future.
bool recent(const std::optional<std::int64_t>& at, std::int64_t now) {
    return at && now - *at < SimClock::ticks(2.0) && now >= *at;
}

} // namespace

void SessionReports::refresh() {
    InterfaceState& ui = session_.ui();
    InputTools& tools = session_.tools();
    ui.cards().buildRecommendations.refresh(session_.realm(), session_.clock().time());
    const double total = std::accumulate(ui.reports().frameTimes.begin(), ui.reports().frameTimes.end(), 0.0);
    ui.reports().fps = ui.reports().frameTimes.empty()
                           ? 0
                           : static_cast<double>(ui.reports().frameTimes.size()) / std::max(total, 0.001);
    checkChronicle();
    checkFrontier();
    checkPromise();
    refreshWaitingRoad();
    refreshJams();

    if (const std::optional<std::int64_t> item = tools.picks().followedItem()) {
        if (tools.picks().selection() == EntityRef::item(*item) &&
            session_.realm().state.items.contains(*item))
            session_.view().focus(EntityRef::item(*item));
        else
            tools.picks().stopFollowing();
    }

    if (ui.reports().hallGap) {
        const Building* hall = session_.realm().hall();
        if (!hall || tools.picks().selection() != EntityRef::building(hall->id))
            ui.reports().hallGap.reset();
        else if (session_.realm().state.wallVersion != hallGapWallVersion_)
            showHallGap();
    }

    tools.picks().dropFallen(session_.realm());
}

void SessionReports::showHallGap() {
    session_.ui().reports().hallGap = MatchView::hallGap(session_.realm());
    hallGapWallVersion_ = session_.realm().state.wallVersion;
}

void SessionReports::forget() {
    frontierSeen_.clear();
    outcomeSeen_.clear();
    chronicleSeen_.reset();
    promiseSeen_.reset();
}

void SessionReports::checkChronicle() {
    const auto& done = session_.realm().state.chronicle;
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
        session_.flash("Chronicle: \u201C" + goal->title + "\u201D \u2014 gift: " + gifts);
    }
    chronicleSeen_ = c;
}

void SessionReports::checkFrontier() {
    const Simulation& w = session_.world();
    const std::int64_t n = w.neighbourCount();
    frontierSeen_.resize(static_cast<std::size_t>(n));
    outcomeSeen_.resize(static_cast<std::size_t>(n));
    const std::int64_t mine = session_.seat();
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
            session_.flash(note.alarm ? "Warning: " + note.text : note.text);
        }
        if (f->outcome && outcomeSeen_[k] != f->outcome) {
            outcomeSeen_[k] = f->outcome;
            if (frontierSeen_[k]) {
                session_.ui().cards().outcomeRival = f->rivalName;
                session_.ui().cards().outcomeBanner = f->outcome;
            }
        }
        frontierSeen_[k] = newest;
    }
}

void SessionReports::checkPromise() {
    const auto& o = session_.realm().state.promiseOutcome;
    if (!o) {
        promiseSeen_.reset();
        return;
    }
    if (promiseSeen_ == o->tick) return;
    const std::int64_t age = session_.realm().state.tick - o->tick;
    if (age >= 0 && age < SimClock::ticks(10.0)) {
        if (o->kept)
            session_.flash("Promise kept \u2014 the settlers trust you (+4 contentment for a day)");
        else
            session_.flash("Promise broken \u2014 " + o->cause.value_or("rations fell short") +
                           " (\u22124 contentment for a day)");
    }
    promiseSeen_ = o->tick;
}

void SessionReports::refreshWaitingRoad() {
    InterfaceState& ui = session_.ui();
    if (!ui.panels().logisticsView) {
        ui.reports().waitingRoad.clear();
        waitingRoadTick_.reset();
        return;
    }
    const std::int64_t now = session_.realm().state.tick;
    if (recent(waitingRoadTick_, now)) return;
    waitingRoadTick_ = now;
    ui.reports().waitingRoad =
        MatchView::waitingRoad(session_.realm(), routes_, 3, MatchView::stuckAfterTicks);
}

void SessionReports::refreshJams() {
    const std::int64_t now = session_.realm().state.tick;
    if (recent(jamTick_, now)) return;
    jamTick_ = now;
    MatchView::jammedFlags(session_.realm(), routes_, jammedIds_);
    InterfaceState& ui = session_.ui();
    ui.reports().jammedFlags.clear();
    for (const std::int64_t id : jammedIds_)
        if (const RoadNode* node = session_.realm().state.nodes.find(id))
            ui.reports().jammedFlags.push_back(node->tile);
}

} // namespace om
