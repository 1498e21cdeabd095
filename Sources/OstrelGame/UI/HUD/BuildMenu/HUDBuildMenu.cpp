// The build menu: its card with the tab column, the grid of building cards, the details column with its
// "Place" button, and the settlement overview tab.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include <algorithm>

namespace om {

namespace {

struct Tab {
    std::string_view label;
    InterfaceState::BuildTab value;
};

const std::array<Tab, 10>& tabs() {
    using T = InterfaceState::BuildTab;
    static const std::array<Tab, 10> table = {{
        {"All buildings", T::allTypes()},
        {"Settlement", T::of(BuildCategory::basics)},
        {"Wood & Stone", T::of(BuildCategory::woodStone)},
        {"Food", T::of(BuildCategory::food)},
        {"Mines & Smiths", T::of(BuildCategory::mining)},
        {"Crafts", T::of(BuildCategory::crafts)},
        {"Village Life", T::of(BuildCategory::village)},
        {"Walls & Watch", T::of(BuildCategory::defense)},
        {"Muster & Arms", T::of(BuildCategory::muster)},
        {"Your settlement", T::overviewTab()},
    }};
    return table;
}

std::int64_t stockOf(const HUDPainter::StockTally& stock, Good good) { return stock[enumIndex(good)]; }

} // namespace

HUDBuildMenu::BuildCounts HUDBuildMenu::buildCounts() const {
    BuildCounts counts{};
    for (const std::int64_t id : sim().state.buildings.liveIds()) {
        const Building& b = *sim().state.buildings.find(id);
        BuildCount& c = counts[enumIndex(b.type)];
        if (b.construction)
            ++c.building;
        else
            ++c.built;
    }
    return counts;
}

std::string HUDBuildMenu::countPill(BuildCount count) {
    if (count.building == 0) return std::to_string(count.built);
    if (count.built == 0) return std::to_string(count.building) + " building";
    return std::to_string(count.built) + " + " + std::to_string(count.building) + " building";
}

int HUDBuildMenu::buildPanel(int y0, int ph) {
    GameSession* ses = &session;
    const int pw = std::min(s(900), w - 2 * m);
    const int x0 = (w - pw) / 2;
    panel(x0, y0, pw, ph, 14);
    const int p12 = s(12);
    int cy = y0 + p12;
    c->text("Build", x0 + p12, cy, bigTitle, 0x3B2B21, 1);
    c->text("Double-click to place \u00B7 B / Esc closes", x0 + p12 + bigTitle.width("Build") + s(10),
            cy + bigTitle.lineHeight - tiny.lineHeight - s(3), tiny, 0x6B5745, 1);
    button("x", x0 + pw - p12 - s(22), cy, s(22), std::nullopt, nullptr, Style::quiet, true,
           std::string_view("close-build-panel"), std::nullopt,
           [ses] { ses->ui().panels().showBuildPanel = false; });
    cy += bigTitle.lineHeight + s(8);
    note("Build");

    const HUDPainter::StockTally stock = HUDPainter::stored(sim());
    const BuildCounts counts = buildCounts();

    const int sideW = std::min(s(150), pw / 5);
    const int tabH = small.lineHeight + s(10);
    int ty = cy;
    for (const Tab& tab : tabs()) {
        if (tab.value.kind == InterfaceState::BuildTab::Kind::overview) {
            c->fill(x0 + p12, ty + s(3), sideW, 1, 0x3B2B21, 0.12f);
            ty += s(8);
        }
        const bool selected = session.ui().cards().buildTab == tab.value;
        if (selected) c->roundRect(x0 + p12, ty, sideW, tabH, s(7), 0xB5523B, 0.9f, 0);
        const UIFont& f = selected ? smallBold : small;
        c->text(tab.label, x0 + p12 + s(8), ty + (tabH - small.lineHeight) / 2, f,
                selected ? 0xFFFFFF : 0x3B2B21, 1, false, sideW - s(30));
        if (tab.value.kind == InterfaceState::BuildTab::Kind::category) {
            std::int64_t n = 0;
            for (const BuildingType t : MatchView::buildableTypes(tab.value.category))
                n += counts[enumIndex(t)].built;
            if (n > 0) {
                const std::string text = std::to_string(n);
                c->text(text, x0 + p12 + sideW - s(8) - tinyBold.width(text),
                        ty + (tabH - tinyBold.lineHeight) / 2, tinyBold, selected ? 0xFFFFFF : 0x6B5745, 1);
            }
        }
        const std::string_view tabKey = tab.value.kind == InterfaceState::BuildTab::Kind::category
                                            ? join({"build-tab-", rawValue(tab.value.category)})
                                        : tab.value.kind == InterfaceState::BuildTab::Kind::all
                                            ? std::string_view("build-tab-all")
                                            : std::string_view("build-tab-overview");
        hit({x0 + p12, ty, sideW, tabH}, tabKey, std::nullopt, [ses, value = tab.value] {
            ses->ui().cards().buildTab = value;
            ses->ui().cards().buildFocus.reset();
            ses->ui().cards().buildHover.reset();
            ses->ui().cards().scroll["build"] = 0;
        });
        ty += tabH + s(3);
    }
    for (const Tab& tab : tabs())
        note(tab.label);

    const int gridX = x0 + p12 + sideW + s(12);
    const int bottom = y0 + ph - p12;
    c->fill(gridX - s(6), cy, 1, bottom - cy, 0x3B2B21, 0.12f);
    if (session.ui().cards().buildTab.kind == InterfaceState::BuildTab::Kind::overview) {
        buildOverview(gridX, cy, x0 + pw - p12 - gridX, bottom - cy);
        return y0;
    }

    // The types of the tab, in a list kept from frame to frame.
    static std::vector<BuildingType> types;
    types.assign(sim().buildMenu().begin(), sim().buildMenu().end());
    if (session.ui().cards().buildTab.kind == InterfaceState::BuildTab::Kind::category)
        std::erase_if(types, [cat = session.ui().cards().buildTab.category](BuildingType t) {
            return MatchView::buildingSpec(t).category != cat;
        });
    const int detailW = std::min(s(220), pw / 3);
    const int dx = x0 + pw - p12 - detailW;
    const int gridW = dx - s(12) - gridX;
    buildGrid(types, gridX, cy, gridW, bottom, stock, counts);

    if (session.input().pointer())
        for (const HUDBuildRow& row : records.buildRows())
            if (inside(*session.input().pointer(), row.rect)) {
                session.ui().cards().buildHover = row.type;
                break;
            }

    std::optional<BuildingType> subject =
        session.ui().cards().buildFocus ? session.ui().cards().buildFocus : session.ui().cards().buildHover;
    if (!subject && !types.empty()) subject = types.front();
    if (!subject) return y0;
    const BuildingType t = *subject;
    const BuildCount count = counts[enumIndex(t)];
    const int dh = measure([&](int, int, bool) { return buildDetails(t, dx, 0, detailW, count); });
    const int footerY = bottom - s(36);
    const int detailBottom = std::max(footerY - s(8), cy);
    const int doff = scrollArea("buildDetails", {dx, cy, detailW, detailBottom - cy}, dh);
    clipped(cy, detailBottom, [&] { buildDetails(t, dx, cy - doff, detailW, count); });
    // Details longer than their room scroll under the wheel; a thumb says so, as on the cards.
    if (const int shown = detailBottom - cy; dh > shown && shown > s(16)) {
        const int knob = std::max(s(16), shown * shown / dh);
        const int top = cy + (shown - knob) * doff / std::max(1, dh - shown);
        c->roundRect(dx + detailW + s(2), top, s(3), knob, s(1.5), 0x3B2B21, 0.25f, 0);
    }
    if (MatchView::isUnlocked(sim(), t))
        button(join({"Place ", MatchView::buildingSpec(t).name}), dx, footerY, detailW, s(36), &bold,
               Style::prominent, true, join({"place-", rawValue(t)}), std::nullopt,
               [ses, t] { ses->tools().chooseBuilding(t); });
    return y0;
}

void HUDBuildMenu::buildGrid(const std::vector<BuildingType>& types, int gridX, int cy, int gridW, int bottom,
                             const HUDPainter::StockTally& stock, const BuildCounts& counts) {
    GameSession* ses = &session;
    const int gap = s(8);
    const int cols = std::max(1, (gridW + gap) / std::max(1, s(148) + gap));
    const int cardW = (gridW - (cols - 1) * gap) / cols;
    const int thumbPx = s(72), costPx = s(24);
    const int rowR = std::max(costPx, small.lineHeight);
    const int cardH = thumbPx + 2 * smallBold.lineHeight + 2 * rowR + s(16);
    const int n = static_cast<int>(types.size());
    const int rowsN = (n + cols - 1) / cols;
    const int contentH = rowsN * (cardH + gap);
    const int off = scrollArea("build", {gridX, cy, gridW, bottom - cy}, contentH);
    clipped(cy, bottom, [&] {
        for (int i = 0; i < n; ++i) {
            const BuildingType t = types[static_cast<std::size_t>(i)];
            const int cx = gridX + (i % cols) * (cardW + gap);
            const int ry = cy - off + (i / cols) * (cardH + gap);
            if (ry + cardH < cy || ry > bottom) continue;
            const BuildingSpec& spec = MatchView::buildingSpec(t);
            const bool shortOf = std::any_of(spec.cost.begin(), spec.cost.end(), [&](const GoodAmount& a) {
                return stockOf(stock, a.good) < a.count;
            });
            const bool unlocked = MatchView::isUnlocked(sim(), t);
            const BuildCount count = counts[enumIndex(t)];
            const bool on = session.ui().cards().buildFocus ? *session.ui().cards().buildFocus == t
                                                            : session.ui().cards().buildHover == t;
            c->roundRect(cx, ry, cardW, cardH, s(10), on ? 0xB5523B : 0x3B2B21, on ? 0.14f : 0.04f, 0);
            if (on) c->roundRect(cx, ry, cardW, cardH, s(10), 0xB5523B, 0.6f, std::max(1, s(1.5)));
            if (const auto icon = UIIcons::building(t, thumbPx))
                c->icon(*icon, cx + (cardW - thumbPx) / 2, ry + s(5),
                        !unlocked ? 0.5f
                        : shortOf ? 0.75f
                                  : 1.0f);
            int ly = ry + s(6) + thumbPx;
            const std::span<const std::string> nameLines = keptWrap(spec.name, cardW - s(16), smallBold);
            for (std::size_t k = 0; k < std::min<std::size_t>(2, nameLines.size()); ++k) {
                if (unlocked)
                    c->text(nameLines[k], cx + s(8), ly, smallBold, 0x3B2B21, shortOf ? 0.85f : 1.0f);
                else
                    c->text(nameLines[k], cx + s(8), ly, smallBold, 0x6B5745, 0.7f);
                ly += smallBold.lineHeight;
            }
            if (!unlocked) {
                c->text("Locked", cx + cardW - s(6) - tinyBold.width("Locked"), ry + s(6), tinyBold, 0x6B5745,
                        1);
            } else if (count.built + count.building > 0) {
                const std::string pill = countPill(count);
                const int bw = tinyBold.width(pill) + s(10);
                const int px = cx + cardW - s(6) - bw;
                c->roundRect(px, ry + s(5), bw, tinyBold.lineHeight + s(2), s(7), 0x4D8545, 0.85f, 0);
                c->text(pill, px + s(5), ry + s(6), tinyBold, 0xFFFFFF, 1);
            }
            ly = std::max(ly, ry + s(6) + thumbPx + 2 * smallBold.lineHeight) + s(2);
            if (!unlocked) {
                para(MatchView::lockHint(t), cx + s(8), ly, cardW - s(16), &small, 0x6B5745, true);
            } else {
                int lx = cx + s(8), lineY = ly;
                for (const GoodAmount& a : spec.cost) {
                    const std::string num = std::to_string(a.count);
                    const auto icon = UIIcons::good(a.good, costPx);
                    std::string label;
                    if (!icon) label = " " + AsciiText::lowerCase(plural(a.good));
                    const int ww = smallBold.width(num) + (icon ? s(1) + costPx : small.width(label)) + s(5);
                    if (lx + ww > cx + cardW - s(8) && lx > cx + s(8)) {
                        lx = cx + s(8);
                        lineY += rowR;
                    }
                    const int e = c->text(num, lx, lineY + (rowR - smallBold.lineHeight) / 2, smallBold,
                                          stockOf(stock, a.good) < a.count ? 0xBD4033 : 0x6B5745, 1);
                    if (icon) {
                        c->icon(*icon, e + s(1), lineY, 1);
                        lx = e + s(1) + costPx + s(5);
                    } else {
                        lx = c->text(label, e, lineY + (rowR - small.lineHeight) / 2, small, 0x6B5745, 1) +
                             s(5);
                    }
                }
            }
            records.buildRow({cx, ry, cardW, cardH}, t);
            const std::size_t before = records.buttons().size();
            hit({cx, ry, cardW, cardH}, join({"build-card-", rawValue(t)}),
                unlocked
                    ? std::string_view(spec.blurb)
                    : join({MatchView::lockHint(t), " \u2014 advance the settlement from the Ostrel Hall"}),
                [ses, t] { ses->tools().clickBuildCard(t, WorldLink::uptime()); });
            records.markBuildCard(before);
            note(spec.name);
        }
    });
}

} // namespace om
