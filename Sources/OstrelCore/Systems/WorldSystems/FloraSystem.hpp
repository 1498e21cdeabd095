// FloraSystem: plants growing, trees falling, stumps rotting and fish coming back.
#pragma once

#include <cstdint>

namespace om {

class Simulation;

namespace FloraSystem {

// Ticks for a tree to grow from nothing to full size.
inline constexpr std::int64_t growTicks = 3000;
// Ticks a stump lies before the tile is free.
inline constexpr std::int64_t stumpTicks = 1800;
// Ticks for a sown field to ripen.
inline constexpr std::int64_t fieldTicks = 2200;
// The period of the fish restock.
inline constexpr std::int64_t fishRestockTicks = 1000;

// Advances every falling tree by one tick; one whose time is up lies as a stump.
void updateFalling(Simulation& sim);
// Grows every plant by `ticks` ticks' worth (0 … 65535), rots stumps and restocks fish on the restock tick.
void grow(Simulation& sim, std::int64_t ticks);

} // namespace FloraSystem
} // namespace om
