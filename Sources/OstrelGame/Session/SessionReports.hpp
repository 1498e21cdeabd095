// SessionReports: the reports the session refreshes for the cards six times a second (the frame rate,
// the waiting road, the jammed flags, the hall's wall gap) and the news of the match the player has not
// been told yet (a completed chronicle goal, frontier notes and a match's end, a rations promise's
// outcome): each check remembers what it last announced. Main thread only.
#pragma once

#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/Pathfinding/RouteReader.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class GameSession;

class SessionReports {
  public:
    explicit SessionReports(GameSession& session) : session_(session) {}

    // Every report and check once.
    void refresh();
    // Forgets what was announced of the last world: the news of a new one is told from its start.
    void forget();
    // Works out the hall's wall gap the hall's card shows, again whenever the walls change.
    void showHallGap();
    // The promise whose outcome is known at the tick needs no announcement.
    void notePromise(std::optional<std::int64_t> tick) { promiseSeen_ = tick; }
    // The routes the cards and jam texts ask about, worked out apart from the realm's own router.
    RouteReader& routes() { return routes_; }

  private:
    void checkChronicle();
    void checkFrontier();
    void checkPromise();
    void refreshWaitingRoad();
    void refreshJams();

    GameSession& session_;
    RouteReader routes_;
    std::optional<std::int64_t> waitingRoadTick_;
    std::optional<std::int64_t> jamTick_;
    std::vector<std::optional<std::int64_t>> frontierSeen_;
    std::vector<std::optional<FrontierOutcome>> outcomeSeen_;
    std::optional<std::int64_t> chronicleSeen_;
    std::optional<std::int64_t> promiseSeen_;
    std::optional<std::int64_t> hallGapWallVersion_;
    std::vector<std::int64_t> jammedIds_; // scratch: the jammed flags' ids at the last refresh
};

} // namespace om
