// MatchView: the inspector as the presentation reads it: the card of any thing of a realm (items, flags,
// buildings, workers, roads) with its rows, a thing's label, the building status the player is shown, and
// the words for durations and lists of goods. Every query reads the match; none changes it, and routes
// are asked of the reader's own RouteReader.
#pragma once

#include "OstrelCore/Introspection/Inspector.hpp"

namespace om::MatchView {

// The card of a thing (none when it no longer exists); the form with `into` fills a card kept from frame
// to frame and says whether the thing exists.
using Inspector::inspect;
// The short name of a thing, always carrying its id, with a fallback when the thing is gone.
using Inspector::appendLabel;
using Inspector::label;
// The status a building shows the player.
using Inspector::effectiveStatus;
// "12 s" below a minute, else "3 min 5 s": a span of ticks as the player reads it.
using Inspector::duration;
// "2 planks, 1 stone": goods and their counts, the singular for one when asked.
using Inspector::appendGoodsList;
using Inspector::goodsList;

} // namespace om::MatchView
