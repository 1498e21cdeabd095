// The orders the cards and panels give by name: the rations promise, relations and a war asked for, the
// next chapter and undo; following a good, showing a trade road, and the remembered preferences the
// panels switch.
#include "OstrelGame/Session/PanelOrders.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <optional>

namespace om {

void PanelOrders::makePromise(Rations rations) {
    session_.act(PlayerCommand(Orders::Promise{rations}), [this](const PlayerCommand::Outcome& o) {
        if (!o.ok) return;
        const auto& outcome = session_.realm().state.promiseOutcome;
        session_.reports().notePromise(outcome ? std::optional<std::int64_t>(outcome->tick) : std::nullopt);
    });
}

void PanelOrders::withdrawPromise() { session_.act(PlayerCommand(Orders::WithdrawPromise{})); }

void PanelOrders::follow(std::int64_t item) {
    InputTools& tools = session_.tools();
    tools.picks().follow(item);
    session_.view().focus(EntityRef::item(item));
}

void PanelOrders::changeRelation(DiploStatus status, std::int64_t realm) {
    session_.act(PlayerCommand(Orders::Relation{Simulation::neighbourSeat(realm, session_.seat()), status}));
}

void PanelOrders::requestWar(std::int64_t realm) {
    InputTools& tools = session_.tools();
    tools.pending().ask(PendingOrder{.war = realm});
}

void PanelOrders::showTradeRoad(const TradeRoadRow& row) {
    InterfaceState& ui = session_.ui();
    GameCamera& camera = session_.view().camera();
    InputTools& tools = session_.tools();
    std::optional<std::int64_t> post = ui.cards().tradePreviewPost;
    if (row.post && session_.realm().state.buildings.contains(*row.post)) {
        tools.picks().select(EntityRef::building(*row.post));
        session_.view().focus(*tools.picks().selection());
        post = row.post;
    } else if (!row.path.empty()) {
        camera.target = RealmSpace::point(session_.realm().state.terrain, row.path.back().center(), 0);
        camera.velocity = {0, 0};
        post.reset();
    }
    ui.cards().showTradeRoad(row.path, post);
}

void PanelOrders::advanceChapter() { session_.act(PlayerCommand(Orders::AdvanceChapter{})); }

void PanelOrders::requestAdvance() {
    InputTools& tools = session_.tools();
    if (MatchView::canAdvanceChapter(session_.realm()))
        tools.pending().askAdvance();
    else
        advanceChapter(); // refused, and the refusal says what the hall still needs
}

void PanelOrders::undo() { session_.act(PlayerCommand(Orders::Undo{})); }

bool PanelOrders::tradeShown() const {
    return session_.ui().panels().showTrade && session_.realm().state.trade.has_value();
}

void PanelOrders::toggleBuildingLabels() {
    InterfaceState& ui = session_.ui();
    ui.panels().buildingLabels = !ui.panels().buildingLabels;
    preferencesChanged();
}

void PanelOrders::toggleStanding() {
    InterfaceState& ui = session_.ui();
    ui.panels().showStanding = !ui.panels().showStanding;
    preferencesChanged();
}

} // namespace om
