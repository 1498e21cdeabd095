// The civic chapter card (compact in the chronicle, full among the hall's actions) and the chronicle
// tracker with the open goals, their progress and their gifts.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include <algorithm>

namespace om {

std::string HUDChronicle::needsSummary(const Simulation& sim) {
    std::string out;
    needsSummary(MatchView::chapterRequirements(sim), out);
    return out;
}

void HUDChronicle::needsSummary(std::span<const MatchView::ChapterRequirement> reqs, std::string& into) {
    into.clear();
    for (const MatchView::ChapterRequirement& r : reqs) {
        if (!into.empty()) into += " \u00B7 ";
        into.append(std::to_string(r.have)).append("/").append(std::to_string(r.need.count)).append(" ");
        AsciiText::appendLowerCase(into, plural(r.need.good));
    }
}

int HUDChronicle::needsRow(int x, int y, int width) {
    const int iconSize = s(14);
    const int rowH = std::max(s(14), tinyBold.lineHeight);
    int cx = x, cy = y;
    static std::vector<MatchView::ChapterRequirement> reqs; // kept from frame to frame
    MatchView::chapterRequirements(sim(), reqs);
    for (const MatchView::ChapterRequirement& r : reqs) {
        const std::string_view t = join({std::to_string(r.have), "/", std::to_string(r.need.count)});
        const auto icon = UIIcons::good(r.need.good, iconSize);
        static std::string label; // kept from frame to frame
        label.clear();
        AsciiText::appendLowerCase(label, plural(r.need.good));
        const int cellW = s(2) + tinyBold.width(t) + (icon ? iconSize : tiny.width(label)) + s(8);
        if (cx > x && cx + cellW > x + width) {
            cx = x;
            cy += rowH + s(2);
        }
        // A cell that a scrolled card's edge cuts is left out whole, never a picture without its count.
        if (!c->cuts(cy, rowH)) {
            const int ix = c->text(t, cx, cy + (rowH - tinyBold.lineHeight) / 2, tinyBold,
                                   r.have >= r.need.count ? 0x4D8545 : 0x6B5745, 1) +
                           s(2);
            if (icon)
                c->icon(*icon, ix, cy + (rowH - iconSize) / 2, 1);
            else
                c->text(label, ix, cy + (rowH - tiny.lineHeight) / 2, tiny, 0x6B5745, 1);
        }
        hit({cx, cy, cellW - s(8), rowH}, join({"chapter-need-", rawValue(r.need.good)}),
            join({plural(r.need.good), " in the Ostrel Hall"}), [] {});
        cx += cellW;
    }
    static std::string summary; // kept from frame to frame
    needsSummary(reqs, summary);
    note(summary);
    return reqs.empty() ? 0 : cy + rowH - y;
}

int HUDChronicle::chapterCard(int x, int y, int width, bool compact, bool oneRow) {
    const CivicChapter current = MatchView::currentChapter(sim());
    const std::optional<CivicChapter> nextChapter = next(current);
    if (!nextChapter) return 0;
    GameSession* ses = &session;
    static std::string unlocks, advanceHelp, titleHelp; // kept from frame to frame
    unlocks.assign("Unlocks: ");
    const std::vector<BuildingType>& types = MatchView::chapterBuildings(*nextChapter);
    for (std::size_t i = 0; i < types.size(); ++i)
        unlocks.append(i > 0 ? ", " : "").append(MatchView::buildingSpec(types[i]).name);
    advanceHelp.assign("Hands the goods over from the Ostrel Hall's stores. ").append(unlocks);
    const bool canAdvance = MatchView::canAdvanceChapter(sim());
    const std::string_view currentName = name(current), nextName = name(*nextChapter);
    int yy = y;
    if (oneRow) {
        // The name cut beside the button, which keeps its whole width.
        const int bw = buttonWidth("Advance");
        const int rowH = std::max(smallBold.lineHeight, small.lineHeight + s(8));
        const std::string_view titleText = join({currentName, " \u2192 ", nextName});
        const int titleW = std::max(width - bw - s(6), 0);
        c->text(titleText, x, y + (rowH - smallBold.lineHeight) / 2, smallBold, 0x3B2B21, 1, false, titleW);
        titleHelp.assign(blurb(*nextChapter)).append(" ").append(unlocks);
        hit({x, y, std::min(smallBold.width(titleText), titleW), rowH}, "chapter-title", titleHelp, [] {});
        yy += button("Advance", x + width - bw, y, std::nullopt, std::nullopt, nullptr, Style::prominent,
                     canAdvance, "advance-chapter", advanceHelp, [ses] { ses->orders().requestAdvance(); })
                  .h;
    } else if (compact) {
        const std::string_view titleText = join({currentName, " \u2192 ", nextName});
        c->text(titleText, x, y, smallBold, 0x3B2B21, 1, false, width);
        titleHelp.assign(blurb(*nextChapter)).append(" ").append(unlocks);
        hit({x, y, std::min(smallBold.width(titleText), width), smallBold.lineHeight}, "chapter-title",
            titleHelp, [] {});
        yy = y + smallBold.lineHeight + s(2);
        yy += needsRow(x, yy, width) + s(3);
        yy += button("Advance", x, yy, std::nullopt, std::nullopt, nullptr, Style::prominent, canAdvance,
                     "advance-chapter", advanceHelp, [ses] { ses->orders().requestAdvance(); })
                  .h;
    } else {
        c->text(join({"Chapter: ", currentName}), x, y, smallBold, 0x3B2B21, 1);
        const std::string counter =
            std::to_string(enumIndex(current) + 1) + " / " + std::to_string(enumCount<CivicChapter>);
        c->text(counter, x + width - tiny.width(counter), y, tiny, 0x6B5745, 1);
        yy = y + smallBold.lineHeight + s(2);
        yy += para(join({nextName, ": ", blurb(*nextChapter)}), x, yy, width, nullptr, 0x6B5745, true) + s(2);
        c->text("In the hall:", x, yy, tiny, 0x6B5745, 1);
        yy += tiny.lineHeight + s(1);
        yy += needsRow(x, yy, width) + s(2);
        yy += para(unlocks, x, yy, width, &tiny, 0x6B5745, true) + s(4);
        yy += button(join({"Advance to ", nextName}), x, yy, std::nullopt, std::nullopt, nullptr,
                     Style::prominent, canAdvance, "advance-chapter", advanceHelp,
                     [ses] { ses->orders().requestAdvance(); })
                  .h;
    }
    note(join({currentName, " -> ", nextName}));
    return yy - y;
}

std::string_view HUDChronicle::giftText(const ChronicleGoal& goal) {
    // A goal's gift never changes: its text is made the first time the goal shows.
    static std::vector<std::string> made(MatchView::chronicleGoals().size());
    std::string& gift = made[static_cast<std::size_t>(&goal - MatchView::chronicleGoals().data())];
    if (gift.empty()) {
        gift = "Gift: ";
        for (std::size_t i = 0; i < goal.reward.size(); ++i)
            gift += (i > 0 ? ", " : "") + HUDBuildMenu::costList(std::span(&goal.reward[i], 1));
    }
    return gift;
}

std::string HUDChronicle::goalCounter(std::int64_t progress, std::int64_t target) {
    const std::int64_t p = std::min(progress, target);
    if (target > 1) return std::to_string(p) + "/" + std::to_string(target);
    return p > 0 ? "done" : "";
}

int HUDChronicle::chronicleTracker(int x, int y, int maxBottom) {
    const auto bodyFn = [this](int bx, int by, int bw) {
        const Simulation& realm = sim();
        const bool hasNext = next(MatchView::currentChapter(realm)).has_value();
        static std::vector<const ChronicleGoal*> shown; // kept from frame to frame
        MatchView::openGoals(realm, shown);
        if (shown.size() > (hasNext ? 2u : 3u)) shown.resize(hasNext ? 2u : 3u);
        // While the card scrolls, the chapter's name and its "Advance" button stay at its top as one row,
        // and the rest scrolls beneath them: "Advance" is never scrolled or clipped away.
        const std::optional<Canvas::ClipBand> band = c->clipY;
        const bool pinned = hasNext && band;
        int yy = by;
        // The body's height is the one laid out unscrolled, so that the card keeps its scroll range.
        int unpinned = 0;
        if (pinned) {
            int off = 0;
            if (const auto kept = session.ui().cards().scroll.find("chronicle");
                kept != session.ui().cards().scroll.end())
                off = kept->second;
            const int row = chapterCard(bx, by + off, bw, true, true) + s(5);
            c->clipY->top = std::max(band->top, by + off + row);
            yy += row;
            unpinned = measure([&](int, int, bool) { return chapterCard(0, 0, bw, true); }) - row;
        }
        c->text("Chronicle", bx, yy, titleSmall, 0x3B2B21, 1);
        const std::string pages = std::to_string(realm.state.chronicle ? realm.state.chronicle->size() : 0) +
                                  " / " + std::to_string(MatchView::chronicleGoals().size());
        c->text(pages, bx + bw - tinyBold.width(pages), yy + s(2), tinyBold, 0x6B5745, 1);
        yy += titleSmall.lineHeight + s(5);
        note("Chronicle");
        if (hasNext) {
            if (pinned) {
                const int needs = needsRow(bx, yy, bw);
                yy += needs;
                unpinned -= needs;
            } else {
                yy += chapterCard(bx, yy, bw, true);
            }
            yy += s(5);
            divider(bx, yy, bw);
            yy += s(6);
        }
        if (shown.empty())
            yy += para("Every page is written. What a town!", bx, yy, bw, &small, 0x6B5745, true);
        for (const ChronicleGoal* goal : shown) {
            const std::int64_t p = std::min(goal->progress(realm), goal->target);
            c->text(goal->title, bx, yy, smallBold, 0x3B2B21, 1, false, bw - s(40));
            const std::string counter = goalCounter(p, goal->target);
            c->text(counter, bx + bw - tiny.width(counter), yy, tiny, 0x6B5745, 1);
            yy += smallBold.lineHeight;
            yy += para(goal->text, bx, yy, bw, nullptr, 0x6B5745, true) + s(2);
            meter(bx, yy, bw,
                  static_cast<double>(p) / static_cast<double>(std::max<std::int64_t>(goal->target, 1)),
                  0x4D8545);
            yy += s(7);
            yy += para(giftText(*goal), bx, yy, bw, &tiny, 0x6B5745, true) + s(6);
            note(goal->title);
        }
        c->clipY = band;
        return yy - by + unpinned;
    };
    return card(x, y, s(250), std::max(s(80), maxBottom - y), "chronicle", s(9), bodyFn);
}

} // namespace om
