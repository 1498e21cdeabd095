#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include <algorithm>

namespace om {

namespace {

struct ToolEntry {
    std::string_view label;
    std::string_view key;
    bool on = false;
    HUDCallback act;
    std::string_view help;
    std::string_view record; // the key its click record goes under
};

ToolIcon entryIcon(std::string_view label) {
    if (label == "Select") return ToolIcon::select;
    if (label == "Road") return ToolIcon::road;
    if (label == "One-way") return ToolIcon::oneWay;
    if (label == "Two-way") return ToolIcon::twoWay;
    if (label == "Waypost") return ToolIcon::waypost;
    if (label == "Demolish") return ToolIcon::demolish;
    if (label == "Survey") return ToolIcon::survey;
    if (label == "Trade flag") return ToolIcon::tradeFlag;
    if (label == name(WallKind::stone)) return ToolIcon::stoneWall;
    return ToolIcon::palisade;
}

} // namespace

int HUDBars::quickIconSize(bool recommended) const {
    return s(50) - tiny.lineHeight - s(2) - (recommended ? tiny.lineHeight : 0);
}

int HUDBars::buildBar() {
    GameSession* ses = &session;
    const GameTool tool = session.tools().tool();
    using K = GameTool::Kind;
    auto pick = [ses](GameTool t) { return [ses, t] { ses->tools().pickTool(t); }; };
    // While the pointer rests on the bar, its buttons, its list and its place stay as they were laid out.
    InterfaceState::QuickBar& kept = session.ui().quickBar();
    const std::optional<Float2> pointer = session.input().pointer();
    const bool resting = kept.shown && pointer && inside(*pointer, kept.rect);
    // The road's direction button comes with the road tool, or under a resting pointer as it was.
    const bool roadOptions = resting ? kept.roadOptions : tool.kind == K::road;
    kept.roadOptions = roadOptions;
    static std::vector<ToolEntry> entries; // kept from frame to frame
    entries.clear();
    entries.push_back({"Select", "V / Esc", tool.kind == K::select && !session.ui().panels().showBuildPanel,
                       pick(GameTool::of(K::select)), "Select (V / Esc)", "tool-select"});
    entries.push_back(
        {"Road", "R", tool.kind == K::road, pick(GameTool::of(K::road)), "Road (R)", "tool-road"});
    if (roadOptions)
        entries.push_back({session.tools().drawing().drawOneWay() ? "One-way" : "Two-way", "Alt flips",
                           session.tools().drawing().drawOneWay(),
                           [ses] { ses->tools().drawing().flipDrawOneWay(); },
                           "Draw new roads one-way, in the direction you drag (Alt flips it for one road)",
                           "road-direction"});
    entries.push_back({"Waypost", "F", tool.kind == K::waypost, pick(GameTool::of(K::waypost)), "Waypost (F)",
                       "tool-waypost"});
    entries.push_back({"Demolish", "X", tool.kind == K::demolish, pick(GameTool::of(K::demolish)),
                       "Demolish (X)", "tool-demolish"});
    entries.push_back(
        {"Survey", "G", tool.kind == K::survey, pick(GameTool::of(K::survey)), "Survey (G)", "tool-survey"});
    if (sim().state.trade)
        entries.push_back({"Trade flag", "", tool.kind == K::tradeFlag, pick(GameTool::of(K::tradeFlag)),
                           "Trade flag", "tool-trade-flag"});
    const bool walling = tool.kind == K::wall;
    const std::string wallsLabel = walling ? std::string(name(tool.wall)) : "Walls";
    entries.push_back(
        {wallsLabel, "K", walling,
         pick(GameTool::walls(walling && tool.wall == WallKind::palisade ? WallKind::stone
                                                                         : WallKind::palisade)),
         "Draw walls (K) \u2014 tap again to switch palisade (1 log/tile) and stone wall (2 stone/tile). "
         "Over a road a wall becomes a gate.",
         "tool-walls"});
    // The quick list: suggestions first, then recent builds that are not suggested, five at most.
    if (!resting) {
        kept.suggestions = session.ui().cards().buildRecommendations.suggestions;
        kept.types.clear();
        for (const BuildRecommendation& r : kept.suggestions)
            kept.types.push_back(r.type);
        for (const BuildingType t : session.tools().buildCards().recentBuilds())
            if (std::none_of(kept.suggestions.begin(), kept.suggestions.end(),
                             [t](const BuildRecommendation& r) { return r.type == t; }))
                kept.types.push_back(t);
        if (kept.types.size() > 5) kept.types.resize(5);
    }
    const std::vector<BuildingType>& quick = kept.types;
    const std::vector<BuildRecommendation>& suggested = kept.suggestions;
    const auto suggestion = [&suggested](BuildingType t) {
        return std::find_if(suggested.begin(), suggested.end(),
                            [t](const BuildRecommendation& r) { return r.type == t; });
    };
    // A suggestion's reason takes a line between the icon and the name where the button leaves the icon
    // room. On a very small screen, whose fonts do not shrink with the bar, it takes the icon's place
    // instead, above the name, and the button widens to hold it.
    const bool reasonBesideIcon = quickIconSize(true) >= std::max(s(12), 8);
    const int qw = s(76);
    const auto quickWidth = [&](BuildingType t) {
        const auto rec = suggestion(t);
        return rec == suggested.end() || reasonBesideIcon ? qw : std::max(qw, tiny.width(rec->reason) + s(8));
    };
    // Widths.
    static std::vector<int> widths; // kept from frame to frame
    widths.clear();
    int content = 0;
    for (const ToolEntry& e : entries) {
        const bool wallsEntry = &e == &entries.back();
        const int wi = std::max(s(wallsEntry ? 66 : 58), tiny.width(e.label) + s(10));
        widths.push_back(wi);
        content += wi;
    }
    content += s(6) * static_cast<int>(entries.size()) + s(12) + s(70);
    static std::vector<BuildingType> shown; // kept from frame to frame
    shown.clear();
    for (const BuildingType t : quick)
        if (content + s(6) + quickWidth(t) + 2 * pad <= w - 2 * m) {
            shown.push_back(t);
            content += s(6) + quickWidth(t);
        }
    // The bar.
    static std::string caption; // kept from frame to frame
    barCaption(w - 2 * m - 2 * pad, caption);
    // Under a resting pointer the bar keeps its left edge, its height and at least its width; a caption
    // that was not there waits for the pointer to leave.
    if (resting && !kept.captioned) caption.clear();
    const bool captioned = resting ? kept.captioned : !caption.empty();
    int barW = std::min(w - 2 * m, std::max(small.width(caption), content) + 2 * pad);
    if (resting) barW = std::min(w - 2 * m, std::max(barW, kept.rect.w));
    const int barH = 2 * pad + s(50) + (captioned ? s(6) + small.lineHeight : 0);
    const int x = resting ? std::clamp(kept.rect.x, m, w - m - barW) : (w - barW) / 2, y = h - m - barH;
    kept.shown = true;
    kept.rect = UIRect{x, y, barW, barH};
    kept.captioned = captioned;
    panel(x, y, barW, barH, 14);
    int cx = x + pad;
    const int cy = y + pad;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ToolEntry& e = entries[i];
        iconButton(entryIcon(e.label), e.record, e.label, cx, cy, widths[i], s(50), e.on,
                   e.label == "One-way" ? 0xC78521 : 0xB5523B, e.help, std::move(e.act));
        cx += widths[i] + s(6);
    }
    c->fill(cx, cy + s(4), 1, s(50) - s(8), 0x3B2B21, 0.15f);
    const int bx = cx + s(12);
    const bool open = session.ui().panels().showBuildPanel;
    const std::uint32_t buildInk = open ? 0xFFFFFF : 0xB5523B;
    c->roundRect(bx, cy, s(70), s(50), s(10), 0xB5523B, open ? 1.0f : 0.16f, 0);
    drawIcon(ToolIcon::build, bx + (s(70) - s(22)) / 2, cy + s(5), s(22), buildInk, 1);
    c->text("Build", bx + (s(70) - smallBold.width("Build")) / 2, cy + s(50) - smallBold.lineHeight - s(4),
            smallBold, buildInk, 1);
    hit({bx, cy, s(70), s(50)}, "build-panel",
        std::string_view("All buildings and an overview of your settlement (B)"), [ses] {
            ses->ui().panels().showBuildPanel = !ses->ui().panels().showBuildPanel;
            ses->ui().panels().showHelp = false;
        });
    int qx = bx + s(70) + s(6);
    const int lh = tiny.lineHeight;
    for (const BuildingType t : shown) {
        const bool selected = tool.kind == K::build && tool.building == t;
        const BuildingSpec& spec = MatchView::buildingSpec(t);
        const int qw = quickWidth(t);
        c->roundRect(qx, cy, qw, s(50), s(10), selected ? 0xB5523B : 0x3B2B21, selected ? 0.9f : 0.05f, 0);
        const auto rec = suggestion(t);
        const bool recommended = rec != suggested.end();
        if (recommended) c->roundRect(qx, cy, qw, s(50), s(10), 0xB5523B, 1, std::max(1, s(1.5)));
        const bool reasonLine = recommended && reasonBesideIcon;
        const int iconSize = quickIconSize(reasonLine);
        // Under the icon (drawn from cy + s(1)), above the name; or alone above the name.
        if (reasonLine)
            c->text(rec->reason, qx + s(3), cy + s(1) + iconSize, tiny, 0xB5523B, 1, false, qw - s(6));
        else if (recommended) {
            // On the ring's top edge, over a patch of the button's own colour that breaks the ring.
            const int rw = tiny.width(rec->reason), rx = qx + (qw - rw) / 2, ry = cy + s(50) - 2 * lh;
            c->fill(rx - s(2), cy, rw + s(4), std::max(1, s(1.5)), selected ? 0xB5523B : 0xFCF5E3, 1);
            c->text(rec->reason, rx, ry, tiny, selected ? 0xFFFFFF : 0xB5523B, 1, false, qw - s(6));
        }
        if (recommended) note(join({rec->reason, " \u2192 ", spec.name}));
        if (const auto icon = UIIcons::building(t, iconSize); icon && (!recommended || reasonBesideIcon))
            c->icon(*icon, qx + (qw - iconSize) / 2, cy + s(1), 1);
        c->text(spec.name, qx + (qw - std::min(tiny.width(spec.name), qw - s(8))) / 2, cy + s(50) - lh - s(1),
                tiny, selected ? 0xFFFFFF : 0x3B2B21, 1, false, qw - s(8));
        static std::string help; // kept from frame to frame
        help.clear();
        if (recommended) help.append(rec->reason).append(" \u2192 ").append(spec.name).append("\n");
        help.append(spec.name).append(" \u2014 ").append(spec.blurb).append("\nCost: ");
        for (std::size_t i = 0; i < spec.cost.size(); ++i) {
            if (i > 0) help += ", ";
            help.append(std::to_string(spec.cost[i].count)).append(" ");
            AsciiText::appendLowerCase(help, plural(spec.cost[i].good));
        }
        HUDCallback action;
        if (selected)
            action = pick(GameTool::of(K::select));
        else
            action = [ses, t] { ses->tools().chooseBuilding(t); };
        hit({qx, cy, qw, s(50)}, join({"quick-build-", rawValue(t)}), help, std::move(action));
        qx += qw + s(6);
    }
    if (!caption.empty())
        c->text(caption, x + pad, cy + s(50) + s(6), small, 0x6B5745, 1, false, barW - 2 * pad);
    for (const ToolEntry& e : entries)
        note(e.key.empty() ? std::string_view(e.label) : join({e.label, " (", e.key, ")"}));
    note("Build (B)");
    for (const BuildingType t : shown)
        note(MatchView::buildingSpec(t).name);
    if (!caption.empty()) note(caption);
    return barH;
}

} // namespace om
