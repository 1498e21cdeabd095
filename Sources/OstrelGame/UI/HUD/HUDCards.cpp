#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

#include <algorithm>

namespace om {

int HUDFrame::toast(std::string_view text, int bottom) {
    const int lh = bold.lineHeight;
    // Centred between the columns, right of the hint card and left of the side column, so that a passing
    // message never takes room from their cards.
    const bool hinted = session.ui().toast().hint && session.ui().panels().showHints;
    const int left = hinted ? m + std::min(w / 2, s(420)) + s(10) : m, right = w - m - s(330) - s(10);
    const int widest = std::max(std::min(w / 2, right - left), s(200));
    const int cardW = std::min(bold.width(text) + 2 * pad + s(2), widest);
    const std::span<const std::string> wrapped = keptWrap(text, cardW - 2 * pad, bold);
    const int cardH = static_cast<int>(wrapped.size()) * lh + 2 * s(8);
    const int top = bottom - cardH, x = std::clamp((w - cardW) / 2, left, std::max(left, right - cardW));
    panel(x, top, cardW, cardH, 12);
    for (std::size_t i = 0; i < wrapped.size(); ++i)
        c->text(wrapped[i], x + pad, top + s(8) + static_cast<int>(i) * lh, bold, 0x3B2B21, 1);
    note(text);
    return top;
}

int HUDFrame::hintPanel(std::string_view text, int bottom) {
    const int lh = small.lineHeight;
    const int cardW = std::min(w / 2, s(420));
    const std::span<const std::string> wrapped = keptWrap(text, cardW - 2 * pad - s(34), small);
    const int cardH = static_cast<int>(wrapped.size()) * lh + 2 * s(8);
    const int top = bottom - cardH;
    panel(m, top, cardW, cardH, 12);
    c->roundRect(m + pad, top + s(8) + lh / 2 - s(3), s(6), s(6), s(3), 0xC78521, 1, 0);
    for (std::size_t i = 0; i < wrapped.size(); ++i)
        c->text(wrapped[i], m + pad + s(12), top + s(8) + static_cast<int>(i) * lh, small, 0x3B2B21, 1);
    GameSession* ses = &session;
    // On the smallest screens the fonts stop shrinking, so the close button widens to keep its "x" whole.
    const int closeW = std::max(s(18), buttonWidth("x") - s(8));
    button("x", m + cardW - pad - closeW, top + s(5), closeW, std::nullopt, nullptr, Style::link, true,
           std::string("close-hint"), std::nullopt, [ses] { ses->ui().toast().hint.reset(); });
    note(text);
    return top;
}

void HUDFrame::outcomeBanner(FrontierOutcome outcome) {
    const std::string rival =
        session.ui().cards().outcomeRival.empty() ? "The rival" : session.ui().cards().outcomeRival;
    // A lost frontier is titled "Defeat"; otherwise the title follows the whole match.
    const std::optional<FrontierOutcome> match = sim().matchOutcome();
    const std::string titleText = outcome == FrontierOutcome::defeat || match == FrontierOutcome::defeat
                                      ? "Defeat"
                                  : match == FrontierOutcome::victory ? "Victory"
                                                                      : rival + " is defeated";
    std::string bodyText;
    if (outcome == FrontierOutcome::defeat)
        bodyText =
            "With no lookout tower of yours left standing, " + rival +
            " occupied your Ostrel Hall. The match is lost; your settlement carries on and the raids stop.";
    else
        bodyText = "Every lookout tower of " + rival + " fell, and your soldiers occupy their Ostrel Hall." +
                   (match == FrontierOutcome::victory ? " The valley is yours \u2014 build on as you like."
                                                      : " Other realms still stand.");
    c->fill(0, 0, w, h, 0x000000, 0.2f);
    const int cardW = std::min(w - 2 * m, s(380));
    const int bodyH = para(bodyText, 0, 0, cardW - 2 * s(16), &body, 0x6B5745, false);
    const int buttonRow = bold.lineHeight + s(10);
    const int cardH = s(16) + bigTitle.lineHeight + s(10) + bodyH + s(12) + buttonRow + s(16);
    const int x = (w - cardW) / 2, y = (h - cardH) / 2;
    panel(x, y, cardW, cardH, 14);
    c->text(titleText, x + (cardW - bigTitle.width(titleText)) / 2, y + s(16), bigTitle,
            outcome == FrontierOutcome::victory ? 0x4D8545 : 0xC78521, 1);
    para(bodyText, x + s(16), y + s(16) + bigTitle.lineHeight + s(10), cardW - 2 * s(16), &body, 0x6B5745,
         true);
    const int bw = buttonWidth("Carry on", &bold);
    GameSession* ses = &session;
    button("Carry on", x + (cardW - bw) / 2, y + cardH - s(16) - buttonRow, std::nullopt, std::nullopt, &bold,
           Style::prominent, true, "dismiss-outcome", std::nullopt,
           [ses] { ses->ui().cards().outcomeBanner.reset(); });
    note(titleText);
    note(bodyText);
    note("Carry on");
}

void HUDFrame::pendingConfirmation() {
    const InputTools& tools = session.tools();
    if (tools.pending().order().demolish) {
        const Building* target = sim().state.buildings.find(*tools.pending().order().demolish);
        const std::string name = target ? MatchView::buildingSpec(target->type).name : "The building";
        confirmCard("Demolish this building?",
                    name + " comes down for good. Workers walk home and its goods are left at the flag.",
                    "Demolish", Style::destructive);
    } else if (tools.pending().order().war) {
        const std::string name = session.link().neighbourName(*tools.pending().order().war);
        confirmCard("Declare war on " + name + "?", "Their soldiers may cross the border into your land.",
                    "Declare war", Style::destructive);
    } else if (tools.pending().order().advance) {
        const std::optional<CivicChapter> opening = next(MatchView::currentChapter(sim()));
        if (!opening) {
            session.tools().pending().drop();
            return;
        }
        std::vector<GoodAmount> price;
        for (const MatchView::ChapterRequirement& r : MatchView::chapterRequirements(sim()))
            price.push_back(r.need);
        confirmCard("Advance to " + std::string(name(*opening)) + "?",
                    "Hands over " + HUDBuildMenu::costList(price) +
                        " from the Ostrel Hall's stores, for good.",
                    "Advance", Style::prominent);
    }
}

void HUDFrame::confirmCard(const std::string& title, const std::string& bodyText,
                           std::string_view confirmLabel, Style confirmStyle) {
    c->fill(0, 0, w, h, 0x000000, 0.25f);
    records.block({0, 0, w, h});
    // The question covers the whole frame: what lies beneath answers no click, wheel or resting pointer.
    records.dropClicks();
    const int cardW = std::min(w - 2 * m, s(340));
    const int bodyH = para(bodyText, 0, 0, cardW - 2 * s(18), &small, 0x6B5745, false);
    const int buttonRow = bold.lineHeight + s(10);
    const int cardH = s(18) + titleSmall.lineHeight + s(6) + bodyH + s(14) + buttonRow + s(16);
    const int x = (w - cardW) / 2, y = (h - cardH) / 2;
    panel(x, y, cardW, cardH, 14);
    c->text(title, x + s(18), y + s(18), titleSmall, 0x3B2B21, 1, false, cardW - 2 * s(18));
    para(bodyText, x + s(18), y + s(18) + titleSmall.lineHeight + s(6), cardW - 2 * s(18), &small, 0x6B5745,
         true);
    const int by = y + cardH - s(16) - buttonRow;
    const int cw = buttonWidth("Cancel", &bold), dw = buttonWidth(confirmLabel, &bold);
    GameSession* ses = &session;
    button("Cancel", x + cardW - s(18) - dw - s(8) - cw, by, std::nullopt, std::nullopt, &bold, Style::plain,
           true, "cancel-order", std::nullopt, [ses] { ses->tools().pending().drop(); });
    button(confirmLabel, x + cardW - s(18) - dw, by, std::nullopt, std::nullopt, &bold, confirmStyle, true,
           "confirm-order", std::nullopt, [ses] { ses->tools().pending().confirm(); });
    note(title);
    note(bodyText);
    note(confirmLabel);
    note("Cancel");
}

void HUDFrame::contextMenu(Float2 at, EntityRef ref) {
    struct Entry {
        std::string label;
        HUDCallback action;
        std::string_view key; // the key its click record goes under
    };
    GameSession* ses = &session;
    const Simulation& realm = sim();
    std::vector<Entry> entries;
    entries.push_back({"Inspect " + MatchView::label(realm, ref),
                       [ses, ref] { ses->tools().picks().select(ref); }, "inspect"});
    auto demolish = [ses, ref] { ses->tools().pending().requestDemolish(ref); };
    switch (ref.kind) {
    case EntityRef::Kind::building:
        if (const Building* b = realm.state.buildings.find(ref.id);
            b && MatchView::buildingSpec(b->type).playerBuildable) {
            const BuildingType type = b->type;
            entries.push_back({"Build another (Alt-click)",
                               [ses, type] { ses->tools().pickTool(GameTool::build(type)); },
                               "build-another"});
            entries.push_back({"Demolish", demolish, "demolish"});
        }
        break;
    case EntityRef::Kind::segment: {
        auto order = [ses, id = ref.id](bool on) {
            return [ses, id, on] { ses->act(PlayerCommand(Orders::OrderRoadUpgrade{id, on})); };
        };
        if (const RoadSegment* seg = realm.state.segments.find(ref.id)) {
            if (seg->upgradeOrdered.value_or(false))
                entries.push_back({"Cancel upgrade", order(false), "cancel-road-upgrade"});
            else if (const auto nextLevel = next(seg->level); seg->canUpgrade() && nextLevel)
                entries.push_back({"Upgrade to " + std::string(name(*nextLevel)) + " (" +
                                       std::to_string(seg->upgradeStone()) + " stone)",
                                   order(true), "upgrade-road"});
        }
        entries.push_back({"Remove road", demolish, "demolish"});
        break;
    }
    case EntityRef::Kind::node: {
        // A building's own flag goes only with its building.
        const RoadNode* node = realm.state.nodes.find(ref.id);
        if (!node || !node->building) entries.push_back({"Remove waypost", demolish, "demolish"});
        break;
    }
    case EntityRef::Kind::worker:
    case EntityRef::Kind::item:
        break;
    }
    const int lh = small.lineHeight;
    const int rowH = lh + s(8);
    int widest = 0;
    for (const Entry& e : entries)
        widest = std::max(widest, small.width(e.label));
    const int menuW = widest + s(28);
    const int menuH = static_cast<int>(entries.size()) * rowH + 2 * s(5);
    const int x = std::min(static_cast<int>(at.x), w - menuW - s(4));
    const int y = std::min(static_cast<int>(at.y), h - menuH - s(4));
    panel(x, y, menuW, menuH, 8);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int rowY = y + s(5) + static_cast<int>(i) * rowH;
        c->text(entries[i].label, x + s(14), rowY + (rowH - lh) / 2, small, 0x3B2B21, 1);
        hit({x, rowY, menuW, rowH}, entries[i].key, std::nullopt, [ses, action = entries[i].action] {
            action();
            ses->ui().cards().contextMenu.reset();
        });
    }
    for (const Entry& e : entries)
        note(e.label);
}

} // namespace om
