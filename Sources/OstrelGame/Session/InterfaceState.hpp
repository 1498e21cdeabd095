// InterfaceState: what the in-game interface shows and remembers between frames: the open panels, the
// build panel's tab and the trade card's choices, open sections and scroll offsets, the toast and the
// hint, the reports the session refreshes for the cards, and the hit records the last painted frame left.
// The HUD reads and writes it while painting; the session fills the reports and clears it on a new world.
// None of it reaches the match. Main thread only.
#pragma once

#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"
#include "OstrelGame/Session/BuildRecommendations.hpp"
#include "OstrelGame/Session/HUDRecords.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace om {

// The sections of the cards that open and close on a click: a building's or carrier's inventory, an
// item's history, the debug rows, the trade post's roads and a store's accepted goods.
enum class CardSection : std::uint8_t { inventory, history, debug, tradeRoads, acceptedGoods };

class InterfaceState {
  public:
    // The open tab of the build panel: a category, every type, or the settlement overview.
    struct BuildTab {
        enum class Kind : std::uint8_t { category, all, overview };
        Kind kind = Kind::category;
        BuildCategory category = BuildCategory::woodStone;

        static BuildTab of(BuildCategory c) { return {Kind::category, c}; }
        static BuildTab allTypes() { return {Kind::all, BuildCategory::basics}; }
        static BuildTab overviewTab() { return {Kind::overview, BuildCategory::basics}; }
        friend bool operator==(const BuildTab& a, const BuildTab& b) {
            return a.kind == b.kind && (a.kind != Kind::category || a.category == b.category);
        }
    };
    struct ContextMenu {
        Float2 at;
        EntityRef ref;
    };
    struct Tooltip {
        std::string text;
        double since = 0;
    };
    struct MinimapHit {
        float cx = 0, cy = 0, r = 0;
        InlineFunction<Vec2(Float2), 80> toTile; // holds the disc's view without the heap
    };

    // What is open and shown: the panels and views, the player's display preferences, and what the
    // interface's buttons asked of the shell.
    struct Panels {
        bool showMood = false;
        bool showMap = true;
        bool largeMap = false;
        bool localMap = true;
        bool showChronicle = true;
        bool showFrontier = true;
        bool showPriorities = false;
        bool showTrade = false;
        bool logisticsView = false;
        bool devOverlay = false;
        bool buildingLabels = false;
        bool showStanding = false;
        bool showBuildPanel = false;
        bool showHelp = false;
        bool moreMenuOpen = false;
        bool showHints = true;
        bool showKeyTips = true;
        bool seenRotateTip = false;
        // Asked of the shell by the interface's buttons.
        bool settingsRequested = false;
        bool quitRequested = false;
    };
    // The cards' choices: the build panel's tab and focus, the trade card's partner, goods and preview,
    // open sections and scroll offsets, the context menu and the outcome banner.
    struct Cards {
        BuildRecommendations buildRecommendations;
        BuildTab buildTab;
        std::optional<BuildingType> buildFocus;
        std::optional<BuildingType> buildHover;
        std::int64_t tradePartner = 0;
        Good tradeGive = Good::plank;
        std::optional<Good> tradeTake;
        std::vector<Tile> tradePreview;
        std::optional<std::int64_t> tradePreviewPost;
        std::set<CardSection> openSections;
        std::map<std::string, int> scroll;
        std::optional<ContextMenu> contextMenu;
        std::optional<FrontierOutcome> outcomeBanner;
        std::string outcomeRival;

        bool isOpen(CardSection section) const { return openSections.contains(section); }
        // Opens the section, or closes it when open.
        void toggle(CardSection section) {
            if (!openSections.erase(section)) openSections.insert(section);
        }
        // The trade road shown on the map: its tiles, and the trade post whose selection keeps it shown
        // (none: it stays until cleared).
        void showTradeRoad(std::vector<Tile> path, std::optional<std::int64_t> post) {
            tradePreview = std::move(path);
            tradePreviewPost = post;
        }
        // The road's tiles go; the post it was shown for is kept.
        void clearTradeRoad() { tradePreview.clear(); }
        // The road and its post both go.
        void forgetTradeRoad() {
            tradePreview.clear();
            tradePreviewPost.reset();
        }
    };
    // The status line's toast, the hint and the tooltip.
    struct Toast {
        std::optional<std::string> message;
        double messageUntil = 0;
        std::optional<std::string> hint;
        std::optional<Tooltip> tooltip;
        UICutText cutText; // the whole text of the cut label under the pointer in the last HUD frame
    };
    // The reports the session refreshes for the cards.
    struct Reports {
        double fps = 0;
        double tickMs = 0;
        std::vector<double> frameTimes;
        double uiClock = 0;
        MatchView::StandingBoard standingBoard;
        std::vector<StuckShipment> waitingRoad;
        std::vector<Tile> jammedFlags;
        std::optional<HallGap> hallGap;
    };
    // The quick-build bar as last laid out: its place and size, its quick list and the suggestions it
    // showed. While the pointer rests on the bar these are kept, so that no button moves under it:
    // suggestions coming and going and recent buildings moving to the front wait until the pointer leaves
    // the bar.
    struct QuickBar {
        bool shown = false;
        UIRect rect;
        bool captioned = false;
        bool roadOptions = false; // the road tool's "One-way"/"Two-way" button after "Road"
        std::vector<BuildingType> types;
        std::vector<BuildRecommendation> suggestions;
    };
    // The last painted frame's hit records.
    struct Hits {
        std::vector<HUDBuildRow> buildRows;
        std::vector<UIRect> hudBlocks;
        std::vector<HUDButton> hudButtons;
        std::vector<HUDScroll> hudScrolls;
        std::optional<MinimapHit> minimapHit;
    };

    Panels& panels() { return panels_; }
    const Panels& panels() const { return panels_; }
    Cards& cards() { return cards_; }
    const Cards& cards() const { return cards_; }
    Toast& toast() { return toast_; }
    const Toast& toast() const { return toast_; }
    Reports& reports() { return reports_; }
    const Reports& reports() const { return reports_; }
    QuickBar& quickBar() { return quickBar_; }
    const QuickBar& quickBar() const { return quickBar_; }
    Hits& hits() { return hits_; }
    const Hits& hits() const { return hits_; }

  private:
    Panels panels_;
    Cards cards_;
    Toast toast_;
    Reports reports_;
    QuickBar quickBar_;
    Hits hits_;
};

} // namespace om
