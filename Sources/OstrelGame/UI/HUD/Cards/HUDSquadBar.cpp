// The squad bar: who is selected, their thirst, supplies abroad and wounds, and the squad's orders.
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

#include <algorithm>

namespace om {

namespace {

struct Note {
    std::string text;
    std::uint32_t rgb;
};

} // namespace

int HUDFrontier::squadBar(int bottom) {
    const SquadOrders::SquadCounts counts = session.squads().squadCounts();
    std::string summary;
    for (const auto& [kind, n] : counts.byKind) {
        if (!summary.empty()) summary += " \u00B7 ";
        summary += std::to_string(n) + " " + SquadOrders::kindName(kind, n);
    }
    summary += " selected";

    std::vector<const Worker*> soldiers;
    for (const std::int64_t id : session.tools().picks().squad())
        if (const Worker* wk = sim().state.workers.find(id); wk && wk->soldier) soldiers.push_back(wk);

    std::vector<Note> notes;
    if (counts.thirsty > 0)
        notes.push_back(
            {std::to_string(counts.thirsty) + " thirsty \u2014 no beer at the barracks, they won't march",
             0xC78521});
    else
        notes.push_back(
            {"Right-click a tile to march \u00B7 a raised wall to garrison it \u00B7 drag a box to "
             "select more",
             0x6B5745});

    std::optional<std::int64_t> left;
    bool recalled = false;
    for (const Worker* wk : soldiers) {
        if (sim().isOwned(wk->pos.tile())) continue;
        left = std::min(left.value_or(wk->soldier->supplyLeft()), wk->soldier->supplyLeft());
        recalled = recalled || wk->soldier->recalled.value_or(false);
    }
    if (left) {
        const auto secs = static_cast<std::int64_t>(static_cast<double>(*left) / 20.0);
        if (recalled)
            notes.push_back(
                {"Supplies low \u2014 heading back to our land (" + std::to_string(secs) + " s left)",
                 0xBD4033});
        else
            notes.push_back({"Beyond our land \u00B7 supplies for " + std::to_string(secs) + " s",
                             secs < 20 ? 0xBD4033u : 0x6B5745u});
    }

    std::int64_t have = 0, full = 0, wounded = 0;
    double worst = 1;
    for (const Worker* wk : soldiers) {
        const std::int64_t most = MatchView::fullHP(*wk), now = MatchView::hp(*wk);
        have += now;
        full += most;
        if (now < most) {
            ++wounded;
            worst = std::min(worst,
                             static_cast<double>(now) / static_cast<double>(std::max<std::int64_t>(most, 1)));
        }
    }
    if (wounded > 0)
        notes.push_back({"Hit points " + std::to_string(have) + " / " + std::to_string(full) + " \u00B7 " +
                             std::to_string(wounded) + " wounded \u2014 they mend at home",
                         worst < 0.35 ? 0xBD4033u : 0x6B5745u});

    std::vector<const Worker*> below;
    for (const Worker* wk : soldiers)
        if (MatchView::rank(*wk) < MatchView::maxRank) below.push_back(wk);
    std::string rankLabel, rankHelp;
    bool rankEnabled = false;
    if (below.empty()) {
        rankLabel = "Rank " + std::string(MatchView::rankName(MatchView::maxRank));
        rankHelp = "Every selected soldier already holds the top rank";
    } else {
        std::int64_t need = MatchView::promotionCost(MatchView::rank(*below.front()) + 1);
        for (const Worker* wk : below)
            need = std::min(need, MatchView::promotionCost(MatchView::rank(*wk) + 1));
        rankLabel = "Upgrade (" + std::to_string(need) + "+ coins)";
        rankEnabled = std::any_of(below.begin(), below.end(),
                                  [&](const Worker* wk) { return !sim().upgradeBlocker(wk->id); });
        if (rankEnabled)
            rankHelp = "Pay gold coins from the barracks (" + std::to_string(sim().coinsInBarracks()) +
                       " there) for the next rank: more hit points, harder blows, brighter kit";
        else
            rankHelp = sim().upgradeBlocker(below.front()->id).value_or("");
    }

    GameSession* ses = &session;
    const bool ordering = session.tools().tool().kind == GameTool::Kind::order;
    struct Order {
        std::string label;
        Style style;
        bool enabled;
        std::string help;
        HUDCallback action;
        std::string_view key; // the key its click record goes under
    };
    const std::vector<Order> orders{
        {"Move", ordering ? Style::on : Style::plain, true, "Pick where they go",
         [ses] { ses->tools().setTool(GameTool::of(GameTool::Kind::order)); }, "squad-move"},
        {"Man the walls", Style::plain, true,
         "Each soldier climbs onto the nearest free stretch of raised wall (\u21E7T)",
         [ses] { ses->squads().garrisonSquad(); }, "squad-man-walls"},
        {rankLabel, Style::plain, rankEnabled, rankHelp, [ses] { ses->squads().upgradeSquad(std::nullopt); },
         "squad-raise-rank"},
        {"Deselect (Esc)", Style::quiet, true, "Deselect (Esc)", [ses] { ses->tools().picks().clearSquad(); },
         "squad-deselect"},
    };

    int textW = bold.width(summary);
    for (const Note& n : notes)
        textW = std::max(textW, tiny.width(n.text));
    int buttonsW = 0;
    for (const Order& o : orders)
        buttonsW += buttonWidth(o.label) + s(6);
    const int bw = std::min(w - 2 * m, s(16) + textW + buttonsW + 2 * s(8));
    const int bh = std::max(bold.lineHeight + static_cast<int>(notes.size()) * tiny.lineHeight,
                            smallBold.lineHeight + s(8)) +
                   2 * s(8);
    const int x = (w - bw) / 2, y = bottom - bh;

    panel(x, y, bw, bh, 14);
    const int tx = x + s(8);
    int ty = y + s(8);
    c->text(summary, tx, ty, bold, 0x3B2B21, 1, false, textW);
    ty += bold.lineHeight;
    for (const Note& n : notes) {
        c->text(n.text, tx, ty, tiny, n.rgb, 1, false, textW);
        ty += tiny.lineHeight;
    }
    note(summary);
    for (const Note& n : notes)
        note(n.text);
    int bx = x + s(8) + textW + s(16);
    const int by = y + (bh - smallBold.lineHeight - s(8)) / 2;
    for (const Order& o : orders) {
        // The button adds its label to the frame's lines; a disabled one still carries its help.
        const UIRect r = button(o.label, bx, by, std::nullopt, std::nullopt, nullptr, o.style, o.enabled,
                                o.key, o.help, o.action);
        if (!o.enabled) hit(r, o.key, o.help, [] {});
        bx += r.w + s(6);
    }
    return y;
}

} // namespace om
