// ForeignFootprint: what one realm puts in the others' foreign masks, worked out once per change of its
// road layout or walls and shared by every mask built from it.
#pragma once

#include <cstdint>
#include <vector>

namespace om {

struct WorldState;

class ForeignFootprint {
  public:
    // Per tile, bit 0 the realm's land and bit 1 its structure (a building or a built wall); empty when
    // the realm's tile grids disagree in size. Worked out again when the realm's topology or wall
    // version moved since the last time, which every change of land, buildings and walls does.
    const std::vector<std::uint8_t>& of(const WorldState& state);
    // Names the content of the bits: a new stamp whenever they came out different.
    std::int64_t stamp() const { return stamp_; }

  private:
    std::int64_t topology_ = 0;
    std::int64_t walls_ = 0;
    std::int64_t stamp_ = 0; // 0 until first worked out
    std::vector<std::uint8_t> bits_;
};

} // namespace om
