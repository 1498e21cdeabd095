// The parchment card, laid out once under its body (after a dry run where the canvas paints at once), its
// bound, scrolling and thumb, and the side column of cards along the right edge (contentment, priorities,
// waiting road, trade roads, inspector, controls reference).
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace om {

namespace {

// The body height of the selected entity's card in the last frame that laid it out, by session, entity
// and width: the side column lays its cards out with it and checks it against the body it then lays out.
struct KeptInspectorHeight {
    const GameSession* session = nullptr;
    std::optional<EntityRef> ref;
    int width = 0;
    int body = 0;
};

} // namespace

void HUDFrame::sideColumn(int top, int bottom, int leave) {
    const int width = s(330);
    std::optional<EntityRef> ref = session.tools().picks().selection();
    // The selected entity's card is what the player just asked for: the cards above it leave it room
    // for its whole body, up to half the column (at least s(120)), and scroll within the rest. Its body's
    // height is the one of the last frame when the entity and width are the same (else a dry run's); the
    // column is laid out again in the rare frame when the body then laid out has another height.
    static KeptInspectorHeight kept;
    if (!ref) {
        sideColumnCards(top, bottom, width, 0, leave);
        return;
    }
    const bool known = kept.session == &session && kept.ref == ref && kept.width == width;
    const int guess = known ? kept.body : measure([this, r = *ref, width](int, int, bool) {
        return hud.inspector().inspector(r, 0, 0, width - 2 * s(12));
    });
    const Attempt made = attempt(0);
    int body = sideColumnCards(top, bottom, width, guess, leave);
    if (body >= 0 && body != guess) {
        undo(made);
        const int laidOut = sideColumnCards(top, bottom, width, body, leave);
        if (laidOut >= 0) body = laidOut;
    }
    kept = {&session, ref, width, body >= 0 ? body : guess};
}

int HUDFrame::sideColumnCards(int top, int bottom, int width, int inspectorBody, int leave) {
    const int x = w - m - width;
    int y = top;
    int laidOut = -1;
    int kept = 0;
    if (session.tools().picks().selection()) {
        const int inspectorFull = inspectorBody + 2 * s(12);
        kept = std::min(inspectorFull, std::max(s(120), (bottom - top) / 2)) + s(10);
    }
    const auto tryCard = [&](bool shown, int roomNeeded, std::optional<int> bound, const char* key,
                             std::optional<int> padding, FunctionRef<int(int, int, int)> body) {
        if (!shown) return;
        const int room = bottom - y;
        if (roomNeeded >= 0 && room <= roomNeeded) return;
        y += card(x, y, width, bound ? *bound : room, key, padding, body) + s(10);
    };
    // The cards above the inspector share the room it leaves evenly, each scrolling within its share; a
    // card whose share is s(60) or less folds away.
    int aboveCount = (session.ui().panels().showMood ? 1 : 0) +
                     (session.ui().panels().showPriorities ? 1 : 0) +
                     (session.ui().panels().logisticsView ? 1 : 0) + (session.orders().tradeShown() ? 1 : 0);
    const auto above = [&](bool shown, const char* key, FunctionRef<int(int, int, int)> content) {
        if (!shown) return;
        const int count = std::max(aboveCount--, 1);
        const int room = (bottom - y - kept) / count - (count > 1 ? s(10) : 0);
        if (room <= s(60)) return;
        tryCard(true, -1, room, key, std::nullopt, content);
    };
    const auto body = []<class Part>(Part& part, int (Part::*panelFn)(int, int, int)) {
        return [&part, panelFn](int bx, int by, int bw) { return (part.*panelFn)(bx, by, bw); };
    };
    above(session.ui().panels().showMood, "mood",
          body(hud.settlementCards(), &HUDSettlementCards::moodPanel));
    above(session.ui().panels().showPriorities, "priorities",
          body(hud.settlementCards(), &HUDSettlementCards::prioritiesPanel));
    above(session.ui().panels().logisticsView, "waiting",
          body(hud.settlementCards(), &HUDSettlementCards::waitingRoadPanel));
    above(session.orders().tradeShown(), "trade", body(hud.routes(), &HUDRouteActions::tradePanel));
    if (session.tools().picks().selection()) {
        const EntityRef ref = *session.tools().picks().selection();
        const int room = bottom - y;
        tryCard(true, s(80), std::max(s(120), room - (session.ui().panels().showHelp ? s(160) : 0) - leave),
                "inspector", s(12), [this, ref, &laidOut](int bx, int by, int bw) {
                    laidOut = hud.inspector().inspector(ref, bx, by, bw);
                    return laidOut;
                });
    }
    tryCard(session.ui().panels().showHelp, s(60), std::nullopt, "help", std::nullopt,
            body(hud.infoCards(), &HUDInfoCards::helpPanel));
    return laidOut;
}

} // namespace om
