// UIAtlas: the one texture the GPU interface pass samples. Glyphs of every packed font size and the model
// icons are copied into it once, on shelves 1024 texels wide that grow downwards to at most 4096 rows;
// when it is full it is emptied whole. Process-wide state, main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace om::UIAtlas {

inline constexpr int width = 1024;
inline constexpr int maxRows = 4096;

struct Place {
    int x = 0, y = 0;
    friend bool operator==(Place, Place) = default;
};

// Copies a width × height item (coverage, and colour 0xRRGGBB when given) onto the current shelf and
// returns the place of its top-left texel; none when it would end below row 4096. Widths outside
// 1...1023 and heights below 1 give the place (0, 0) without copying. The arrays hold at least
// width × height entries, row-major.
std::optional<Place> add(std::span<const std::uint8_t> alpha, std::span<const std::uint32_t> rgb,
                         int itemWidth, int itemHeight);
// Empties the atlas; bumps `version` and `epoch`.
void reset();

// The atlas as texels 0xAARRGGBB: rgb | alpha << 24, `width` × `height` entries.
std::vector<std::uint32_t> bgra();
// Writes the same texels into `into` (resized to fit), for callers that keep the buffer.
void bgra(std::vector<std::uint32_t>& into);

const std::vector<std::uint8_t>& pixels();
const std::vector<std::uint32_t>& rgb();
int height();
std::int64_t version();
std::int64_t epoch();

} // namespace om::UIAtlas
