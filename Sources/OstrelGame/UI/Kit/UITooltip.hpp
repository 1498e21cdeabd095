// UITooltip: the tooltip both painters show by the pointer once it has rested 0.6 s on one text: the
// help of a record, or the whole text of a label drawn cut short.
#pragma once

#include "OstrelGame/Session/InterfaceState.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace om::UITooltip {

// What shows for the cut text and the help under the pointer: the help when it holds the whole text
// (or nothing was cut), else the whole text with the help on the lines below; empty when neither.
// Valid until the next call.
std::string_view text(const UICutText& cut, const std::optional<std::string>& help);
// Waits on `text`: a text other than the one waited on starts the wait anew at `now` and an empty one ends
// it; true once the same text has waited 0.6 s.
bool rested(std::optional<InterfaceState::Tooltip>& waiting, std::string_view text, double now);
// The box at the pointer: the text's lines (at most s(320) wide) below right of it, kept s(4) inside the
// canvas, flipped above the pointer near the bottom.
void draw(Canvas& c, std::string_view text, Float2 pointer, const UIFont& font, double u);

} // namespace om::UITooltip
