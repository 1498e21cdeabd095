#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/Cards/PromiseCard.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"

#include <algorithm>
#include <array>

namespace om {

namespace {

struct Speed {
    int speed;
    const char* label;
    ToolIcon icon;
};

constexpr std::array<Speed, 4> speeds{{{0, "Pause (Space)", ToolIcon::pause},
                                       {1, "Normal speed (1)", ToolIcon::play},
                                       {2, "2\u00D7 (2)", ToolIcon::forward},
                                       {4, "4\u00D7 (3)", ToolIcon::fastForward}}};

// A player's name comes from a peer in a shared match: it is drawn cut to this many design pixels, so
// that a long one leaves the stock bar its single row at 1280 pixels; the whole name shows on hover.
constexpr double nameWidth = 100;

// The promise's status line, which the promise button carries, in a text kept from frame to frame.
std::optional<std::string_view> promiseText(const GameSession& session) {
    static std::string kept;
    if (!PromiseCard::statusText(session.realm(), kept)) return std::nullopt;
    return std::string_view(kept);
}

// The clock's line in a text kept from frame to frame.
std::string_view clockText(const Simulation& sim) {
    static std::string kept;
    HUDPainter::clockLine(sim, kept);
    return kept;
}

struct ToggleLook {
    const char* label;
    ToolIcon icon;
    const char* help;
};

// The trade roads board's title.
constexpr const char* tradeTitle = "Trade roads";

constexpr std::array<ToggleLook, 5> toggleLooks{
    {{"Logistics view", ToolIcon::logistics, "Logistics view (L)"},
     {"Map", ToolIcon::map, "Map (Shift+N) \u2014 N for the large map"},
     {"Chronicle", ToolIcon::chronicle, "Chronicle (J)"},
     {tradeTitle, ToolIcon::tradeFlag, tradeTitle},
     {"More options", ToolIcon::more, "More options"}}};

// The name the top bar shows: in a shared match each player goes by the name their machine gave, the
// guest too; else the settlement's player's name, if any.
const std::string* shownPlayerName(const GameSession& session, const Simulation& realm) {
    if (const std::string* own = session.link().playerNameOf(session.seat())) return own;
    return realm.state.playerName ? &*realm.state.playerName : nullptr;
}

} // namespace

int HUDBars::timeControlsWidth() const {
    int width = 4 * s(26) + 3 * s(4) + s(12) + bold.width(clockText(sim())) + 2 * s(6);
    if (const std::string* own = shownPlayerName(session, sim()))
        width += s(10) + std::min(bold.width(*own), s(nameWidth));
    if (promiseText(session)) width += buttonWidth("Promise") + s(8);
    if (const auto link = session.link().linkStatus()) width += s(10) + bold.width(*link);
    return width;
}

int HUDBars::timeControlsHeight() const { return bold.lineHeight + s(6) + 2 * s(6); }

void HUDBars::timeControls(int x, int y) {
    panel(x, y, timeControlsWidth(), timeControlsHeight(), 14);
    int cx = x + s(6);
    const int ry = y + s(6);
    const int rowH = bold.lineHeight + s(6);
    GameSession* ses = &session;
    for (const Speed& sp : speeds) {
        iconButton(sp.icon, join({"speed-", std::to_string(sp.speed)}), std::nullopt, cx, ry, s(26), rowH,
                   session.clock().speed() == sp.speed, 0xB5523B, sp.label,
                   [ses, speed = sp.speed] { ses->clock().setSpeed(speed); });
        cx += s(26) + s(4);
    }
    cx += s(8);
    const std::string_view clock = clockText(sim());
    const int textTop = ry + (rowH - bold.lineHeight) / 2;
    cx = c->text(clock, cx, textTop, bold, 0x3B2B21, 1);
    const std::string* name = shownPlayerName(session, sim());
    if (name) {
        cx += s(10);
        const int nameX = cx;
        cx = c->text(*name, cx, textTop, bold, 0x6B5745, 1, false, s(nameWidth));
        if (bold.width(*name) > s(nameWidth))
            hit({nameX, ry, cx - nameX, rowH}, "player-name", join({"Playing as ", *name}), nullptr);
    }
    if (const auto promise = promiseText(session)) {
        cx += s(8);
        button("Promise", cx, ry, std::nullopt, rowH, nullptr, Style::quiet, true, "show-promise", *promise,
               [ses] { ses->ui().panels().showMood = true; });
    }
    if (const auto link = session.link().linkStatus()) {
        // The partner's machine is a round trip away: the players see how far, and their orders on the way.
        cx += s(10);
        c->text(*link, cx, textTop, bold, 0x8A6F55, 1);
    }
    records.firstLine(clock);
    for (const Speed& sp : speeds)
        note(session.clock().speed() == sp.speed ? join({"[", sp.label, "]"}) : std::string_view(sp.label));
    if (name) note(join({"Playing as ", *name}));
    if (const auto link = session.link().linkStatus()) note(*link);
}

const std::vector<HUDBars::ToggleItem>& HUDBars::viewToggleItems() {
    GameSession* ses = &session;
    static std::vector<ToggleItem> items; // kept from frame to frame
    items.clear();
    items.push_back({"Logistics view", session.ui().panels().logisticsView,
                     [ses] { ses->ui().panels().logisticsView = !ses->ui().panels().logisticsView; },
                     "view-logistics"});
    items.push_back({"Map", session.ui().panels().showMap,
                     [ses] { ses->ui().panels().showMap = !ses->ui().panels().showMap; }, "view-map"});
    items.push_back({"Chronicle", session.ui().panels().showChronicle,
                     [ses] { ses->ui().panels().showChronicle = !ses->ui().panels().showChronicle; },
                     "view-chronicle"});
    if (sim().state.trade)
        items.push_back({tradeTitle, session.ui().panels().showTrade,
                         [ses] { ses->ui().panels().showTrade = !ses->ui().panels().showTrade; },
                         "view-trade"});
    items.push_back({"More options", session.ui().panels().moreMenuOpen,
                     [ses] { ses->ui().panels().moreMenuOpen = !ses->ui().panels().moreMenuOpen; },
                     "more-options"});
    return items;
}

void HUDBars::viewToggles(int x, int y, const std::vector<ToggleItem>& items) {
    const int n = static_cast<int>(items.size());
    const int rowH = bold.lineHeight + s(6);
    const int cardW = n * s(30) + (n - 1) * s(4) + 2 * s(6);
    const int cardH = rowH + 2 * s(6);
    panel(x, y, cardW, cardH, 14);
    int bx = x + s(6);
    for (const ToggleItem& item : items) {
        const auto look = std::find_if(toggleLooks.begin(), toggleLooks.end(),
                                       [&](const ToggleLook& l) { return item.label == l.label; });
        const ToolIcon icon = look == toggleLooks.end() ? ToolIcon::more : look->icon;
        std::optional<std::string_view> help;
        if (look != toggleLooks.end()) help = look->help;
        iconButton(icon, item.key, std::nullopt, bx, y + s(6), s(30), rowH, item.on, 0xB5523B,
                   std::move(help), item.action);
        bx += s(30) + s(4);
    }
    for (const ToggleItem& item : items)
        note(item.label);
    if (session.ui().panels().moreMenuOpen) moreMenu(x + cardW, y + cardH + s(4));
}

void HUDBars::moreMenu(int x, int y) {
    struct Entry {
        std::string label;
        std::optional<bool> on;
        HUDCallback action;
        std::string key; // the key its click record goes under
    };
    GameSession* ses = &session;
    auto flip = [ses](bool InterfaceState::Panels::*field) {
        return [ses, field] { ses->ui().panels().*field = !(ses->ui().panels().*field); };
    };
    std::vector<Entry> entries = {
        {"Relations (Y)", session.ui().panels().showFrontier, flip(&InterfaceState::Panels::showFrontier),
         "show-relations"},
        {"Contentment (M)", session.ui().panels().showMood, flip(&InterfaceState::Panels::showMood),
         "show-contentment"},
        {"Distribution priorities (P)", session.ui().panels().showPriorities,
         flip(&InterfaceState::Panels::showPriorities), "show-priorities"},
        {"Building names (I)", session.ui().panels().buildingLabels,
         [ses] { ses->orders().toggleBuildingLabels(); }, "show-building-names"},
        {std::string(MatchView::standingTitle) + " (Shift+Y)", session.ui().panels().showStanding,
         [ses] { ses->orders().toggleStanding(); }, "show-standing"},
        {"Controls (?)", session.ui().panels().showHelp, flip(&InterfaceState::Panels::showHelp),
         "show-controls"},
        {"Settings", std::nullopt, [ses] { ses->ui().panels().settingsRequested = true; }, "open-settings"},
    };
    for (const std::int64_t seat : session.link().handableSeats()) {
        const bool on = session.link().aiPlays(seat);
        entries.push_back({session.link().aiPlaysLabel(seat), on,
                           [ses, on, seat] { ses->link().setAIPlays(!on, seat); },
                           "ai-plays-seat-" + std::to_string(seat)});
    }
    entries.push_back({"Developer overlay (`)", session.ui().panels().devOverlay,
                       flip(&InterfaceState::Panels::devOverlay), "show-developer"});
    const int n = static_cast<int>(entries.size());
    const int lh = small.lineHeight;
    const int rowH = lh + s(8);
    // Seat labels carry realm names from peers: every label is measured and drawn cut to s(320).
    int widest = 0;
    for (const Entry& e : entries)
        widest = std::max(widest, std::min(small.width(e.label), s(320)));
    const int mw = widest + s(44);
    const int mh = n * rowH + 2 * s(6);
    const int px = x - mw;
    panel(px, y, mw, mh, 10);
    for (int i = 0; i < n; ++i) {
        Entry& e = entries[static_cast<std::size_t>(i)];
        const int ry = y + s(6) + i * rowH;
        if (e.on.value_or(false))
            c->roundRect(px + s(10), ry + rowH / 2 - s(3), s(6), s(6), s(3), 0xB5523B, 1, 0);
        c->text(e.label, px + s(24), ry + (rowH - lh) / 2, small, 0x3B2B21, 1, false, s(320));
        hit({px, ry, mw, rowH}, e.key, std::nullopt, [ses, action = std::move(e.action)] {
            action();
            ses->ui().panels().moreMenuOpen = false;
        });
    }
    for (const Entry& e : entries)
        note(e.label);
}

} // namespace om
