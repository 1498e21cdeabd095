// HUDPart: what every part of the in-game interface starts from: the frame's kit under its own names (the
// canvas, the sizes and fonts, the records, the flow buttons' help and the widgets), and the frame's other
// parts through `hud`.
#pragma once

#include "OstrelGame/UI/HUD/HUDKit.hpp"
#include "OstrelGame/UI/HUD/HUDTexts.hpp"

#include <string>
#include <vector>

namespace om {

class HUD;

class HUDPart {
  protected:
    using Style = HUDKit::Style;
    using FlowItem = HUDKit::FlowItem;
    using ToggleItem = HUDKit::ToggleItem;
    using Attempt = HUDKit::Attempt;
    using Marks = HUDKit::Marks;

    HUDPart(HUD& hud, HUDKit& kit)
        : hud(hud), kit(kit), c(kit.c), session(kit.session()), w(kit.metrics().w), h(kit.metrics().h),
          u(kit.metrics().u), body(kit.metrics().body), bold(kit.metrics().bold), small(kit.metrics().small),
          smallBold(kit.metrics().smallBold), tiny(kit.metrics().tiny), tinyBold(kit.metrics().tinyBold),
          title(kit.metrics().title), titleSmall(kit.metrics().titleSmall), number(kit.metrics().number),
          bigTitle(kit.metrics().bigTitle), m(kit.metrics().m), pad(kit.metrics().pad),
          records(kit.records()), flowHelp(kit.flowHelp()) {}

    HUD& hud;
    HUDKit& kit;
    Canvas* const& c; // the kit's canvas, a dry run's while `measure` runs
    GameSession& session;
    const int &w, &h;
    const double& u;
    const UIFont &body, &bold, &small, &smallBold, &tiny, &tinyBold, &title, &titleSmall, &number, &bigTitle;
    const int &m, &pad;
    HUDFrameRecords& records;
    HUDFlowHelp& flowHelp;

    const Simulation& sim() const { return session.realm(); }
    int s(double x) const { return kit.s(x); }
    void panel(int x, int y, int pw, int ph, double radius) { kit.panel(x, y, pw, ph, radius); }
    UIRect button(std::string_view label, int x, int y, std::optional<int> width, std::optional<int> height,
                  const UIFont* font, Style style, bool enabled, std::optional<std::string_view> record,
                  std::optional<std::string_view> help, HUDAction action) {
        return kit.button(label, x, y, width, height, font, style, enabled, record, help, std::move(action));
    }
    void hit(UIRect rect, std::string_view label, std::optional<std::string_view> help, HUDAction action) {
        kit.hit(rect, label, help, std::move(action));
    }
    void note(std::string_view text) { kit.note(text); }
    static std::string_view join(std::initializer_list<std::string_view> pieces) {
        return HUDTexts::join(pieces);
    }
    int buttonWidth(std::string_view label, const UIFont* font = nullptr) const {
        return kit.buttonWidth(label, font);
    }
    std::vector<std::string> wrap(std::string_view text, int width, const UIFont& font) const {
        return kit.wrap(text, width, font);
    }
    std::span<const std::string> keptWrap(std::string_view text, int width, const UIFont& font) const {
        return kit.keptWrap(text, width, font);
    }
    int para(std::string_view text, int x, int y, int width, const UIFont* font, std::uint32_t rgb,
             bool draw) {
        return kit.para(text, x, y, width, font, rgb, draw);
    }
    int heading(std::string_view text, int x, int y, int width) { return kit.heading(text, x, y, width); }
    void meter(int x, int y, int width, double fraction, std::uint32_t rgb) {
        kit.meter(x, y, width, fraction, rgb);
    }
    int segmented(const std::vector<std::string>& options, std::optional<int> selected, int x, int y,
                  int width, std::string_view record, HUDChoice<int> action) {
        return kit.segmented(options, selected, x, y, width, record, std::move(action));
    }
    int toggle(std::string_view key, std::string_view label, bool on, int x, int y, int width,
               const UIFont* font, std::optional<std::string_view> help, HUDChoice<bool> action) {
        return kit.toggle(key, label, on, x, y, width, font, help, std::move(action));
    }
    int flow(const std::vector<FlowItem>& items, int x, int y, int width) {
        return kit.flow(items, x, y, width);
    }
    void clipped(int top, int bottom, FunctionRef<void()> body) { kit.clipped(top, bottom, body); }
    int scrollArea(const std::string& key, UIRect rect, int content) {
        return kit.scrollArea(key, rect, content);
    }
    int measure(FunctionRef<int(int, int, bool)> body) { return kit.measure(body); }
    void drawIcon(ToolIcon icon, int x, int y, int d, std::uint32_t rgb, float alpha) {
        drawToolIcon(*c, icon, x, y, d, rgb, alpha);
    }
    UIRect iconButton(ToolIcon icon, std::string_view label, std::optional<std::string_view> caption, int x,
                      int y, int width, int height, bool on, std::uint32_t onRGB,
                      std::optional<std::string_view> help, HUDAction action) {
        return kit.iconButton(icon, label, caption, x, y, width, height, on, onRGB, help, std::move(action));
    }
    int card(int x, int y, int width, std::optional<int> maxH, const std::string& key,
             std::optional<int> padding, FunctionRef<int(int, int, int)> content) {
        return kit.card(x, y, width, maxH, key, padding, content);
    }
    Marks marks() const { return kit.marks(); }
    void rollBack(const Marks& to) { kit.rollBack(to); }
    Attempt attempt(int level) { return kit.attempt(level); }
    void undo(const Attempt& made) { kit.undo(made); }
    int scrollingCard(int x, int y, int width, int ph, int full, const std::string& key, int p,
                      FunctionRef<int(int, int, int)> content, int* laidOut = nullptr) {
        return kit.scrollingCard(x, y, width, ph, full, key, p, content, laidOut);
    }
    void divider(int x, int y, int width) { kit.divider(x, y, width); }
    static std::uint32_t toneRGB(InspectorRow::Tone tone) { return HUDKit::toneRGB(tone); }
    template <class E>
    static const std::vector<std::string>& caseNames() {
        return HUDTexts::caseNames<E>();
    }
    static HUDAction cmd(PlayerCommand command) { return HUDKit::cmd(std::move(command)); }
    void picker(int x, int& y, int width, std::string_view label, std::string_view key,
                const std::vector<std::string>& options, std::optional<int> selected,
                std::optional<std::string_view> help, HUDChoice<int> action) {
        kit.picker(x, y, width, label, key, options, selected, help, std::move(action));
    }
    void line(int x, int& y, int width, std::string_view text, std::uint32_t rgb, int gap) {
        kit.line(x, y, width, text, rgb, gap);
    }
    void flowRow(int x, int& y, int width, const std::vector<FlowItem>& items, int gap) {
        kit.flowRow(x, y, width, items, gap);
    }
    void flowButton(int x, int& y, int width, std::string_view label, std::string_view key, Style style,
                    bool enabled, HUDAction action, int gap) {
        kit.flowButton(x, y, width, label, key, style, enabled, std::move(action), gap);
    }
};

} // namespace om
