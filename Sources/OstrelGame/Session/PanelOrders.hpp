// PanelOrders: the orders the interface's cards and panels give the realm by name (the rations promise,
// relations and a war asked for, the next chapter, undo), following a good and showing a trade road, and
// the player's remembered preferences the panels switch (building names, the standings panel).
// Main thread only.
#pragma once

#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/MatchView/SettlementView.hpp"
#include "OstrelCore/MatchView/TradeView.hpp"

#include <cstdint>
#include <functional>
#include <utility>

namespace om {

class GameSession;

class PanelOrders {
  public:
    explicit PanelOrders(GameSession& session) : session_(session) {}

    void makePromise(Rations rations);
    void withdrawPromise();
    void changeRelation(DiploStatus status, std::int64_t realm);
    // War on the neighbour at a position is declared only after a confirmation.
    void requestWar(std::int64_t realm);
    void advanceChapter();
    // Asks before the next chapter spends the hall's goods; says why not when it cannot open yet.
    void requestAdvance();
    void undo();
    void follow(std::int64_t item);
    void showTradeRoad(const TradeRoadRow& row);
    // The trade panel is open and the realm trades.
    bool tradeShown() const;
    void toggleBuildingLabels();
    void toggleStanding();
    // Told when the player changes a remembered preference in the game (building names, the standings
    // panel, the rotate tip seen): the shell owns the settings and keeps them.
    void setPreferencesChanged(std::function<void()> hook) { preferencesChanged_ = std::move(hook); }
    void preferencesChanged() const {
        if (preferencesChanged_) preferencesChanged_();
    }

  private:
    GameSession& session_;
    std::function<void()> preferencesChanged_;
};

} // namespace om
