// The cards drawn inside the inspector's actions for particular buildings: the barracks (hiring and the
// kits it stockpiles) and the storehouse (its stock and accepted goods); the trade post's is with trade.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include <algorithm>

namespace om {

namespace {

// Each word's first letter made a capital: "swordsmen" → "Swordsmen".
std::string titleCase(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        if ((i == 0 || out[i - 1] == ' ') && out[i] >= 'a' && out[i] <= 'z')
            out[i] = static_cast<char>(out[i] - 32);
    return out;
}

} // namespace

std::string HUDBuildingActions::stockpileLabel(Profession kind) { return titleCase(plural(kind)); }

std::optional<std::vector<Profession>>
HUDBuildingActions::trainingAfterClick(const std::vector<Profession>& allowed, Profession kind, bool* sends) {
    std::vector<Profession> chosen;
    if (std::find(allowed.begin(), allowed.end(), kind) != allowed.end()) {
        std::copy_if(allowed.begin(), allowed.end(), std::back_inserter(chosen),
                     [kind](Profession k) { return k != kind; });
    } else {
        for (const Profession k : MatchView::soldierKinds)
            if (k == kind || std::find(allowed.begin(), allowed.end(), k) != allowed.end())
                chosen.push_back(k);
    }
    *sends = !chosen.empty();
    if (std::equal(chosen.begin(), chosen.end(), MatchView::defaultSoldierKinds.begin(),
                   MatchView::defaultSoldierKinds.end()))
        return std::nullopt;
    return chosen;
}

void HUDBuildingActions::barracks(std::int64_t id, int x, int& y, int width) {
    GameSession* ses = &session;
    const Building* b = sim().state.buildings.find(id);
    if (!b) return;
    const std::vector<Profession> allowed = MatchView::allowedKinds(*b);
    std::vector<std::optional<std::string>> blockers;
    std::vector<FlowItem> hires;
    for (const Profession k : MatchView::soldierKinds) {
        blockers.push_back(MatchView::hireBlocker(sim(), *b, k));
        hires.push_back({"Hire " + std::string(name(k)), Style::prominent, !blockers.back(),
                         cmd(PlayerCommand(Orders::HireSoldier{id, k})),
                         std::string(join({"hire-", caseName(k)}))});
    }
    flowRow(x, y, width, hires, 3);
    for (std::size_t i = 0; i < MatchView::soldierKinds.size(); ++i)
        if (blockers[i])
            line(x, y, width, std::string(name(MatchView::soldierKinds[i])) + ": " + *blockers[i], 0x6B5745,
                 2);
    c->text("Stockpile", x, y, small, 0x6B5745, 1);
    y += small.lineHeight + s(2);
    std::vector<FlowItem> stockpile;
    for (const Profession k : MatchView::soldierKinds) {
        const bool on = std::find(allowed.begin(), allowed.end(), k) != allowed.end();
        bool sends = false;
        const std::optional<std::vector<Profession>> next = trainingAfterClick(allowed, k, &sends);
        HUDAction action = [] {};
        if (sends) action = cmd(PlayerCommand(Orders::Training{id, next}));
        stockpile.push_back({stockpileLabel(k), on ? Style::on : Style::quiet, true, std::move(action),
                             std::string(join({"stockpile-", caseName(k)}))});
    }
    flowRow(x, y, width, stockpile, 4);
    flowRow(x, y, width,
            {{"Select its soldiers", Style::plain, !MatchView::barracksSoldiers(sim(), id).empty(),
              [ses, id] { ses->squads().selectSquad(id); }, "select-barracks-soldiers"}},
            6);
}

void HUDBuildingActions::acceptedHeading(const Building& building, bool open, std::string& into) {
    std::int64_t rejected = 0;
    for (const Good g : allCases<Good>())
        if (building.policy(g) == StoragePolicy::reject) ++rejected;
    const auto all = static_cast<std::int64_t>(enumCount<Good>);
    Text::assign(into, open ? "v " : "> ", "Accepted goods \u00B7 ", all - rejected, " of ", all);
}

void HUDBuildingActions::storage(std::int64_t id, const Building& building, int x, int& y, int width) {
    GameSession* ses = &session;
    const std::array<Simulation::StockCount, enumCount<Good>> overview = sim().stockOverview(id);
    const auto held = [](const Simulation::StockCount& count) { return count.stored + count.incoming > 0; };
    c->text("Stores", x, y, small, 0x6B5745, 1);
    y += small.lineHeight + s(2);
    if (std::none_of(overview.begin(), overview.end(), held)) line(x, y, width, "Empty shelves", 0x6B5745, 4);
    const int colW = width / 5;
    const int iconPx = s(24);
    const int rowH = std::max(smallBold.lineHeight + tiny.lineHeight - s(4), s(24)) + s(6);
    const int y0 = y;
    int i = 0;
    for (const Good g : allCases<Good>()) {
        const Simulation::StockCount count = overview[enumIndex(g)];
        if (!held(count)) continue;
        const bool rejected = building.policy(g) == StoragePolicy::reject;
        const float a = rejected ? 0.45f : 1.0f;
        const int cx = x + (i % 5) * colW, cy = y0 + (i / 5) * rowH;
        const std::string_view plain = plural(g);
        int tx = 0;
        if (const auto icon = UIIcons::good(g, iconPx)) {
            c->icon(*icon, cx, cy + (rowH - s(6) - iconPx) / 2, a);
            tx = cx + iconPx + s(2);
        } else {
            tx = c->text(plain, cx, cy, tiny, 0x6B5745, a, false, colW - iconPx) + s(2);
        }
        c->text(std::to_string(count.stored), tx, cy, smallBold, 0x3B2B21, a);
        if (count.incoming > 0)
            c->text("+" + std::to_string(count.incoming), tx, cy + smallBold.lineHeight - s(3), tiny,
                    0x6B5745, a);
        const std::string stored = std::to_string(count.stored), incoming = std::to_string(count.incoming);
        const bool coming = count.incoming > 0;
        hit({cx, cy, colW - s(2), rowH - s(4)}, join({"stored-", rawValue(g)}),
            join({plain, ": ", stored, " stored", coming ? ", " : "",
                  coming ? std::string_view(incoming) : "", coming ? " on the way" : "",
                  rejected ? " \u00B7 not accepted, being carried out" : ""}),
            [] {});
        note(join({plain, " ", stored, coming ? " +" : "", coming ? std::string_view(incoming) : ""}));
        ++i;
    }
    y = y0 + (i + 4) / 5 * rowH + s(4);

    const bool open = session.ui().cards().isOpen(CardSection::acceptedGoods);
    static std::string heading; // kept from frame to frame
    acceptedHeading(building, open, heading);
    const UIRect head =
        button(heading, x, y, width, std::nullopt, &small, Style::link, true, "section-accepted-goods",
               std::nullopt, [ses] { ses->ui().cards().toggle(CardSection::acceptedGoods); });
    y += head.h + s(2);
    if (!open) return;
    const int rowH2 = s(4) + small.lineHeight;
    for (const Good g : allCases<Good>()) {
        const StoragePolicy policy = building.policy(g);
        const std::string_view plain = plural(g);
        static std::string lower; // kept: a frame writes each good's name in it again
        lower.clear();
        AsciiText::appendLowerCase(lower, plain);
        int nx = x;
        if (const auto icon = UIIcons::good(g, s(20))) {
            c->icon(*icon, x, y + (rowH2 - s(20)) / 2, 1);
            nx = x + s(20) + s(6);
        }
        c->text(plain, nx, y + s(2), small, policy == StoragePolicy::reject ? 0x6B5745 : 0x3B2B21, 1, false,
                width - s(120) - (nx - x));
        const std::string stored = std::to_string(overview[enumIndex(g)].stored);
        c->text(stored, x + width - s(100) - tiny.width(stored), y + s(2), tiny, 0x6B5745, 1);
        const bool preferred = policy == StoragePolicy::prefer;
        button(preferred ? "Preferred" : "Prefer", x + width - s(92), y, s(54), rowH2 - s(2), &tiny,
               preferred ? Style::on : Style::quiet, policy != StoragePolicy::reject,
               join({"prefer-store-", rawValue(g)}), std::nullopt,
               cmd(PlayerCommand(
                   Orders::Policy{id, g, preferred ? StoragePolicy::accept : StoragePolicy::prefer})));
        const bool accepted = policy != StoragePolicy::reject;
        toggle(join({"accept-", rawValue(g)}), "", accepted, x + width - s(34), y, s(34), nullptr,
               accepted ? join({"Stop accepting ", lower, " here"}) : join({"Accept ", lower, " here again"}),
               [ses, id, g](bool on) {
                   ses->act(PlayerCommand(Orders::Accepts{id, g, on}));
               });
        y += rowH2;
    }
}

} // namespace om
