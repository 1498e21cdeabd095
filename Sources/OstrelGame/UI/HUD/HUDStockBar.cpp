#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/SettlementView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include <algorithm>
#include <cmath>
#include <span>

namespace om {

namespace {

struct StockEntry {
    std::string_view label;
    std::int64_t count = 0;
    Good good = Good::log;
    const UIIcon* picture = nullptr;
    int width = 0;
};

} // namespace

int HUDBars::stockBar(int x, int y, int maxWidth) {
    const Simulation& realm = sim();
    const auto tally = HUDPainter::stored(realm);
    auto stock = [&](Good g) { return tally[enumIndex(g)]; };
    static std::vector<StockEntry> entries; // kept from frame to frame
    entries.clear();
    for (const Good g : HUDPainter::goods())
        entries.push_back({plural(g), stock(g), g, nullptr, 0});
    std::int64_t food = 0;
    for (const Good g : Goods::food)
        food += stock(g);
    entries.push_back({"Food", food, Good::bread, nullptr, 0});
    const int iconSize = s(30);
    for (StockEntry& e : entries) {
        e.picture = UIIcons::good(e.good, iconSize);
        e.width =
            (e.picture ? iconSize : small.width(e.label)) + s(4) + number.width(std::to_string(e.count));
    }
    // Rows of entries, each filled while the next entry still fits.
    const int innerW = maxWidth - 2 * pad;
    static std::vector<std::vector<std::size_t>> keptRows; // the first `rowsUsed` serve this frame
    std::size_t rowsUsed = 0;
    int used = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (rowsUsed > 0 && used + s(9) + entries[i].width <= innerW) {
            keptRows[rowsUsed - 1].push_back(i);
            used += s(9) + entries[i].width;
        } else {
            if (rowsUsed == keptRows.size()) keptRows.emplace_back();
            keptRows[rowsUsed].assign(1, i);
            ++rowsUsed;
            used = entries[i].width;
        }
    }
    const std::span<const std::vector<std::size_t>> rows(keptRows.data(), rowsUsed);
    int goodsW = 0;
    for (const auto& row : rows) {
        int rw = 0;
        for (std::size_t k = 0; k < row.size(); ++k)
            rw += entries[row[k]].width + (k > 0 ? s(9) : 0);
        goodsW = std::max(goodsW, rw);
    }
    // The status row's values.
    const Building* hall = realm.hall();
    const std::int64_t resting = hall ? hall->population : 0;
    const std::int64_t working = realm.state.workers.count();
    const std::int64_t total = resting + working;
    const std::int64_t cap = MatchView::populationCap(realm);
    const double popularity = realm.state.popularity.value_or(60.0);
    const double delta = (MatchView::targetPopularity(realm) - popularity) * 0.35;
    static std::string festivalText; // kept from frame to frame, as the texts below
    const std::optional<std::string_view> festival = HUDPainter::festivalLine(realm, festivalText)
                                                         ? std::optional<std::string_view>(festivalText)
                                                         : std::nullopt;
    static std::string text1;
    text1.assign(std::to_string(resting))
        .append(" idle \u00B7 ")
        .append(std::to_string(working))
        .append(" at work");
    static std::string text2;
    text2.assign("\u00B7 ").append(std::to_string(total)).append("/").append(std::to_string(cap));
    const std::string popText = std::to_string(static_cast<std::int64_t>(std::round(popularity)));
    static std::string contentText;
    contentText.assign("Contentment ")
        .append(popText)
        .append(delta > 1    ? " rising"
                : delta < -1 ? " falling"
                             : "");
    const int pillW = s(6) + s(14) + s(4) + bold.width(popText) + s(4) + s(9) + s(6);
    int statusW = s(14) + s(4) + body.width(text1) + s(5) + bold.width(text2) + s(12) + pillW;
    if (festival) statusW += s(12) + bold.width(*festival);
    // The card.
    const int width = std::min(std::max(goodsW, statusW) + 2 * pad, maxWidth);
    const int rowH = std::max(s(30), number.lineHeight);
    const int statusH = smallBold.lineHeight + s(8);
    const int rowCount = static_cast<int>(rows.size());
    const int H = 2 * pad + rowCount * rowH + s(4) + statusH;
    panel(x, y, width, H, 14);
    struct Placed {
        std::size_t entry;
        int x, y;
    };
    static std::vector<Placed> placed; // kept from frame to frame
    placed.clear();
    for (int r = 0; r < rowCount; ++r) {
        const int rowY = y + pad + r * rowH;
        int ex = x + pad;
        for (const std::size_t i : rows[static_cast<std::size_t>(r)]) {
            const StockEntry& e = entries[i];
            placed.push_back({i, ex, rowY});
            int pictureW;
            if (e.picture) {
                c->icon(*e.picture, ex, rowY + (rowH - iconSize) / 2, 1);
                pictureW = iconSize;
            } else {
                c->text(e.label, ex, rowY + (rowH - small.lineHeight) / 2 + s(1), small, 0x6B5745, 1);
                pictureW = small.width(e.label);
            }
            const int end = c->text(std::to_string(e.count), ex + pictureW + s(4),
                                    rowY + (rowH - number.lineHeight) / 2, number, 0x3B2B21, 1);
            ex = end + s(9);
        }
    }
    // The status row.
    const int statusY = y + pad + rowCount * rowH + s(4);
    const int tT = statusY + (statusH - body.lineHeight) / 2;
    c->fill(x + pad, statusY - s(2), width - 2 * pad, 1, 0x3B2B21, 0.12f);
    drawIcon(ToolIcon::settlers, x + pad, statusY + (statusH - s(14)) / 2, s(14), 0x3B2B21, 1);
    const int end1 = c->text(text1, x + pad + s(14) + s(4), tT, body, 0x3B2B21, 1);
    const bool full = total >= cap;
    const int end2 = c->text(text2, end1 + s(5), tT, full ? bold : body, full ? 0xC78521 : 0x3B2B21, 1);
    const int pillX = end2 + s(12);
    const int pillH = smallBold.lineHeight + s(8);
    const int pillY = statusY + (statusH - pillH) / 2;
    const std::uint32_t pillRGB = popularity >= 65 ? 0x4D8545 : popularity >= 45 ? 0xC78521 : 0xBD4033;
    const ToolIcon face = popularity >= 65   ? ToolIcon::faceHappy
                          : popularity >= 45 ? ToolIcon::faceContent
                                             : ToolIcon::faceUneasy;
    if (session.ui().panels().showMood) c->roundRect(pillX, pillY, pillW, pillH, s(7), 0xB5523B, 0.15f, 0);
    drawIcon(face, pillX + s(6), pillY + (pillH - s(14)) / 2, s(14), pillRGB, 1);
    const int popEnd = c->text(popText, pillX + s(6) + s(14) + s(4), pillY + (pillH - bold.lineHeight) / 2,
                               bold, 0x3B2B21, 1);
    const ToolIcon trend = delta > 1    ? ToolIcon::trendUp
                           : delta < -1 ? ToolIcon::trendDown
                                        : ToolIcon::trendFlat;
    drawIcon(trend, popEnd + s(4), pillY + (pillH - s(9)) / 2, s(9), 0x6B5745, 1);
    const int festivalX = pillX + pillW + s(12);
    if (festival) c->text(*festival, festivalX, tT, bold, 0xB5523B, 1);
    // Click records.
    static std::string settlersHelp, breakdown;
    MatchView::populationCapBreakdown(realm, breakdown);
    settlersHelp.assign("Settlers resting in the Ostrel Hall / out working \u00B7 room for ")
        .append(std::to_string(cap))
        .append(" (")
        .append(breakdown)
        .append(")");
    if (full) settlersHelp.append(". Full \u2014 build or enlarge a Cottage for more room.");
    hit({x + pad, statusY, body.width(text1) + s(5) + bold.width(text2), statusH}, "settlers", settlersHelp,
        [] {});
    for (const Placed& p : placed) {
        const StockEntry& e = entries[p.entry];
        static std::string help; // kept from frame to frame
        help.clear();
        const bool foodEntry = p.entry + 1 == entries.size();
        if (foodEntry) {
            for (const Good g : Goods::food) {
                if (!help.empty()) help += " \u00B7 ";
                help.append(plural(g)).append(": ").append(std::to_string(stock(g)));
            }
        } else {
            help.append(e.label).append(" in storehouses");
        }
        hit({p.x, p.y, e.width, rowH},
            foodEntry ? std::string_view("stock-food") : join({"stock-", rawValue(e.good)}), help, [] {});
    }
    GameSession* ses = &session;
    hit({pillX, pillY, pillW, pillH}, "contentment-pill",
        "Contentment \u2014 above 50 newcomers arrive briskly; lower moods slow arrivals, work and "
        "walking, but never stop them (M)",
        [ses] { ses->ui().panels().showMood = !ses->ui().panels().showMood; });
    if (festival)
        hit({festivalX, statusY, bold.width(*festival), statusH}, "festival",
            "Everyone works a third faster while the festival lasts", [] {});
    static std::string settlersText;
    HUDPainter::settlersLine(realm, settlersText);
    note(settlersText);
    // The stock line from the bar's own tally, in a string whose storage serves every frame.
    static std::string stockText;
    HUDPainter::stockLine(tally, stockText);
    note(stockText);
    note(contentText);
    if (festival) note(*festival);
    return H;
}

void HUDBars::barCaption(int maxWidth, std::string& into) const {
    const GameTool& tool = session.tools().tool();
    const char* text = ""; // the fixed captions
    switch (tool.kind) {
    case GameTool::Kind::build: {
        const BuildingType type = tool.building;
        std::string caption =
            "Build " + MatchView::buildingSpec(type).name + " - click a free tile in your land";
        if (!isMine(type))
            caption +=
                " \u00B7 door faces " + std::string(name(session.tools().facing(type))) + " (C turns it)";
        if (session.tools().hoverTile())
            if (const auto error = session.tools().placementError(type, *session.tools().hoverTile(),
                                                                  session.tools().facing(type)))
                caption += " \u00B7 " + *error;
        into = std::move(caption);
        return;
    }
    case GameTool::Kind::wall: {
        if (session.tools().drawing().wallStart()) {
            text = "Click where the wall should end";
            break;
        }
        std::string kind(name(tool.wall));
        std::transform(kind.begin(), kind.end(), kind.begin(),
                       [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch; });
        into = "Drag to draw a " + kind +
               " \u00B7 K switches palisade / stone \u00B7 over a road a wall becomes a gate";
        return;
    }
    case GameTool::Kind::select: {
        if (!session.ui().panels().showKeyTips) break;
        static std::string candidate; // kept, as `into` is
        into.clear();
        for (const char* tip : {"LMB select/place", "drag/RMB pan", "wheel zoom", "Space pause", "F1 help",
                                "Esc menu", "Q/E rotate"}) {
            candidate.assign(into);
            if (!candidate.empty()) candidate += "  \u00B7  ";
            candidate += tip;
            if (small.width(candidate) <= maxWidth) into.assign(candidate);
        }
        return;
    }
    case GameTool::Kind::road:
        text = session.tools().drawing().roadStart() ? "Click where the road should end (Shift keeps going)"
                                                     : "Click a flag or free ground to start a road";
        break;
    case GameTool::Kind::waypost:
        text = "Click on a road to add a waypost \u00B7 click a waypost to remove it";
        break;
    case GameTool::Kind::demolish:
        text = "Click a building, road, waypost or wall to remove it";
        break;
    case GameTool::Kind::survey:
        text = "Click rocky ground to send a geologist";
        break;
    case GameTool::Kind::tradeFlag:
        text = "Click your border to plant a trade flag";
        break;
    case GameTool::Kind::order:
        text = "Click where the selected soldiers should go \u00B7 a raised wall garrisons it";
        break;
    }
    into = text;
}

} // namespace om
