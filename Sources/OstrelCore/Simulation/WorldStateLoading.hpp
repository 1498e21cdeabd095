// Reading a saved realm from outside: bounded parsing, decoding, and the checks that keep a damaged
// or hostile save from ever indexing outside its lists.
#pragma once

#include "OstrelCore/Core/Json/Json.hpp"
#include "OstrelCore/Simulation/WorldState.hpp"

#include <string_view>

namespace om::WorldStateLoading {

// Throws json::DecodeError naming the first problem: a per-tile list not sized to the map, a tile
// off the map, an id outside its store, an id that disagrees with its slot, or rival states nested
// inside a rival state. `isRival` is set for the states nested in a world realm.
void check(const WorldState& state, bool isRival = false);

// Parses, decodes and checks a saved realm (with its nested rivals).
WorldState decode(std::string_view text, const json::ParseLimits& limits = {});

} // namespace om::WorldStateLoading
