// The rows the inspector's actions are made of: a titled picker, a line of text, a row of flow buttons and
// one flow button kept from frame to frame.
#include "OstrelGame/UI/HUD/HUDKit.hpp"
#include "OstrelGame/UI/HUD/HUDTexts.hpp"

#include <string>

namespace om {

void HUDKit::picker(int x, int& y, int width, std::string_view label, std::string_view key,
                    const std::vector<std::string>& options, std::optional<int> selected,
                    std::optional<std::string_view> help, HUDChoice<int> action) {
    c->text(label, x, y, small, 0x6B5745, 1);
    if (help) hit({x, y, small.width(label), small.lineHeight}, HUDTexts::join({key, "-help"}), help, [] {});
    y += small.lineHeight + s(2);
    note(label);
    y += segmented(options, selected, x, y, width, key, std::move(action)) + s(6);
}

void HUDKit::line(int x, int& y, int width, std::string_view text, std::uint32_t rgb, int gap) {
    y += para(text, x, y, width, &tiny, rgb, true) + s(gap);
}

void HUDKit::flowRow(int x, int& y, int width, const std::vector<FlowItem>& items, int gap) {
    y += flow(items, x, y, width) + s(gap);
}

void HUDKit::flowButton(int x, int& y, int width, std::string_view label, std::string_view key, Style style,
                        bool enabled, HUDAction action, int gap) {
    static std::vector<FlowItem> one(1);
    FlowItem& item = one.front();
    item.label.assign(label);
    item.key.assign(key);
    item.style = style;
    item.enabled = enabled;
    item.action = std::move(action);
    flowRow(x, y, width, one, gap);
    item.action = {};
}
} // namespace om
