// A model icon as the canvas draws it: size × size pixels of coverage and straight colour, and its place
// in the shared atlas (made by UIIcons).
#pragma once

#include <cstdint>
#include <vector>

namespace om {

struct UIIcon {
    int size = 0;
    std::vector<std::uint8_t> alpha; // size × size coverage, row-major; 0 = empty, 255 = solid
    std::vector<std::uint32_t> rgb;  // size × size colours 0x00RRGGBB, straight (not premultiplied)
    int ax = 0, ay = 0;              // atlas place of the top-left texel
    std::int64_t epoch = -1;         // the atlas epoch it was packed in; -1 when not packed yet
};

} // namespace om
