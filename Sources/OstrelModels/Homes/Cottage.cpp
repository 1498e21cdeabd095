// The cottage: a plastered, half-timbered house on a stone plinth under a pitched shingle roof, with a
// chimney, a hooded door, shuttered windows with flower boxes, a garden bed before the front and a
// washing line on the east side. Larger levels grow, get more windows, a dormer and (at level 2) a
// stone ground storey and a second chimney.
#include "OstrelModels/Homes/HomeModels.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace om::HomeModels {

namespace {

struct CottageSize {
    float hw, hd, h, rise;
    Float3 roof;
};

constexpr std::array<CottageSize, 3> cottageSizes = {{
    {0.27f, 0.22f, 0.27f, 0.26f, Pal::thatch},
    {0.31f, 0.25f, 0.31f, 0.28f, Pal::roofRed},
    {0.34f, 0.28f, 0.44f, 0.30f, Pal::roofSlate},
}};

constexpr std::array<Float3, 3> frontShutters = {Pal::roofRed, hex(0x55785E), Pal::blue};

} // namespace

ModelDef cottage(std::int64_t variant, std::int64_t level) {
    if (variant < 0) throw std::invalid_argument("a cottage's look is 0 or more");
    const std::int64_t lv = std::clamp<std::int64_t>(level, 0, 2);
    const CottageSize& s = cottageSizes[static_cast<std::size_t>(lv)];
    const float hw = s.hw, hd = s.hd, h = s.h;
    const Float3 shutters = frontShutters[static_cast<std::size_t>(variant % 3)];
    ModelDef def(static_cast<std::uint64_t>(820 + variant + 10 * lv), 24000);
    MeshBuilder& b = *def.builder;

    b.stonePlinth(hw + 0.02f, hd + 0.02f, 0.05f);
    const auto faceWidth = [&](Face f) { return f == Face::south || f == Face::north ? 2 * hw : 2 * hd; };
    if (lv >= 2) {
        b.walls(hw, hd, 0.2f, Pal::stoneWarm, 0.05f);
        b.walls(hw, hd, h - 0.2f, Pal::plaster, 0.25f);
        for (const Face f : allFaces)
            b.onFace(f, hw, hd, [&] {
                b.with(Mat4::translation({0, 0.25f, 0}),
                       [&] { b.timberFrame(faceWidth(f), h - 0.2f, 4, true); });
            });
    } else {
        b.walls(hw, hd, h, Pal::plaster, 0.05f);
        for (const Face f : allFaces) {
            if (lv == 0 && f != Face::south && f != Face::west) continue;
            b.onFace(f, hw, hd, [&] {
                b.with(Mat4::translation({0, 0.05f, 0}),
                       [&] { b.timberFrame(faceWidth(f), h, lv == 1 ? 4 : 3, lv == 1); });
            });
        }
    }

    b.onFace(Face::south, hw, hd, [&] {
        b.door(0.08f, 0.05f, 0.11f, 0.19f, Pal::blue, true, false, DoorBrace::none, Pal::timber);
        b.doorHood(0.08f, 0.255f, 0.16f, s.roof, 0.1f);
        b.window(-0.12f, 0.2f, 0.09f, 0.08f, true, shutters);
        b.flowerBox(-0.12f, 0.14f, 0.12f);
        if (lv >= 1) b.window(0.23f, 0.2f, 0.08f, 0.08f, true, shutters);
        if (lv == 2)
            for (const float x : {-0.2f, 0.04f, 0.24f}) {
                b.window(x, 0.38f, 0.08f, 0.08f, true, shutters);
                b.flowerBox(x, 0.325f, 0.11f);
            }
    });
    b.onFace(Face::east, hw, hd, [&] {
        b.window(0, 0.2f, 0.08f, 0.08f);
        if (lv == 2) b.window(0, 0.38f, 0.08f, 0.08f);
    });
    if (lv > 0) b.onFace(Face::west, hw, hd, [&] { b.window(0, lv == 1 ? 0.2f : 0.38f, 0.08f, 0.08f); });

    b.gableEnds(hw, hd, h + 0.05f, s.rise, Pal::plasterShade, lv >= 2);
    b.with(Mat4::translation({0, h + 0.05f, 0}), [&] {
        b.shingledGable(2 * hw, 2 * hd, s.rise, 0.08f, s.roof, static_cast<int>(4 + lv), 0.03f, 0.012f);
        if (lv >= 1) b.dormer(-0.1f, hd, 0.08f, s.rise, 0.13f, s.roof, Pal::plaster);
    });

    b.chimney({0.12f - hw, h + 0.17f, -0.04f}, 0.18f, 0.06f);
    if (lv >= 2) b.chimney({hw - 0.12f, h + 0.17f, -0.04f}, 0.18f, 0.06f);

    const float xg = variant == 1 ? 0.3f : -0.3f;
    b.material = Material::ground;
    b.withColor(Pal::soil, [&] { b.box({xg, 0.01f, hd + 0.14f}, {0.2f, 0.02f, 0.12f}, 0.005f); });
    b.material = Material::foliage;
    for (int i = 0; i < 4; ++i) {
        const float r = b.rand(0.9f, 1.1f);
        b.withColor(Pal::leaf3 * r, [&] {
            b.blob({xg - 0.08f + 0.05f * static_cast<float>(i), 0.035f, hd + 0.14f}, {0.02f, 0.018f, 0.02f},
                   0, 0.2f, false, 0.08f, 0);
        });
    }
    b.material = Material::standard;

    const float xl = std::min(0.44f, hw + 0.1f);
    b.withColor(Pal::woodDark, [&] {
        b.beam({xl, 0, 0.18f}, {xl, 0.22f, 0.18f}, 0.008f, 4);
        b.beam({xl, 0, -0.16f}, {xl, 0.22f, -0.16f}, 0.008f, 4);
    });
    b.withColor(Pal::cloth, [&] { b.beam({xl, 0.21f, 0.18f}, {xl, 0.21f, -0.16f}, 0.002f, 3); });
    b.material = Material::cloth;
    b.sway = 0.8f;
    const float d = variant == 2 ? 0.12f : 0.1f;
    const Float3 middle = variant == 1 ? Pal::blue : Pal::red;
    for (const auto& [z, c] : {std::pair{0.1f, Pal::cloth}, {-0.02f, middle}, {-0.1f, Pal::cloth}})
        b.withColor(c, [&] { b.box({xl, 0.17f, z}, {0.006f, d, 0.09f}, 0.001f); });

    def.points = {{PointName::smoke, {0.12f - hw, h + 0.41f, -0.04f}},
                  {PointName::light, {-0.12f, 0.2f, hd + 0.04f}}};
    return def;
}

} // namespace om::HomeModels
