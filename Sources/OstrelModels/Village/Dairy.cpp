// The dairy: a whitewashed house with a slate roof, a cupola, a chimney and a lean-to at the back, and in
// the yard a rack of cheese wheels, two milk churns and a milk pail.
#include "OstrelModels/Village/VillageModels.hpp"

#include <array>

namespace om::VillageModels {

ModelDef dairy() {
    ModelDef def(832, 30000);
    MeshBuilder& b = *def.builder;
    constexpr Float3 walls = hex(0xF4F0E4);
    constexpr Float3 shutters = hex(0x4E7FA8);
    const float p = 0.05f, e = 0.27f;
    b.with(Mat4::translation({-0.04f, 0, -0.06f}), [&] {
        b.stonePlinth(0.36f, 0.18f, 0.05f);
        b.walls(0.34f, 0.16f, 0.22f, walls, p);
        b.onFace(Face::south, 0.34f, 0.16f, [&] {
            b.door(0.12f, p, 0.1f, 0.18f, hex(0x5E7F46), false, false, DoorBrace::none, Pal::timber);
            b.doorHood(0.12f, p + 0.19f, 0.15f, Pal::roofSlate, 0.1f);
            for (const float x : {-0.22f, -0.06f, 0.26f})
                b.window(x, p + 0.13f, 0.06f, 0.06f, true, shutters);
        });
        b.onFace(Face::east, 0.34f, 0.16f, [&] { b.window(0, p + 0.13f, 0.06f, 0.06f, true, shutters); });
        b.gableEnds(0.34f, 0.16f, e, 0.17f, hex(0xE8E2D2), false);
        b.with(Mat4::translation({0, e, 0}),
               [&] { b.shingledGable(0.68f, 0.32f, 0.17f, 0.06f, Pal::roofSlate, 4, 0.022f, 0.012f); });
        b.cupola({-0.02f, 0.45f, 0}, 0.1f, 0.1f, Pal::roofSlate, walls);
        const std::array<Float2, 2> leanTo = {{{0.09f, e - 0.02f}, {-0.13f, 0.13f}}};
        b.with(Mat4::translation({0.04f, 0, -0.25f}), [&] {
            b.walls(0.24f, 0.09f, 0.15f, hex(0xEDE7D6), 0);
            b.profileEnds(0.24f, 0.09f, 0.15f, leanTo, hex(0xE2DCCB));
            b.profileRoof(0.27f, leanTo, Pal::roofSlate, false, 0.024f);
        });
        b.chimney({-0.28f, 0.37f, -0.04f}, 0.14f, 0.06f);
    });
    b.with(Mat4::translation({0.4f, 0, -0.08f}), [&] {
        b.withColor(Pal::woodDark, [&] {
            for (const float z : {-0.12f, 0.12f})
                b.box({0, 0.13f, z}, {0.02f, 0.26f, 0.02f}, 0.003f);
        });
        for (const float y : {0.08f, 0.18f}) {
            b.withColor(Pal::woodLight, [&] { b.box({0, y, 0}, {0.1f, 0.012f, 0.26f}, 0.002f); });
            for (const float z : {-0.08f, 0.0f, 0.08f})
                cheeseWheel(b, {0, y + 0.006f, z}, 0.032f);
        }
    });
    b.withColor(hex(0xB8BEC2), [&] {
        for (const auto& [x, z] : {std::pair{0.2f, 0.24f}, {0.28f, 0.22f}}) {
            b.cylinder({x, 0, z}, 0.032f, 0.07f, 10);
            b.cylinder({x, 0.07f, z}, 0.032f, 0.02f, 10, 0.016f);
            b.cylinder({x, 0.09f, z}, 0.018f, 0.012f, 8);
        }
    });
    milkPail(b, {-0.12f, 0, 0.26f}, 1);
    def.points = {{PointName::smoke, {-0.34f, 0.63f, -0.1f}}};
    return def;
}

} // namespace om::VillageModels
