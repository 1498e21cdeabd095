// A test-only replayer of draw-list records onto a pixel buffer, reading glyph and icon texels from the
// shared atlas as the Direct3D 12 interface pass does. It stands in for that pass, which cannot run on
// Linux, so that the recording canvas can be checked against the CPU canvas pixel for pixel.
#pragma once

#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"

#include <algorithm>
#include <cstdint>
#include <span>

namespace om::testing {

inline void replay(const UIDrawList& list, std::span<std::uint32_t> px, int width, int height) {
    const auto& atlasAlpha = UIAtlas::pixels();
    const auto& atlasRGB = UIAtlas::rgb();
    for (std::size_t k = 0; k + 12 <= list.floats.size(); k += 12) {
        const float* f = list.floats.data() + k;
        const int x = static_cast<int>(f[0]), y = static_cast<int>(f[1]);
        const int w = static_cast<int>(f[2]), h = static_cast<int>(f[3]);
        const auto rgb = static_cast<std::uint32_t>(f[4] * 255.0f + 0.5f) << 16 |
                         static_cast<std::uint32_t>(f[5] * 255.0f + 0.5f) << 8 |
                         static_cast<std::uint32_t>(f[6] * 255.0f + 0.5f);
        const int kind = static_cast<int>(f[10]);
        auto at = [&](int i, int j) -> std::uint32_t& { return px[static_cast<std::size_t>(j) * width + i]; };
        if (kind == 0) {
            const auto e = static_cast<std::uint32_t>(f[7] * 256.0f);
            const int r = static_cast<int>(f[8]), s = static_cast<int>(f[9]);
            for (int j = std::max(y, 0); j < std::min(y + h, height); ++j)
                for (int i = std::max(x, 0); i < std::min(x + w, width); ++i) {
                    float c = Canvas::coverage(i, j, x, y, w, h, r);
                    if (s > 0)
                        c -= Canvas::coverage(i, j, x + s, y + s, w - 2 * s, h - 2 * s, std::max(r - s, 0));
                    if (c > 0)
                        at(i, j) = Canvas::blend(at(i, j), rgb,
                                                 static_cast<std::uint32_t>(c * static_cast<float>(e)));
                }
        } else if (kind == 1 || kind == 3) {
            const auto e = kind == 1 ? static_cast<std::uint32_t>(f[7] * 256.0f) : Canvas::a256(f[7]);
            const int ax = static_cast<int>(f[8]), ay = static_cast<int>(f[9]);
            for (int j = std::max(0, -y); j < std::min(h, height - y); ++j)
                for (int i = std::max(0, -x); i < std::min(w, width - x); ++i) {
                    const auto texel =
                        static_cast<std::size_t>(ay + j) * UIAtlas::width + static_cast<std::size_t>(ax + i);
                    const std::uint32_t a = atlasAlpha[texel];
                    if (kind == 1 && a == 0) continue;
                    const std::uint32_t v = a * e;
                    if (kind == 3 && v < 256) continue;
                    const std::uint32_t t = (v >> 8) + (v >> 15);
                    at(x + i, y + j) = Canvas::blend(at(x + i, y + j), kind == 1 ? rgb : atlasRGB[texel], t);
                }
        } else if (kind == 2) {
            for (int c = 0; c < w; ++c) {
                const float alpha = f[7] + (f[11] - f[7]) * static_cast<float>(c) / static_cast<float>(w);
                const std::uint32_t e = Canvas::a256(alpha);
                if (x + c < 0 || x + c >= width) continue;
                for (int j = std::max(y, 0); j < std::min(y + h, height); ++j)
                    at(x + c, j) = Canvas::blend(at(x + c, j), rgb, e);
            }
        }
    }
}

} // namespace om::testing
