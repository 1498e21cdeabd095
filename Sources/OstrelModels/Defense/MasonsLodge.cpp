// The masons' lodge: a small stone house under a crow-stepped slate roof, an open lean-to where a block
// lies on a banker, and a yard with dressed blocks and a tripod hoist holding a block on its rope.
#include "OstrelModels/Defense/DefenseModels.hpp"

#include <array>

namespace om::DefenseModels {

ModelDef masonsLodge() {
    ModelDef def(900, 20000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.16f, 0, -0.12f}), [&] {
        b.stoneWalls(0.21f, 0.18f, 0.3f, wallStone);
        b.onFace(Face::south, 0.22f, 0.19f, [&] {
            b.door(-0.07f, 0, 0.11f, 0.2f, Pal::woodDark, true, false, DoorBrace::none, Pal::timber);
            b.window(0.1f, 0.18f, 0.08f, 0.08f, true, hex(0x5E7F55));
        });
        b.gableEnds(0.21f, 0.18f, 0.3f, 0.3f, wallStone * 0.92f, false);
        b.with(Mat4::translation({0, 0.3f, 0}),
               [&] { b.shingledGable(0.38f, 0.36f, 0.3f, 0.04f, Pal::roofSlate, 4, 0.022f, 0.012f); });
        b.crowSteps(0.21f, 0.2f, 0.3f, 0.3f, 4, wallStone);
    });
    b.withColor(Pal::timber, [&] {
        for (const float z : {-0.27f, 0.07f}) {
            b.box({0.13f, 0.17f, z}, {0.03f, 0.34f, 0.03f}, 0.005f, 0);
            b.box({0.43f, 0.12f, z}, {0.03f, 0.24f, 0.03f}, 0.005f, 0);
        }
    });
    const std::array<Float2, 2> leanTo = {{{0.21f, 0.22f}, {-0.18f, 0.35f}}};
    b.with(Mat4::translation({0.28f, 0, -0.1f}) * ModelMath::rotationY(ModelMath::pi / 2),
           [&] { b.profileRoof(0.21f, leanTo, Pal::roofSlate, false, 0.024f); });
    b.withColor(Pal::woodDark, [&] { b.box({0.28f, 0.08f, -0.1f}, {0.18f, 0.03f, 0.12f}, 0.004f, 0); });
    b.withColor(wallStone, [&] { b.box({0.28f, 0.125f, -0.1f}, {0.09f, 0.06f, 0.08f}, 0.006f, 0); });
    for (const Float3 c :
         {Float3(0.14f, 0.035f, 0.28f), Float3(0.24f, 0.035f, 0.28f), Float3(0.19f, 0.105f, 0.28f)}) {
        const float t = b.rand(0.9f, 1.06f);
        b.withColor(wallStone * t, [&] { b.box(c, {0.09f, 0.07f, 0.08f}, 0.008f, 0); });
    }
    const Float3 apex{-0.3f, 0.52f, 0.24f};
    b.withColor(Pal::woodLight, [&] {
        for (const Float3 foot : {Float3(-0.42f, 0, 0.14f), Float3(-0.2f, 0, 0.14f), Float3(-0.3f, 0, 0.38f)})
            b.beam(foot, apex, 0.01f, 4);
    });
    b.withColor(Pal::cloth, [&] { b.beam({-0.3f, 0.5f, 0.24f}, {-0.3f, 0.2f, 0.24f}, 0.003f, 3); });
    b.withColor(wallStone, [&] { b.box({-0.3f, 0.16f, 0.24f}, {0.08f, 0.07f, 0.07f}, 0.008f, 0); });
    def.points = {{PointName::smoke, {-0.16f, 0.7f, -0.12f}}};
    return def;
}

} // namespace om::DefenseModels
