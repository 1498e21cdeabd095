// The waiting-road card of the side column: the goods stuck longest at a flag, each with why it does not
// move and the ways to go and look at it.
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

namespace om {

int HUDSettlementCards::waitingRoadPanel(int x, int y, int width) {
    static constexpr std::string_view cardTitle = "The waiting road";
    c->text(cardTitle, x, y, title, 0x3B2B21, 1);
    int cy = y + title.lineHeight + s(4);
    if (session.ui().reports().waitingRoad.empty())
        cy += para("Nothing is stuck \u2014 goods are only waiting their turn", x, cy, width, nullptr,
                   0x4D8545, true) +
              s(4);
    const Simulation& realm = sim();
    GameSession* ses = &session;
    for (const StuckShipment& stuck : session.ui().reports().waitingRoad) {
        static std::string head; // kept from frame to frame
        Text::assign(head, name(stuck.good), " #", stuck.item, " at ");
        MatchView::appendLabel(head, realm, EntityRef::node(stuck.node));
        const std::string wait = MatchView::duration(stuck.waited);
        // The head gives way to the wait as wide as it is drawn, in the tiny bold face.
        const int waitWidth = tinyBold.width(wait);
        c->text(head, x, cy, smallBold, 0x3B2B21, 1, false, width - waitWidth - s(8));
        c->text(wait, x + width - waitWidth, cy, tinyBold, 0xC78521, 1);
        cy += smallBold.lineHeight;
        cy += para(stuck.text, x, cy, width, nullptr, 0x6B5745, true) + s(3);
        const std::int64_t node = stuck.node, item = stuck.item;
        static std::vector<FlowItem> ways; // kept from frame to frame
        ways.clear();
        ways.push_back({"Show place", Style::plain, true,
                        [ses, node] {
                            ses->tools().picks().select(EntityRef::node(node));
                            ses->view().focus(EntityRef::node(node));
                        },
                        "show-waiting-place-" + std::to_string(node)});
        ways.push_back({"Follow shipment", Style::plain, true, [ses, item] { ses->orders().follow(item); },
                        "follow-shipment-" + std::to_string(item)});
        cy += flow(ways, x, cy, width) + s(6);
        note(head);
    }
    cy += para("Oldest blocked handoffs first, updated every two seconds of game time.", x, cy, width,
               nullptr, 0x6B5745, true);
    note(cardTitle);
    return cy - y;
}

} // namespace om
