// HUD: the per-frame immediate-mode builder of the in-game interface. One is made for every painted frame
// over that frame's canvas and the running session; every element of the frame is a method of it.
// Widgets draw at once and record what can be clicked; the painter hands the records to the session at
// the end of the frame. Main thread only.
#pragma once

#include "OstrelCore/Introspection/InspectorModel.hpp"
#include "OstrelGame/UI/Canvas.hpp"
#include "OstrelGame/UI/HUDSession.hpp"
#include "OstrelGame/UI/ToolIcon.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class HUD {
  public:
    // The six looks of a text button; prominent and on look the same.
    enum class Style : std::uint8_t { plain, prominent, on, destructive, link, quiet };

    struct FlowItem {
        std::string label;
        Style style = Style::plain;
        bool enabled = true;
        std::function<void()> action;
    };

    struct ToggleItem {
        std::string label;
        bool on = false;
        std::function<void()> action;
    };

    HUD(HUDSession& session, Canvas& canvas);

    Canvas* c; // the frame's canvas; `measure` swaps it for a dry run
    HUDSession& session;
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
    std::map<std::string, std::string> flowHelp;

    const Simulation& sim() const { return *session.sim; }
    // A design length in canvas pixels: round(x × u), halves away from zero.
    int s(double x) const;

    // Widget kit.
    void panel(int x, int y, int pw, int ph, double radius);
    UIRect button(std::string_view label, int x, int y, std::optional<int> width, std::optional<int> height,
                  const UIFont* font, Style style, bool enabled, std::optional<std::string> record,
                  std::optional<std::string> help, std::function<void()> action);
    void hit(UIRect rect, std::string label, std::optional<std::string> help, std::function<void()> action);
    int buttonWidth(std::string_view label, const UIFont* font = nullptr) const;

    // Layout and text widgets.
    std::vector<std::string> wrap(std::string_view text, int width, const UIFont& font) const;
    int para(std::string_view text, int x, int y, int width, const UIFont* font, std::uint32_t rgb,
             bool draw);
    int heading(std::string_view text, int x, int y, int width);
    void divider(int x, int y, int width);
    void meter(int x, int y, int width, double fraction, std::uint32_t rgb);
    int segmented(const std::vector<std::string>& options, std::optional<int> selected, int x, int y,
                  int width, std::string_view record, std::function<void(int)> action);
    int toggle(std::string_view label, bool on, int x, int y, int width, const UIFont* font,
               std::optional<std::string> help, std::function<void(bool)> action);
    int flow(const std::vector<FlowItem>& items, int x, int y, int width);
    static std::uint32_t toneRGB(InspectorRow::Tone tone);
    void clipped(int top, int bottom, const std::function<void()>& body);
    int scrollArea(const std::string& key, UIRect rect, int content);
    int measure(const std::function<int(int, int, bool)>& body);

    // Tooltips: the help of the record under the pointer once it has rested 0.6 s on it.
    void tooltipLayer();

    // Pictograms and pictogram buttons.
    void drawIcon(ToolIcon icon, int x, int y, int d, std::uint32_t rgb, float alpha);
    UIRect iconButton(ToolIcon icon, std::string label, std::optional<std::string_view> caption, int x, int y,
                      int width, int height, bool on, std::uint32_t onRGB, std::optional<std::string> help,
                      std::function<void()> action);

    // The frame and its elements.
    void paintAll();
    void world2D();
    void overlays2D();
    void ring(Float2 p, int r, std::uint32_t rgb, int width);
    void trail(const std::vector<Tile>& tiles, std::uint32_t rgb, int radius, int spacing, float alpha);
    void boxSelect();
    int stockBar(int x, int y, int maxWidth);
    std::string barCaption(int maxWidth) const;
    int timeControlsWidth() const;
    int timeControlsHeight() const;
    void timeControls(int x, int y);
    std::vector<ToggleItem> viewToggleItems();
    void viewToggles(int x, int y, const std::vector<ToggleItem>& items);
    int buildBar();
    void moreMenu(int x, int y);
    int toast(std::string_view text, int bottom);
    int hintPanel(std::string_view text, int bottom);
    void outcomeBanner(FrontierOutcome outcome);
    void demolishConfirm();
    void contextMenu(Float2 at, EntityRef ref);

    // The panels of the HUD panels subsystem, at their places in the frame.
    int buildPanel(int top, int height);
    int squadBar(int bottom);
    int chronicleTracker(int x, int y, int maxBottom);
    int frontierCards(int x, int y, int maxBottom);
    int devStats(int x, int y);
    int minimap(int x, int y, bool large);
    void largeMap();
    int standingPanel(int bottom);
    void sideColumn(int top, int bottom);

  private:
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
