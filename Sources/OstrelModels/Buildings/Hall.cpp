// The Ostrel Hall: a plastered, half-timbered hall on a stone plinth with a steep shingle roof, two
// dormers, a chimney, a round corner tower with a pennant, a double front door under a canopy, and a
// yard of barrels, a crate and a bench.
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

ModelDef ostrelHall() {
    ModelDef def(101, 70000);
    MeshBuilder& b = *def.builder;
    constexpr float halfW = 0.74f, halfD = 0.56f;
    b.stonePlinth(0.77f, 0.59f, 0.1f);
    b.walls(halfW, halfD, 0.5f, Pal::plaster, 0.1f);

    struct Timbering {
        Face face;
        float w;
        int posts;
        std::optional<MeshBuilder::Gap> gap;
    };
    const Timbering timbering[] = {{Face::south, 1.48f, 6, MeshBuilder::Gap{0, 0.24f}},
                                   {Face::east, 1.12f, 4, std::nullopt},
                                   {Face::north, 1.48f, 6, std::nullopt},
                                   {Face::west, 1.12f, 4, std::nullopt}};
    for (const Timbering& t : timbering)
        b.with(MeshBuilder::faceFrame(t.face, halfW, halfD) * Mat4::translation({0, 0.1f, 0}),
               [&] { b.timberFrame(t.w, 0.5f, t.posts, true, t.gap); });

    b.onFace(Face::south, halfW, halfD, [&] {
        b.doorway(0, 0.1f, 0.24f, 0.34f);
        b.doorLeaves(0, 0.1f, 0.24f, 0.34f, 0.012f, rgb(122, 78, 50), false, true, DoorBrace::none,
                     Pal::timber);
        for (const float x : {-0.5f, -0.29f, 0.29f, 0.5f})
            b.window(x, 0.43f, 0.12f, 0.13f, true, rgb(94, 127, 85));
        b.flowerBox(-0.5f, 0.34f, 0.16f);
        b.flowerBox(-0.29f, 0.34f, 0.16f);
        b.lantern({0.2f, 0.36f, 0.05f});
        b.withColor(Pal::timber, [&] {
            b.beam({-0.17f, 0.46f, 0.01f}, {-0.17f, 0.54f, 0.12f}, 0.01f, 4);
            b.beam({0.17f, 0.46f, 0.01f}, {0.17f, 0.54f, 0.12f}, 0.01f, 4);
        });
        b.withColor(Pal::roofRed, [&] {
            b.with(Mat4::translation({0, 0.55f, 0.07f}) * ModelMath::rotationX(0.45f), [&] {
                b.box({0, 0, 0}, {0.4f, 0.022f, 0.17f}, 0.006f, 0.003f);
            });
        });
        b.withColor(Pal::stone, [&] { b.box({0, 0.04f, 0.08f}, {0.32f, 0.08f, 0.14f}, 0.015f, 0.004f); });
        for (const Float3 at :
             {Float3(-0.02f, 0.012f, 0.22f), Float3(0.02f, 0.012f, 0.36f), Float3(-0.02f, 0.012f, 0.5f)}) {
            const float k = b.rand(0.9f, 1.05f);
            b.withColor(Pal::stone * k, [&] { b.box(at, {0.2f, 0.024f, 0.11f}, 0.01f, 0.006f); });
        }
    });
    b.onFace(Face::east, halfW, halfD, [&] {
        b.window(-0.25f, 0.4f, 0.12f, 0.13f, true);
        b.window(0.25f, 0.4f, 0.12f, 0.13f, true);
    });
    b.onFace(Face::west, halfW, halfD, [&] { b.window(0, 0.4f, 0.12f, 0.13f, true); });
    b.gableEnds(halfW, halfD, 0.6f, 0.55f, Pal::plasterShade, true);
    b.onFace(Face::east, halfW, halfD, [&] { b.window(0, 0.78f, 0.1f, 0.1f, false); });
    b.with(Mat4::translation({0, 0.6f, 0}),
           [&] { b.shingledGable(1.48f, 1.12f, 0.55f, 0.1f, Pal::roofRed, 7, 0.025f, 0.012f); });
    b.with(Mat4::translation({0, 0.6f, 0}), [&] {
        b.dormer(-0.3f, halfD, 0.1f, 0.55f, 0.17f, Pal::roofRed, Pal::plaster);
        b.dormer(0.3f, halfD, 0.1f, 0.55f, 0.17f, Pal::roofRed, Pal::plaster);
    });
    b.chimney({0.36f, 0.9f, -0.12f}, 0.42f, 0.12f);
    const Float3 top = b.roundTower({-0.72f, 0, 0.46f}, 0.15f, 0.86f, Pal::roofRed);
    b.pennant(top, 0.26f, Pal::blue);
    b.barrel({0.84f, 0, 0.46f}, 0.06f, 0.14f);
    b.barrel({0.86f, 0, 0.3f}, 0.055f, 0.12f);
    b.crate({0.82f, 0, 0.64f}, 0.1f, 0.3f);
    b.withColor(Pal::wood, [&] {
        b.box({-0.46f, 0.09f, 0.66f}, {0.3f, 0.025f, 0.07f}, 0.005f, 0);
        b.box({-0.58f, 0.045f, 0.66f}, {0.03f, 0.09f, 0.06f}, 0.004f, 0);
        b.box({-0.34f, 0.045f, 0.66f}, {0.03f, 0.09f, 0.06f}, 0.004f, 0);
    });
    def.points = {{PointName::smoke, {0.36f, 1.4f, -0.12f}}, {PointName::light, {0.2f, 0.39f, 0.61f}}};
    return def;
}

} // namespace om::BuildingModels
