// Reading a saved realm from outside: bounded parsing, decoding, and the checks that keep a damaged
// or hostile save from ever indexing outside its lists.
#pragma once

#include "OstrelCore/Core/Json/Json.hpp"
#include "OstrelCore/Simulation/WorldState.hpp"

#include <string_view>

namespace om::WorldStateLoading {

// The most rival realms a match holds.
inline constexpr std::size_t maxRivals = 5;

// Throws json::DecodeError naming the first problem: a per-tile list not sized to the map, a tile
// off the map, an id outside its store, an id that disagrees with its slot, rival states nested
// inside a rival state or more than `maxRivals` of them, a tick, count or level outside its plausible
// range, or a position far off the map. `isRival` is set for the states nested in a world realm.
void check(const WorldState& state, bool isRival = false);

// Saves from before survey ticks were kept, or with a list of the wrong size, count every tile as
// surveyed at the save's tick (clamped to the 32-bit range).
void stampSurveyTicks(WorldState& state);

// Parses, decodes and checks a saved realm (with its nested rivals).
WorldState decode(std::string_view text, const json::ParseLimits& limits = {});

} // namespace om::WorldStateLoading
