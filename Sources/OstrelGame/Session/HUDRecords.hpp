// The hit records a painted HUD frame leaves in the game session: click records, blocking rectangles,
// scroll areas and build-panel rows, in painting order (a later record lies on top of an earlier one).
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <functional>
#include <optional>
#include <string>

namespace om {

// A screen rectangle in canvas pixels, origin at the top left.
struct UIRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

// A click record of a painted frame: its rectangle, its identity, what a click does and its tooltip.
struct HUDButton {
    UIRect rect;
    std::string label;
    std::function<void()> action;
    std::optional<std::string> help;
};

struct HUDScroll {
    UIRect rect;
    std::string key;
};

// The whole text of a label drawn cut short under the pointer. The painter's owner keeps one from frame to
// frame and sets `pointer` before painting; each text drawn cut with "..." under it writes its whole text
// here and a card painted over that place later clears it, so a tooltip can show the text.
struct UICutText {
    std::optional<Float2> pointer;
    bool found = false;
    std::string text;

    void begin(std::optional<Float2> at) {
        pointer = at;
        found = false;
    }
};

struct HUDBuildRow {
    UIRect rect;
    BuildingType type;
};

} // namespace om
