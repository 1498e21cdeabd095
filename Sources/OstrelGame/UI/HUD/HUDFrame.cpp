#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include <algorithm>

namespace om {

namespace {

// The records and flow-button help of the frame before last: their storage serves the next frame's.
struct HUDSpareRecords {
    HUDFrameRecords::Spare records;
    HUDHelpTable flowHelp;
};

} // namespace

void HUDPainter::build(GameSession& session, Canvas& canvas, Result& into) {
    static HUDSpareRecords spare;
    into.inkedPixels = 0;
    std::move(into.lines.rbegin(), into.lines.rend(), std::back_inserter(spare.records.lines));
    into.lines.clear();
    if (canvas.width < 33 || canvas.height < 33) return;
    UIIcons::beginFrame();
    session.ui().toast().cutText.begin(session.input().pointer());
    canvas.cutText = &session.ui().toast().cutText;
    HUD hud(session, canvas);
    HUDKit& kit = hud.kit();
    hud.buildMenu().prepareBuildingIcons();
    kit.records().lend(spare.records, into.lines);
    kit.flowHelp().swap(spare.flowHelp);
    hud.paintAll();
    // A card that did not scroll this frame forgets its offset: shown again, or overflowing again, it opens
    // at its top instead of at a place in a body that has changed meanwhile.
    const std::vector<HUDScroll>& scrolls = kit.records().scrolls();
    std::erase_if(session.ui().cards().scroll, [&](const auto& kept) {
        return std::none_of(scrolls.begin(), scrolls.end(),
                            [&](const HUDScroll& area) { return area.key == kept.first; });
    });
    kit.flowHelp().clear();
    kit.flowHelp().swap(spare.flowHelp);
    kit.records().handOver(session.ui().hits(), spare.records, into.lines);
    canvas.cutText = nullptr;
    spare.records.lines.clear(); // what the frame left unused (texts the owner added after it) goes
    into.inkedPixels = canvas.inked;
}

HUDPainter::Result HUDPainter::paint(GameSession& session, Canvas& canvas) {
    Result result;
    paint(session, canvas, result);
    return result;
}

void HUDPainter::paint(GameSession& session, Canvas& canvas, Result& into) {
    static UIPaintList list;
    list.reset(canvas.width, canvas.height);
    Canvas deferring = Canvas::deferring(list);
    build(session, deferring, into);
    const std::int64_t before = canvas.inked;
    list.paint(canvas);
    into.inkedPixels = canvas.inked - before;
}

void HUDFrame::paintAll() {
    session.ui().hits().minimapHit.reset();
    hud.worldMarks().world2D();
    const std::vector<ToggleItem>& items = hud.bars().viewToggleItems();
    const int n = static_cast<int>(items.size());
    const int togglesWidth = n * s(30) + (n - 1) * s(4) + 2 * s(6);
    const int cluster = hud.bars().timeControlsWidth() + s(10) + togglesWidth;
    const int room = w - 2 * m - cluster;
    const bool wide = room - s(10) >= s(420);
    const int stockLimit = wide ? room - s(10) : w - 2 * m;
    const int tch = hud.bars().timeControlsHeight();
    if (wide)
        hud.bars().timeControls(w - m - cluster, m);
    else
        hud.bars().timeControls(m, m);
    const int stockY = wide ? m : m + tch + s(8);
    const int stockHeight = hud.bars().stockBar(m, stockY, stockLimit);
    int leftTop = stockY + stockHeight + s(8);
    const int sideTop = std::max(m + tch, stockY + stockHeight);
    const int barHeight = hud.bars().buildBar();
    const int toolbarTop = h - m - barHeight;
    int above = toolbarTop - s(6);
    if (!session.tools().picks().squad().empty()) above = hud.frontier().squadBar(above) - s(6);
    const bool buildOpen = session.ui().panels().showBuildPanel;
    if (buildOpen) {
        const int panelHeight = std::clamp(h - s(240), s(180), s(440));
        above = hud.buildMenu().buildPanel(above - panelHeight, panelHeight) - s(8);
    }
    // The left column: the minimap and the hint stack up from the bottom; the chronicle, the frontier
    // cards and the developer card fill down from the top bar into the room left between, each scrolling
    // within its share, and a card with too little room folds away. The toast of a passing message stands
    // above the toolbar between the columns, so that it squeezes no card of theirs for its few seconds.
    int low = above;
    if (session.ui().panels().showMap && !session.ui().panels().largeMap && !buildOpen)
        low = hud.map().minimap(m, above, false) - s(6);
    if (session.ui().toast().message && !buildOpen) toast(*session.ui().toast().message, above);
    if (session.ui().toast().hint && session.ui().panels().showHints && !buildOpen)
        low = hintPanel(*session.ui().toast().hint, low) - s(6);
    const int leftBottom = low - s(2);
    const bool frontierShown =
        session.ui().panels().showFrontier && !buildOpen && session.world().neighbourCount() > 0;
    const bool chronicleShown = session.ui().panels().showChronicle && !buildOpen;
    // Each card takes at most an even share of what is left, and at least s(64) (so the chronicle goes
    // before the relations card, and that before the developer card), scrolling within it. The cards the
    // column has no s(64) for fold away and take no share: the others share out the whole room. At the
    // large interface size on a 720-pixel screen the chronicle and the relations card then both keep a
    // place between the stock bar and the minimap.
    const int least = s(64);
    int fits = std::max(leftBottom - leftTop, 0) / std::max(least, 1);
    const auto keeps = [&fits](bool shown) { return shown && fits-- > 0; };
    const bool chronicleLeft = keeps(chronicleShown), frontierLeft = keeps(frontierShown),
               devLeft = keeps(session.ui().panels().devOverlay);
    int leftCards = (chronicleLeft ? 1 : 0) + (frontierLeft ? 1 : 0) + (devLeft ? 1 : 0);
    const auto share = [&] {
        const int left = leftBottom - leftTop;
        return std::max(left / std::max(leftCards--, 1), std::min(least, left));
    };
    if (chronicleLeft)
        if (const int room = share(); room >= least)
            leftTop += hud.chronicle().chronicleTracker(m, leftTop, leftTop + room - s(8)) + s(8);
    bool frontierFolded = frontierShown, devFolded = session.ui().panels().devOverlay && !buildOpen;
    if (frontierLeft)
        if (const int room = share(); room >= least) {
            const int used = hud.frontier().frontierCards(m, leftTop, leftTop + room - s(8));
            leftTop += used > 0 ? used + s(8) : 0;
            frontierFolded = used == 0;
        }
    if (devLeft)
        if (const int room = share(); room >= least) {
            hud.infoCards().devStats(m, leftTop, leftTop + room);
            devFolded = false;
        }
    int sideBottom = toolbarTop - s(10);
    if (session.ui().panels().showStanding && !buildOpen)
        sideBottom = std::min(sideBottom, hud.frontier().standingPanel(above) - s(10));
    // The right column: the side column's cards, then, in the room they leave below them, the cards the
    // left column had no room for (the large interface on a small screen), rather than folding away. The
    // cards the player opened on the right come first, but a selected entity's card, which would fill the
    // column, leaves the moved cards the room they need (at most half the column, shared between them by
    // their heights) and scrolls within the rest.
    int rightTop = sideTop + s(10);
    int frontierWanted = 0, devWanted = 0;
    if (!buildOpen && (session.ui().panels().showMood || session.ui().panels().showPriorities ||
                       session.ui().panels().logisticsView || session.orders().tradeShown() ||
                       session.tools().picks().selection() || session.ui().panels().showHelp)) {
        if (session.tools().picks().selection() && (frontierFolded || devFolded)) {
            if (frontierFolded)
                if (const int full =
                        measure([this](int, int, bool) { return hud.frontier().frontierCards(0, 0, h); }))
                    frontierWanted = full + s(10);
            if (devFolded)
                devWanted =
                    measure([this](int, int, bool) { return hud.infoCards().devStats(0, 0); }) + s(10);
        }
        const std::vector<UIRect>& blocks = records.blocks();
        const std::size_t firstBlock = blocks.size();
        sideColumn(rightTop, sideBottom, std::min(frontierWanted + devWanted, (sideBottom - rightTop) / 2));
        for (std::size_t i = firstBlock; i < blocks.size(); ++i)
            rightTop = std::max(rightTop, blocks[i].y + blocks[i].h + s(10));
    }
    if (frontierFolded && sideBottom - rightTop >= std::max(least, s(80))) {
        // Half the room when the developer card follows, so that it has the other half.
        const bool halve = devFolded && (sideBottom - rightTop) / 2 >= s(80);
        int frontierBottom = halve ? (rightTop + sideBottom) / 2 : sideBottom;
        if (halve && frontierWanted > 0 && devWanted > 0)
            frontierBottom =
                std::clamp(rightTop + (sideBottom - rightTop) * frontierWanted / (frontierWanted + devWanted),
                           rightTop + s(80), sideBottom - least - s(10));
        const int used = hud.frontier().frontierCards(w - m - s(250), rightTop, frontierBottom);
        rightTop += used > 0 ? used + s(10) : 0;
    }
    if (devFolded && sideBottom - rightTop >= least)
        hud.infoCards().devStats(w - m - s(250), rightTop, sideBottom);
    hud.bars().viewToggles(w - m - togglesWidth, m, items);
    hud.worldMarks().boxSelect();
    if (session.ui().panels().showMap && session.ui().panels().largeMap) hud.map().largeMap();
    if (session.ui().cards().outcomeBanner) outcomeBanner(*session.ui().cards().outcomeBanner);
    if (session.tools().pending().order().waiting()) pendingConfirmation();
    if (session.ui().cards().contextMenu)
        contextMenu(session.ui().cards().contextMenu->at, session.ui().cards().contextMenu->ref);
    hud.kit().tooltipLayer();
}

} // namespace om
