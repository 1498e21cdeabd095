// HUDKit: the frame's canvas, sizes, records and flow-button help, and the widgets every part of the in-game
// interface draws with: panels, buttons, texts, meters, switches, pickers, scroll areas, dry runs, pictogram
// buttons and the card frame. One is made for every painted frame; the painter hands its records to the
// session at the end of the frame. Main thread only.
#pragma once

#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/UI/HUD/HUDFlowHelp.hpp"
#include "OstrelGame/UI/HUD/HUDFrameRecords.hpp"
#include "OstrelGame/UI/HUD/HUDMetrics.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/Icons/ToolIcon.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class HUDPart;

class HUDKit : private HUDMetrics {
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

    HUDKit(GameSession& session, Canvas& canvas);

    // The canvas the widgets draw on (a dry run's while `measure` runs).
    Canvas& canvas() const { return *c; }
    GameSession& session() const { return session_; }
    // The frame's size, layout unit, margins and fonts.
    const HUDMetrics& metrics() const { return *this; }
    // What the frame recorded so far: click targets, blocks, scroll areas, build rows and texts.
    HUDFrameRecords& records() { return records_; }
    // The help of the frame's flow buttons by label.
    HUDFlowHelp& flowHelp() { return flowHelp_; }
    // A design length in canvas pixels: round(x × u), halves away from zero.
    int s(double x) const;

    // Widget kit.
    void panel(int x, int y, int pw, int ph, double radius);
    UIRect button(std::string_view label, int x, int y, std::optional<int> width, std::optional<int> height,
                  const UIFont* font, Style style, bool enabled, std::optional<std::string_view> record,
                  std::optional<std::string_view> help, HUDAction action);
    // Records a click target unless the clip band cuts it.
    void hit(UIRect rect, std::string_view label, std::optional<std::string_view> help, HUDAction action);
    // Records a text the frame showed.
    void note(std::string_view text) { records_.line(text); }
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
    void clipped(int top, int bottom, FunctionRef<void()> body);
    int scrollArea(const std::string& key, UIRect rect, int content);
    int measure(FunctionRef<int(int, int, bool)> body);

    // Tooltips: the help of the record under the pointer once it has rested 0.6 s on it.
    void tooltipLayer();

    // A pictogram button, with a caption below the pictogram when given.
    UIRect iconButton(ToolIcon icon, std::string_view label, std::optional<std::string_view> caption, int x,
                      int y, int width, int height, bool on, std::uint32_t onRGB,
                      std::optional<std::string_view> help, HUDAction action);

    // The card frame shared by the side column and the left column: dry-run sizing, an optional bound
    // beyond which the body scrolls under `key`, and an inner margin (`pad` when none).
    int card(int x, int y, int width, std::optional<int> maxH, const std::string& key,
             std::optional<int> padding, FunctionRef<int(int, int, int)> content);

  private:
    // The parts draw with the kit's inner pieces as well.
    friend class HUDPart;

    // How far the frame's records and draw list had come: a dry run or a card's second layout goes back
    // there.
    struct Marks {
        HUDFrameRecords::Mark records;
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

    static HUDAction cmd(PlayerCommand command) { return HUDAction(std::move(command)); }
    void picker(int x, int& y, int width, std::string_view label, std::string_view key,
                const std::vector<std::string>& options, std::optional<int> selected,
                std::optional<std::string_view> help, HUDChoice<int> action);
    void line(int x, int& y, int width, std::string_view text, std::uint32_t rgb, int gap);
    void flowRow(int x, int& y, int width, const std::vector<FlowItem>& items, int gap);
    // A row of one flow button, its item kept from frame to frame.
    void flowButton(int x, int& y, int width, std::string_view label, std::string_view key, Style style,
                    bool enabled, HUDAction action, int gap);

    Canvas* c; // the frame's canvas; `measure` swaps it for a dry run
    GameSession& session_;
    HUDFrameRecords records_;
    HUDFlowHelp flowHelp_;
};

} // namespace om
