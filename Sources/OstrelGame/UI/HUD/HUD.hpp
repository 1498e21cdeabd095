// HUD: the per-frame immediate-mode builder of the in-game interface. One is made for every painted frame
// over that frame's canvas and the running session; every element of the frame is a method of it.
// Widgets draw at once and record what can be clicked; the painter hands the records to the session at
// the end of the frame. Main thread only.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/UI/HUD/HUDHelpTable.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/Icons/ToolIcon.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace om {

struct Building;
struct Worker;

class HUD {
  public:
    // The six looks of a text button; prominent and on look the same.
    enum class Style : std::uint8_t { plain, prominent, on, destructive, link, quiet };

    struct FlowItem {
        std::string label;
        Style style = Style::plain;
        bool enabled = true;
        HUDAction action;
        std::string key; // the key its click record goes under, named for what it does
    };

    struct ToggleItem {
        std::string_view label;
        bool on = false;
        HUDCallback action;
        std::string_view key; // the key its click record goes under
    };

    // Buildings of one type: finished, and sites or blueprints.
    struct BuildCount {
        std::int64_t built = 0;
        std::int64_t building = 0;
    };
    using BuildCounts = std::array<BuildCount, enumCount<BuildingType>>;

    // The fixed numbers the details card and the tower's offer print.
    static constexpr std::int64_t keepGarrison = 4, keepMeals = 8, keepBeer = 8;
    static constexpr std::int64_t towerArchers = 2, stoneTowerArchers = 4, stoneTowerLand = 6;

    HUD(GameSession& session, Canvas& canvas);

    Canvas* c; // the frame's canvas; `measure` swaps it for a dry run
    GameSession& session;
    int w, h; // canvas size in pixels
    double u; // layout unit: canvas pixels per design pixel
    UIFont body, bold, small, smallBold, tiny, tinyBold, title, titleSmall, number, bigTitle;
    int m;   // outer margin s(12)
    int pad; // inner padding s(10)
    std::vector<HUDButton> buttons;
    std::vector<UIRect> blocks;
    std::vector<HUDScroll> scrolls;
    std::vector<std::string> lines;
    std::vector<HUDBuildRow> buildRows;
    // Texts of earlier frames whose storage `note` fills again (none: it makes new ones).
    std::vector<std::string>* spareLines = nullptr;
    // Records of earlier frames whose storage `hit` fills again (none: it makes new ones).
    std::vector<HUDButton>* spareButtons = nullptr;
    // The help of flow buttons by label made at run time; once `controls` ran, the fixed help of the
    // inspector's actions answers the labels it lacks.
    HUDHelpTable flowHelp;
    bool actionHelp = false;

    const Simulation& sim() const { return session.realm(); }
    // A design length in canvas pixels: round(x × u), halves away from zero.
    int s(double x) const;

    // Widget kit.
    void panel(int x, int y, int pw, int ph, double radius);
    UIRect button(std::string_view label, int x, int y, std::optional<int> width, std::optional<int> height,
                  const UIFont* font, Style style, bool enabled, std::optional<std::string_view> record,
                  std::optional<std::string_view> help, HUDAction action);
    // Records a click target; its label and help go into records kept from earlier frames.
    void hit(UIRect rect, std::string_view label, std::optional<std::string_view> help, HUDAction action);
    // Adds a text the frame showed to `lines`.
    void note(std::string_view text);
    void note(const char* text) { note(std::string_view(text)); }
    void note(const std::string& text) { note(std::string_view(text)); }
    // The pieces written one after another into one of a few texts kept from frame to frame; the view
    // holds until eight more are joined.
    static std::string_view join(std::initializer_list<std::string_view> pieces);
    int buttonWidth(std::string_view label, const UIFont* font = nullptr) const;

    // Layout and text widgets.
    std::vector<std::string> wrap(std::string_view text, int width, const UIFont& font) const;
    // The same lines in texts kept from frame to frame; they hold until three more texts are wrapped.
    std::span<const std::string> keptWrap(std::string_view text, int width, const UIFont& font) const;
    int para(std::string_view text, int x, int y, int width, const UIFont* font, std::uint32_t rgb,
             bool draw);
    int heading(std::string_view text, int x, int y, int width);
    void meter(int x, int y, int width, double fraction, std::uint32_t rgb);
    // Each option is recorded under "`record`-index".
    int segmented(const std::vector<std::string>& options, std::optional<int> selected, int x, int y,
                  int width, std::string_view record, HUDChoice<int> action);
    int toggle(std::string_view key, std::string_view label, bool on, int x, int y, int width,
               const UIFont* font, std::optional<std::string_view> help, HUDChoice<bool> action);
    int flow(const std::vector<FlowItem>& items, int x, int y, int width);
    // The help a flow button with the label shows, if any.
    std::optional<std::string_view> flowHelpOf(std::string_view label) const;
    void clipped(int top, int bottom, FunctionRef<void()> body);
    int scrollArea(const std::string& key, UIRect rect, int content);
    int measure(FunctionRef<int(int, int, bool)> body);

    // Tooltips: the help of the record under the pointer once it has rested 0.6 s on it.
    void tooltipLayer();

    // Pictograms and pictogram buttons.
    void drawIcon(ToolIcon icon, int x, int y, int d, std::uint32_t rgb, float alpha);
    UIRect iconButton(ToolIcon icon, std::string_view label, std::optional<std::string_view> caption, int x,
                      int y, int width, int height, bool on, std::uint32_t onRGB,
                      std::optional<std::string_view> help, HUDAction action);

    // The frame and its elements.
    void paintAll();
    // The buildings' pictures at the sizes the quick bar, the build menu, its details card and the
    // inspector show them, rendered ahead on a worker once per layout unit (from the first frame at it).
    void prepareBuildingIcons() const;
    // The picture size of a building on the quick bar, smaller with a recommendation's line under it.
    int quickIconSize(bool recommended) const;
    void ring(Float2 p, int r, std::uint32_t rgb, int width);
    void boxSelect();
    int timeControlsWidth() const;
    void timeControls(int x, int y);
    void outcomeBanner(FrontierOutcome outcome);

    // Each type's finished and unfinished buildings, in one pass over the realm's buildings.
    BuildCounts buildCounts() const;
    // The count pill of a build card: "3", "1 building", "3 + 1 building".
    static std::string countPill(BuildCount count);
    // A fact row of the details card: its label and its text.
    struct Fact {
        std::string_view label;
        std::string value;
    };
    using Facts = std::vector<Fact>;
    // The details card's fact rows of a type, in their order, written over the rows of `into` (whose texts
    // keep their storage).
    static void detailFacts(BuildingType type, BuildCount count, Facts& into);

    int controls(EntityRef ref, int x, int y, int width);
    void trade(std::int64_t id, int x, int& y, int width);
    // The names of an enumeration's cases, made once, as a picker offers them.
    template <class E>
    static const std::vector<std::string>& caseNames() {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> all;
            for (const E e : allCases<E>())
                all.emplace_back(name(e));
            return all;
        }();
        return names;
    }
    // A stockpile button's label: the kind's plural with each word capitalised ("Swordsmen").
    static std::string stockpileLabel(Profession kind);
    // The kinds a barracks stockpiles after a click on a kind's button (none: the default kinds);
    // `sends` is false when the click would leave no kind.
    static std::optional<std::vector<Profession>> trainingAfterClick(const std::vector<Profession>& allowed,
                                                                     Profession kind, bool* sends);
    // "v Accepted goods · 43 of 45" (open) or "> …" (closed), written into `into`.
    static void acceptedHeading(const Building& building, bool open, std::string& into);

    // The card frame shared by the side column and the left column: dry-run sizing, an optional bound
    // beyond which the body scrolls under `key`, and an inner margin (`pad` when none).
    int card(int x, int y, int width, std::optional<int> maxH, const std::string& key,
             std::optional<int> padding, FunctionRef<int(int, int, int)> content);
    int moodPanel(int x, int y, int width);
    int prioritiesPanel(int x, int y, int width);
    int waitingRoadPanel(int x, int y, int width);
    int tradePanel(int x, int y, int width);
    // The controls reference's rows: keys and what they do.
    static const std::array<std::pair<std::string_view, std::string_view>, 29>& helpRows();
    int squadBar(int bottom);
    int frontierCards(int x, int y, int maxBottom);
    // The developer card from (x, y); with a bottom, it scrolls above it.
    int devStats(int x, int y, std::optional<int> maxBottom = std::nullopt);
    int minimap(int x, int y, bool large);
    int standingPanel(int bottom);
    // The interface colour of a realm by its colour index: the player's own realm (below 0) in red, a
    // neighbour in its seat colour when its record keeps one, else in its palette colour, packed as
    // 0xRRGGBB.
    static std::uint32_t realmRGB(std::int64_t realm, const Simulation* neighbour = nullptr);

  private:
    // How far the frame's records and draw list had come: a dry run or a card's second layout goes back
    // there.
    struct Marks {
        std::size_t buttons, blocks, scrolls, lines, buildRows;
        UIPaintList::Mark list;
    };
    Marks marks() const;
    void rollBack(const Marks& to);
    // What a layout made on a guess may change, to be put back when it is laid out again: the frame's
    // records, the cut label noted under the pointer and the session's scroll offsets (kept, in storage
    // that serves every frame, for the nesting level 0 or 1).
    struct Attempt {
        Marks marks;
        bool cutFound = false;
        std::uint64_t cutSerial = 0;
        int level = 0;
    };
    Attempt attempt(int level);
    void undo(const Attempt& made);
    // A card whose body overflows its height ph: the body scrolled within it under `key`, clipped, with
    // a thumb.
    // The body's height as laid out goes to `laidOut` when given.
    int scrollingCard(int x, int y, int width, int ph, int full, const std::string& key, int p,
                      FunctionRef<int(int, int, int)> content, int* laidOut = nullptr);
    void divider(int x, int y, int width);
    static std::uint32_t toneRGB(InspectorRow::Tone tone);
    void world2D();
    void overlays2D();
    void trail(const std::vector<Tile>& tiles, std::uint32_t rgb, int radius, int spacing, float alpha);
    int stockBar(int x, int y, int maxWidth);
    // The caption under the build bar for the tool in hand, written into `into`.
    void barCaption(int maxWidth, std::string& into) const;
    int timeControlsHeight() const;
    // The view switches of the top row, in a list kept from frame to frame.
    const std::vector<ToggleItem>& viewToggleItems();
    void viewToggles(int x, int y, const std::vector<ToggleItem>& items);
    int buildBar();
    void moreMenu(int x, int y);
    int toast(std::string_view text, int bottom);
    int hintPanel(std::string_view text, int bottom);
    // The card of the order waiting for the player's confirmation (a demolition, a war, the next chapter).
    void pendingConfirmation();
    // A card over the dimmed screen asking before an order: its title, what it does, "Cancel" and the
    // order's own button.
    void confirmCard(const std::string& title, const std::string& bodyText, std::string_view confirmLabel,
                     Style confirmStyle);
    void contextMenu(Float2 at, EntityRef ref);
    // The panels of the HUD panels subsystem, at their places in the frame.
    int buildPanel(int top, int height);
    // "2 planks, 1 stone": each count, a blank and the good in lower case, its singular for one.
    static std::string costList(std::span<const GoodAmount> cost);
    int buildDetails(BuildingType type, int x, int y, int width, BuildCount count);
    void buildOverview(int x, int y, int wd, int hgt);
    // The status dot colour and text of a building's row in the settlement overview.
    std::pair<std::uint32_t, std::string> overviewStatus(const Building& b) const;
    // The inspector card of an entity and one of its rows; the entity's actions below it.
    int inspector(EntityRef ref, int x, int y, int width);
    int inspectorRow(const InspectorRow& row, int x, int y, int width, bool compact);
    // Cards inside a building's actions; each advances y past what it drew.
    void barracks(std::int64_t id, int x, int& y, int width);
    void storage(std::int64_t id, const Building& building, int x, int& y, int width);
    // The civic chapter's card: in full, compact (the chronicle's) or as one row of its name and "Advance".
    int chapterCard(int x, int y, int width, bool compact, bool oneRow = false);
    // "12/20 planks · 3/15 stone": the hall's free stock against the next chapter's cost.
    static std::string needsSummary(const Simulation& sim);
    // The same from requirements already read, written into `into`.
    static void needsSummary(std::span<const MatchView::ChapterRequirement> reqs, std::string& into);
    // "Gift: 2 planks, 1 stone": a chronicle goal's reward, in a text made once per goal.
    static std::string_view giftText(const ChronicleGoal& goal);
    // A chronicle goal's counter: "3/5" (progress clamped), "done" or empty for a target of 1.
    static std::string goalCounter(std::int64_t progress, std::int64_t target);
    // Opens a collapsible section by its title, or closes it.
    static void toggleSection(GameSession& session, const std::string& title);
    int helpPanel(int x, int y, int width);
    int chronicleTracker(int x, int y, int maxBottom);
    void largeMap();
    // The side column; the selected entity's card leaves `leave` pixels free below it.
    void sideColumn(int top, int bottom, int leave = 0);
    // The side column's cards with the selected entity's card body taken as `inspectorBody` high; the
    // body height it then laid out (-1: none).
    int sideColumnCards(int top, int bottom, int width, int inspectorBody, int leave);

    static HUDAction cmd(PlayerCommand command) { return HUDAction(std::move(command)); }
    void picker(int x, int& y, int width, std::string_view label, std::string_view key,
                const std::vector<std::string>& options, std::optional<int> selected,
                std::optional<std::string_view> help, HUDChoice<int> action);
    void line(int x, int& y, int width, std::string_view text, std::uint32_t rgb, int gap);
    void flowRow(int x, int& y, int width, const std::vector<FlowItem>& items, int gap);
    // A row of one flow button, its item kept from frame to frame.
    void flowButton(int x, int& y, int width, std::string_view label, std::string_view key, Style style,
                    bool enabled, HUDAction action, int gap);
    int buildingControls(const Building& b, int x, int y, int width);
    int soldierControls(const Worker& worker, int x, int y, int width);
    int flagControls(std::int64_t id, int x, int y, int width);
    int roadControls(std::int64_t id, int x, int y, int width);
    void hallExtras(int x, int& y, int width);
    void outputChoices(const Building& b, const std::vector<Good>& allowed, int x, int& y, int width);
    void upgradeProgress(const Building& b, std::string text, PlayerCommand cancel, int x, int& y, int width);
    void hallUpgradeSection(const Building& b, int x, int& y, int width);
    void homeUpgradeSection(const Building& b, int x, int& y, int width);
    void workplaceUpgradeSection(const Building& b, int x, int& y, int width);
    void towerUpgradeSection(const Building& b, int x, int& y, int width);
    std::vector<std::int64_t> lodgeChosen(std::int64_t lodge) const;
    void postingHelp(const Building& b);
    void lodgeSection(const Building& b, int x, int& y, int width);
    void keepSection(const Building& b, int x, int& y, int width);
    void towerSection(const Building& b, int x, int& y, int width);
    int needsRow(int x, int y, int width);
    // One neighbour's frontier card (its newest `notes` news lines) and a soldiers-abroad line.
    int frontier(const FrontierState& state, std::int64_t realm, std::size_t notes, int x, int y, int width);
    int expeditionStats(std::span<const std::int64_t> ids, std::string_view prefix, int x, int y, int width);
    void buildGrid(const std::vector<BuildingType>& types, int gridX, int cy, int gridW, int bottom,
                   const std::array<std::int64_t, enumCount<Good>>& stock, const BuildCounts& counts);
    std::optional<Float2> figurePoint(Vec2 ground, float lift) const;
    float wallWalkHeight(const Simulation& realm, Tile at) const;
    void soldierBar(Float2 q, double fraction);
    void playerSoldiers();
    void neighbourSoldiers();
    void wallBars();
    void combatNumbers();
    void roadTraffic();
    void priorityMarks();
    void jammedFlags();
    void hallPath();
    void surveyMarks();
    void buildingLabels();
    void oneWayMarks();
};

} // namespace om
