// The barracks: a two-storey house of stone and half-timbering under a slate roof with a flagpole, and
// before it a drill yard with a training dummy, an archery target and a weapon rack.
#include "OstrelModels/Defense/DefenseModels.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"

namespace om::MusterModels {

ModelDef barracks() {
    ModelDef def(1004, 40000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.06f, 0, -0.34f}), [&] {
        b.stonePlinth(0.65f, 0.37f, 0.08f);
        b.stoneWalls(0.62f, 0.34f, 0.22f, DefenseModels::wallStone);
        b.walls(0.61f, 0.33f, 0.26f, Pal::plaster, 0.22f);
        for (const Face f : allFaces) {
            const bool side = f == Face::south || f == Face::north;
            b.onFace(f, 0.62f, 0.34f, [&] {
                b.with(Mat4::translation({0, 0.22f, 0}),
                       [&] { b.timberFrame(side ? 1.24f : 0.68f, 0.26f, f == Face::south ? 5 : 3, true); });
            });
        }
        const Float3 shutters = Pal::red * 0.8f;
        b.onFace(Face::south, 0.63f, 0.35f, [&] {
            b.door(0.06f, 0.08f, 0.16f, 0.28f, Pal::woodDark, true);
            for (const float x : {-0.4f, -0.14f, 0.3f})
                b.window(x, 0.35f, 0.1f, 0.08f, true, shutters);
        });
        b.onFace(Face::east, 0.63f, 0.35f, [&] { b.window(0, 0.35f, 0.1f, 0.08f, true, shutters); });
        b.gableEnds(0.62f, 0.34f, 0.48f, 0.3f, Pal::plasterShade, true);
        b.with(Mat4::translation({0, 0.48f, 0}),
               [&] { b.shingledGable(1.24f, 0.68f, 0.3f, 0.07f, Pal::roofSlate, 6, 0.022f, 0.012f); });
        b.chimney({-0.36f, 0.68f, -0.08f}, 0.24f, 0.09f);
        b.withColor(Pal::woodDark, [&] { b.beam({0.68f, 0, 0.3f}, {0.68f, 0.95f, 0.3f}, 0.012f, 5); });
        b.pennant({0.68f, 0.92f, 0.3f}, 0.32f, Pal::red);
    });
    b.material = Material::ground;
    b.withColor(Pal::soil * 1.05f, [&] {
        b.blob({0.05f, -0.01f, 0.42f}, {0.62f, 0.02f, 0.3f}, 2, 0.06f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.withColor(Pal::woodDark, [&] {
        b.beam({-0.38f, 0, 0.42f}, {-0.38f, 0.34f, 0.42f}, 0.014f, 5);
        b.beam({-0.46f, 0.26f, 0.42f}, {-0.3f, 0.26f, 0.42f}, 0.01f, 4);
    });
    b.withColor(Pal::thatch, [&] {
        b.blob({-0.38f, 0.24f, 0.42f}, {0.05f, 0.08f, 0.045f}, 1, 0.12f, false, 0.08f, 0);
        b.blob({-0.38f, 0.35f, 0.42f}, {0.035f, 0.035f, 0.035f}, 1, 0.1f, false, 0.08f, 0);
    });
    b.with(Mat4::translation({0.46f, 0.18f, 0.5f}) * ModelMath::rotationZ(ModelMath::pi / 2) *
               ModelMath::rotationY(0.4f),
           [&] {
               b.withColor(Pal::thatch, [&] { b.cylinder({0, -0.02f, 0}, 0.12f, 0.05f, 14); });
               b.withColor(Pal::cloth, [&] { b.cylinder({0, -0.022f, 0}, 0.08f, 0.054f, 12); });
               b.withColor(Pal::red, [&] { b.cylinder({0, -0.024f, 0}, 0.035f, 0.058f, 10); });
           });
    b.withColor(Pal::woodDark, [&] { b.beam({0.5f, 0, 0.44f}, {0.48f, 0.14f, 0.5f}, 0.008f, 3); });
    b.withColor(Pal::timber, [&] {
        b.box({0.38f, 0.2f, 0.08f}, {0.34f, 0.02f, 0.03f}, 0.004f);
        b.box({0.22f, 0.11f, 0.08f}, {0.025f, 0.22f, 0.025f}, 0.004f);
        b.box({0.54f, 0.11f, 0.08f}, {0.025f, 0.22f, 0.025f}, 0.004f);
    });
    for (int i = 0; i < 4; ++i) {
        const float x = 0.26f + 0.08f * static_cast<float>(i);
        if (i % 2 == 0) {
            b.withColor(steel, [&] { b.box({x, 0.13f, 0.1f}, {0.012f, 0.2f, 0.004f}, 0.001f); });
            b.withColor(Pal::gold, [&] { b.box({x, 0.22f, 0.1f}, {0.04f, 0.01f, 0.01f}, 0.002f); });
        } else {
            b.withColor(Pal::woodDark, [&] { b.beam({x, 0.01f, 0.1f}, {x, 0.26f, 0.1f}, 0.007f, 4); });
        }
    }
    b.barrel({-0.58f, 0, 0.08f}, 0.05f, 0.11f);
    def.points = {{PointName::smoke, {-0.42f, 1, -0.42f}}};
    return def;
}

} // namespace om::MusterModels
