// The named palette of model colours and hex, the rule behind every 0xRRGGBB colour of the models.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>

namespace om {

// (R, G, B) / 255 of the low 24 bits of v, each channel divided in float; bits 24 to 31 are ignored.
constexpr Float3 hex(std::uint32_t v) {
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f};
}

// (r, g, b) / 255 of three 8-bit channels, each divided in float: the same colour as hex.
constexpr Float3 rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
}

namespace Pal {
inline constexpr Float3 plaster = hex(0xEFE2C6);
inline constexpr Float3 plasterShade = hex(0xE2D2B0);
inline constexpr Float3 timber = hex(0x5E3E2A);
inline constexpr Float3 wood = hex(0xA0714A);
inline constexpr Float3 woodLight = hex(0xC9A06A);
inline constexpr Float3 woodDark = hex(0x6F4A33);
inline constexpr Float3 bark = hex(0x6A4A34);
inline constexpr Float3 stone = hex(0xA8A196);
inline constexpr Float3 stoneDark = hex(0x857E73);
inline constexpr Float3 stoneWarm = hex(0xB5A88F);
inline constexpr Float3 roofRed = hex(0xB4523A);
inline constexpr Float3 roofSlate = hex(0x5E6F86);
inline constexpr Float3 thatch = hex(0xD3A95E);
inline constexpr Float3 moss = hex(0x7A9446);
inline constexpr Float3 glass = hex(0x2F3C52);
inline constexpr Float3 glassLit = hex(0xFFC66B);
inline constexpr Float3 brick = hex(0xB8653F);
inline constexpr Float3 iron = hex(0x3F3B3A);
inline constexpr Float3 cloth = hex(0xE9DDC2);
inline constexpr Float3 red = hex(0xC0503C);
inline constexpr Float3 blue = hex(0x4E6C9A);
inline constexpr Float3 gold = hex(0xE3B64D);
inline constexpr Float3 leaf1 = hex(0x557F3A);
inline constexpr Float3 leaf2 = hex(0x6F9B45);
inline constexpr Float3 leaf3 = hex(0x92B956);
inline constexpr Float3 pine1 = hex(0x2F5A42);
inline constexpr Float3 pine2 = hex(0x3F7453);
inline constexpr Float3 soil = hex(0x8A6A48);
inline constexpr Float3 wheat = hex(0xE2B952);
inline constexpr Float3 skin = hex(0xF0C8A0);
} // namespace Pal

} // namespace om
