// The rows the inspector's actions are made of: a titled picker, a line of text, a row of flow buttons, one
// flow button kept from frame to frame, and the help those buttons show (made at run time, or the fixed
// help of the actions).
#include "OstrelGame/UI/HUD/HUDKit.hpp"

#include <functional>
#include <map>
#include <string>

namespace om {

namespace {

const std::map<std::string, std::string, std::less<>>& fixedHelp() {
    static const std::string oneWay =
        "One-way roads carry goods in one direction only \u2014 a fifth faster, with "
        "an extra carrier. Build loops! (O)";
    static const std::map<std::string, std::string, std::less<>> table = {
        {"Show path inside",
         "Mark one way a wolf could walk in to the hall, or confirm that the walls seal it"},
        {"Pause construction",
         "No more materials are sent for and the builder walks home. Deliveries already "
         "on the way still arrive."},
        {"Cancel construction", "Materials already built in are spent. Unbuilt ones are set down at the flag "
                                "and carried back; the builder walks home."},
        {"Resume work", "Lets the building hire again; a free settler with the right tools walks over."},
        {"Stop work", "The staff walk home and nobody is hired until you resume. Goods inside stay; no new "
                      "inputs are sent for."},
        {"Cancel upgrade",
         "The builder walks home. Materials already built in are spent; the rest are set down "
         "at the flag and carried back to the stores."},
        // The text ended with a sentence about another platform's right click; that sentence is dropped.
        {"Move...", "Then click (or tap) where to go \u2014 a raised wall tile garrisons it."},
        {"Man the walls", "Each soldier climbs onto the nearest free stretch of raised wall (\u21E7T)"},
        {"Dismiss", "The soldier hangs up the kit and goes back to the Ostrel Hall as a settler"},
        {"Make one-way", oneWay},
        {"Reverse", oneWay},
        {"Make two-way", oneWay},
    };
    return table;
}

} // namespace

std::optional<std::string_view> HUDKit::flowHelpOf(std::string_view label) const {
    if (const std::string* found = flowHelp.find(label)) return *found;
    if (actionHelp)
        if (const auto found = fixedHelp().find(label); found != fixedHelp().end()) return found->second;
    return std::nullopt;
}

void HUDKit::picker(int x, int& y, int width, std::string_view label, std::string_view key,
                    const std::vector<std::string>& options, std::optional<int> selected,
                    std::optional<std::string_view> help, HUDChoice<int> action) {
    c->text(label, x, y, small, 0x6B5745, 1);
    if (help) hit({x, y, small.width(label), small.lineHeight}, join({key, "-help"}), help, [] {});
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
