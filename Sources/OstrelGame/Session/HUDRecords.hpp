// The hit records a painted HUD frame leaves in the game session: click records, blocking rectangles,
// scroll areas and build-panel rows, in painting order (a later record lies on top of an earlier one).
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelGame/Session/InlineFunction.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace om {

// A screen rectangle in canvas pixels, origin at the top left.
struct UIRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

// Left and top edges belong to the rectangle, right and bottom edges do not.
inline bool inside(Float2 p, UIRect r) {
    return static_cast<float>(r.x) <= p.x && static_cast<float>(r.y) <= p.y &&
           p.x < static_cast<float>(r.x + r.w) && p.y < static_cast<float>(r.y + r.h);
}

// What a click on a widget does: a player's order, kept as it is and handed to the session on the click
// (so a frame builds no closure around it), or else a piece of interface code.
// Interface code run on a click, kept inside the record when small (a few pointers and ids).
using HUDCallback = InlineFunction<void(), 96>;
// Interface code handed a widget's new choice (a segment's index, a switch's new state).
template <class Choice>
using HUDChoice = InlineFunction<void(Choice), 48>;

struct HUDAction {
    HUDCallback run;
    std::optional<PlayerCommand> order{};

    HUDAction() = default;
    HUDAction(std::nullptr_t) {}
    explicit HUDAction(PlayerCommand command) : order(std::move(command)) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, HUDAction> && std::is_invocable_v<F&>) HUDAction(F&& f)
        : run(std::forward<F>(f)) {}
};

// A click record of a painted frame: its rectangle, its record text (the key the caller gives where the
// caption alone would not name the button, such as "build-card-woodcutter", else its caption), what a
// click does (interface code in `action`, or the player's order `order` the session sends), its tooltip
// and whether it is a card of the build menu (whose clicks count towards a double click).
struct HUDButton {
    UIRect rect;
    std::string label;
    HUDCallback action;
    std::optional<std::string> help;
    bool buildCard = false;
    std::optional<PlayerCommand> order{};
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
    std::uint64_t serial = 0; // counts the labels found, so a card slipped under its body keeps theirs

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
