// UIDrawList: the interface as the Direct3D 12 interface pass draws it, one 12-float record per quad:
// rect (x, y, w, h in canvas pixels), color (r, g, b, a) and extra (x, y, kind, w).
//   kind 0 rounded rectangle: extra.x corner radius, extra.y stroke (0 = filled); a = a256(alpha) / 256
//   kind 1 glyph: extra.x, extra.y the atlas texel of the box's top-left; a = a256(alpha) / 256
//   kind 2 horizontal alpha gradient: a the alpha at the left edge, extra.w at the right edge
//   kind 3 model icon: the atlas texel's own colour, its alpha times a; colour (1, 1, 1)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace om {

struct UIDrawList {
    static constexpr std::size_t recordFloats = 12;

    std::vector<float> floats;

    std::size_t count() const { return floats.size() / recordFloats; }

    void rect(int x, int y, int w, int h, std::uint32_t rgb, float alpha, int radius, int stroke);
    void glyph(int x, int y, int w, int h, int atlasX, int atlasY, std::uint32_t rgb, float alpha);
    void gradient(int x, int y, int w, int h, std::uint32_t rgb, float from, float to);
    void image(int x, int y, int w, int h, int atlasX, int atlasY, float alpha);

  private:
    void quad(int x, int y, int w, int h, std::uint32_t rgb, float alpha, float e0, float e1, float kind,
              float e3);
};

} // namespace om
