// Logistics: the transport constants of the road network: flag capacity, pile height and the
// longest segments a road may be laid or raised to a high road with.
#pragma once

#include <cstdint>

namespace om::Logistics {

// Goods a flag holds before it counts as full.
inline constexpr std::int64_t nodeCapacity = 8;
// Goods per pile drawn at a flag.
inline constexpr std::int64_t flagPileHeight = 5;
// The longest segment, in steps (tiles − 1), that laying a road makes.
inline constexpr std::int64_t maxSegmentLength = 6;
// The longest segment, in steps, that may be raised to a high road.
inline constexpr std::int64_t maxHighRoadLength = 12;

} // namespace om::Logistics
