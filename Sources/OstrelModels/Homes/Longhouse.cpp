// The longhouse: a long, half-timbered house on a stone plinth with two arched doors in its front, rows
// of shuttered windows with flower boxes, a long shingle roof with dormers, two or three chimneys and a
// few yard props. Level 2 adds a storey of upper windows and a gabled bay in the middle of the front.
#include "OstrelModels/Homes/HomeModels.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace om::HomeModels {

namespace {

struct LonghouseLevel {
    float hw, hd, h, g, rise, overhang;
    int rows;
    Float3 roof;
    std::vector<float> windows, upperWindows, dormers, chimneys;
    float chimneyH;
    int posts, endPosts;
};

const std::array<LonghouseLevel, 3>& longhouseLevels() {
    static const std::array<LonghouseLevel, 3> levels = {{
        {0.68f,
         0.4f,
         0.36f,
         0.36f,
         0.34f,
         0.09f,
         6,
         Pal::roofRed,
         {-0.56f, -0.12f, 0.12f, 0.56f},
         {},
         {0},
         {-0.36f, 0.36f},
         0.22f,
         7,
         3},
        {0.74f,
         0.46f,
         0.4f,
         0.4f,
         0.4f,
         0.1f,
         7,
         Pal::roofRed * 0.88f,
         {-0.6f, -0.14f, 0.14f, 0.6f},
         {},
         {-0.42f, 0, 0.42f},
         {-0.5f, 0, 0.5f},
         0.24f,
         8,
         3},
        {0.78f,
         0.5f,
         0.54f,
         0.25f,
         0.44f,
         0.1f,
         8,
         Pal::roofSlate,
         {-0.62f, 0.62f},
         {-0.62f, -0.36f, 0.36f, 0.62f},
         {-0.5f, 0.5f},
         {-0.56f, 0, 0.56f},
         0.26f,
         9,
         4},
    }};
    return levels;
}

constexpr Float3 doorGreen = hex(0x55785E);

} // namespace

ModelDef longhouse(std::int64_t level) {
    const std::int64_t lv = std::clamp<std::int64_t>(level, 0, 2);
    const LonghouseLevel& L = longhouseLevels()[static_cast<std::size_t>(lv)];
    const float hw = L.hw, hd = L.hd, h = L.h, g = L.g, ey = h + 0.07f;
    const float lvf = static_cast<float>(lv);
    ModelDef def(static_cast<std::uint64_t>(821 + 10 * lv), 60000);
    MeshBuilder& b = *def.builder;

    b.stonePlinth(hw + 0.02f, hd + 0.02f, 0.07f);
    if (lv == 1) {
        b.walls(hw, hd, 0.1f, Pal::stoneWarm, 0.07f);
        b.walls(hw, hd, h - 0.1f, Pal::brick, 0.17f);
    } else if (lv >= 2) {
        b.walls(hw, hd, g, Pal::stoneWarm, 0.07f);
        b.walls(hw, hd, h - g, Pal::plaster, 0.07f + g);
    } else {
        b.walls(hw, hd, h, Pal::brick, 0.07f);
    }

    const float y0 = lv >= 2 ? g + 0.07f : 0.07f;
    const float t = lv >= 2 ? h - g : h;
    for (const Face f : allFaces) {
        const bool side = f == Face::south || f == Face::north;
        b.onFace(f, hw, hd, [&] {
            b.with(Mat4::translation({0, y0, 0}),
                   [&] { b.timberFrame(side ? 2 * hw : 2 * hd, t, side ? L.posts : L.endPosts, true); });
        });
    }

    b.onFace(Face::south, hw, hd, [&] {
        for (const float x : {-0.36f, 0.36f}) {
            b.door(x, 0.07f, 0.16f, 0.27f, doorGreen, true, false, DoorBrace::none, Pal::timber);
            b.withColor(Pal::stone, [&] { b.box({x, 0.025f, 0.1f}, {0.25f, 0.05f, 0.22f}, 0.015f); });
            if (lv >= 1)
                b.doorHood(x, 0.36f, 0.24f, L.roof, 0.14f);
            else
                b.withColor(Pal::woodLight, [&] {
                    b.box({x, 0.35f, 0.08f}, {0.26f, 0.025f, 0.19f}, 0.006f);
                });
            b.flowerBox(x - 0.14f, 0.06f, 0.12f);
        }
        for (const float x : L.windows) {
            b.window(x, 0.29f, 0.09f, 0.09f);
            b.flowerBox(x, 0.22f, 0.12f);
        }
        for (const float x : L.upperWindows) {
            b.window(x, g + 0.22f, 0.09f, 0.09f);
            b.flowerBox(x, g + 0.155f, 0.12f);
        }
    });

    for (const Face f : {Face::east, Face::west}) {
        if (lv == 0 && f == Face::west) continue;
        b.onFace(f, hw, hd, [&] {
            b.window(lv > 0 ? -0.14f : 0, 0.29f, 0.09f, 0.09f);
            if (lv > 0) b.window(0.14f, 0.29f, 0.09f, 0.09f);
            if (lv >= 2) b.window(0, g + 0.22f, 0.09f, 0.09f);
        });
    }

    b.gableEnds(hw, hd, ey, L.rise, Pal::plasterShade, true);
    b.with(Mat4::translation({0, ey, 0}), [&] {
        b.shingledGable(2 * hw, 2 * hd, L.rise, L.overhang, L.roof, L.rows, 0.022f, 0.012f);
        for (const float x : L.dormers)
            b.dormer(x, hd, L.overhang, L.rise, 0.16f, L.roof, Pal::plaster);
    });

    if (lv >= 2) {
        const float ut = h - g;
        b.withColor(Pal::stoneWarm, [&] { b.box({0, 0.07f + g / 2, hd + 0.04f}, {0.34f, g, 0.12f}, 0.01f); });
        b.withColor(Pal::plaster, [&] {
            b.box({0, 0.07f + g + ut / 2, hd + 0.04f}, {0.34f, ut, 0.12f}, 0.008f);
        });
        b.withColor(Pal::timber, [&] {
            for (const float x : {-0.158f, 0.158f})
                b.box({x, 0.07f + g + ut / 2, hd + 0.104f}, {0.022f, ut, 0.014f}, 0.003f);
            b.box({0, 0.074f + g, hd + 0.104f}, {0.34f, 0.02f, 0.016f}, 0.003f);
        });
        b.with(Mat4::translation({0, 0, hd + 0.1f}), [&] {
            b.window(0, 0.24f, 0.12f, 0.12f);
            b.flowerBox(0, 0.165f, 0.15f);
            b.window(0, g + 0.22f, 0.1f, 0.1f);
        });
        b.withColor(Pal::plasterShade, [&] {
            b.polyFacing({{-0.17f, ey, hd + 0.1f}, {0.17f, ey, hd + 0.1f}, {0, ey + 0.2f, hd + 0.1f}},
                         {0, 0, 1});
        });
        b.with(Mat4::translation({0, ey, hd}) * ModelMath::rotationY(ModelMath::pi / 2),
               [&] { b.shingledGable(0.22f, 0.34f, 0.2f, 0.04f, L.roof, 3, 0.018f, 0.012f); });
        b.withColor(Pal::gold, [&] {
            b.beam({0, ey + 0.21f, hd + 0.12f}, {0, ey + 0.29f, hd + 0.12f}, 0.008f, 5);
            b.cone({0, ey + 0.28f, hd + 0.12f}, 0.022f, 0.05f, 6, 0, 0);
        });
    }

    std::vector<Float3> chimneys;
    for (const float x : L.chimneys)
        chimneys.push_back({x, ey + 0.16f + 0.03f * lvf, -0.08f - 0.02f * lvf});
    for (const Float3& p : chimneys)
        b.chimney(p, L.chimneyH, 0.08f);

    b.plankStack({hw + 0.14f, 0, 0.1f}, static_cast<int>(lv + 3), ModelMath::pi / 2);
    b.barrel({-0.1f - hw, 0, hd - 0.06f}, 0.06f, 0.14f);
    b.crate({-0.12f - hw, 0, hd - 0.24f}, 0.08f, 0.3f);
    if (lv > 0) b.barrel({-0.1f - hw, 0, hd - 0.4f}, 0.06f, 0.14f);

    def.points = {{PointName::smoke, chimneys.front() + Float3(0, L.chimneyH + 0.08f, 0)},
                  {PointName::light, {-0.12f, 0.29f, hd + 0.04f}}};
    return def;
}

} // namespace om::HomeModels
