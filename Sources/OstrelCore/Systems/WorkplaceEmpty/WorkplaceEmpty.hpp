// WorkplaceEmpty: whether a finished workplace has run out of what it lives on: a quarry without
// boulders in reach, or a mine whose surveyed ground holds no more of its deposit.
#pragma once

#include <string_view>

namespace om {

class Simulation;
struct Building;

namespace WorkplaceEmpty {

// The label of an empty workplace.
inline constexpr std::string_view badge = "Empty";

// A finished quarry with no boulder left, or a finished mine whose ground, surveyed in part at least,
// holds no more of its deposit; a site and every other workplace are never empty.
bool isEmpty(const Simulation& sim, const Building& building);
// A rock with stone left on open ground (not water or mountain) within the building's work radius.
bool boulderLeft(const Simulation& sim, const Building& building);

} // namespace WorkplaceEmpty
} // namespace om
