// The brewery: a stone brewhouse with a double door under a red shingled roof, a round brick malt kiln
// under a tall conical roof with a white cowl and a wind vane, and a hop pole with climbing hops.
#include "OstrelModels/Muster/MusterModels.hpp"

namespace om::MusterModels {

ModelDef brewery() {
    ModelDef def(1001, 20000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.12f, 0, -0.04f}), [&] {
        b.stonePlinth(0.26f, 0.2f, 0.05f);
        b.stoneWalls(0.24f, 0.18f, 0.27f, Pal::stoneWarm);
        b.onFace(Face::south, 0.25f, 0.19f, [&] {
            b.door(-0.08f, 0.05f, 0.13f, 0.2f, hex(0x6E4A30), true, true, DoorBrace::none);
            b.window(0.12f, 0.21f, 0.09f, 0.08f, true, hex(0x7A5A2A));
        });
        b.gableEnds(0.24f, 0.18f, 0.27f, 0.18f, Pal::stoneWarm * 0.92f, false);
        b.with(Mat4::translation({0, 0.27f, 0}),
               [&] { b.shingledGable(0.48f, 0.36f, 0.18f, 0.06f, Pal::roofRed, 5, 0.022f, 0.012f); });
    });
    b.withColor(Pal::stoneDark, [&] { b.cylinder({0.24f, 0, -0.06f}, 0.19f, 0.05f, 14); });
    b.roundWalls({0.24f, 0.04f, -0.06f}, 0.17f, 0.42f, Pal::brick, 14, 0);
    b.onRound({0.24f, 0, -0.06f}, 0.17f, 0.5f, [&] { b.window(0, 0.3f, 0.05f, 0.06f, false); });
    const Float3 t =
        b.coneRoof({0.24f, 0.46f, -0.06f}, 0.215f, 0.38f, hex(0x9A4A32), false, 14, std::nullopt);
    constexpr Float3 cowl = hex(0xF2EEE4);
    b.withColor(cowl, [&] {
        b.box(t + Float3(0, 0.01f, 0), {0.08f, 0.1f, 0.08f}, 0.006f);
        b.with(Mat4::translation(t + Float3(0, 0.08f, 0.015f)) * ModelMath::rotationX(-0.55f), [&] {
            b.box({0, 0, 0}, {0.095f, 0.014f, 0.11f}, 0.004f);
        });
        b.box(t + Float3(0, 0.055f, -0.045f), {0.09f, 0.07f, 0.012f}, 0.003f);
    });
    b.withColor(Pal::timber,
                [&] { b.beam(t + Float3(0, 0.06f, -0.04f), t + Float3(0, 0.06f, -0.16f), 0.006f, 3); });
    b.withColor(cowl, [&] { b.box(t + Float3(0, 0.06f, -0.15f), {0.004f, 0.05f, 0.05f}, 0.001f); });
    b.withColor(Pal::woodLight, [&] { b.beam({-0.44f, 0, -0.18f}, {-0.44f, 0.5f, -0.18f}, 0.008f, 4); });
    b.material = Material::foliage;
    b.withColor(hops, [&] {
        for (int k = 0; k < 6; ++k) {
            const float rx = b.rand(-0.03f, 0.03f);
            const float rz = b.rand(-0.03f, 0.03f);
            b.blob({-0.44f + rx, 0.12f + 0.065f * static_cast<float>(k), -0.18f + rz},
                   {0.035f, 0.035f, 0.035f}, 0, 0.2f, false, 0.08f, 0);
        }
    });
    b.material = Material::standard;
    def.points = {{PointName::smoke, t + Float3(0, 0.16f, 0)}};
    return def;
}

} // namespace om::MusterModels
