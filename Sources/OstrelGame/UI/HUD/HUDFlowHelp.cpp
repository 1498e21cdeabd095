#include "OstrelGame/UI/HUD/HUDFlowHelp.hpp"

#include <functional>
#include <map>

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

void HUDFlowHelp::forActions() {
    written.clear();
    actions = true;
}

std::optional<std::string_view> HUDFlowHelp::of(std::string_view label) const {
    if (const std::string* found = written.find(label)) return *found;
    if (actions)
        if (const auto found = fixedHelp().find(label); found != fixedHelp().end()) return found->second;
    return std::nullopt;
}

} // namespace om
