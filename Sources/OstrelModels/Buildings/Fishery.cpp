// The fishery: a weatherboarded house with a slate roof on a plank jetty on stilts, steps down to the
// shore, a net drying on a pole rack with floats, a rail of drying fish, a barrel, and a rowing boat
// with its oars moored in front.
#include "OstrelModels/Boats/Skiff.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

ModelDef fishery() {
    ModelDef def(112, 23500);
    MeshBuilder& b = *def.builder;
    constexpr float halfW = 0.3f, halfD = 0.19f, deck = 0.22f;
    const Float3 walls = rgb(127, 144, 146);
    b.withColor(Pal::timber, [&] {
        for (const float x : {-0.3f, 0.3f}) {
            for (const float z : {-0.29f, 0.09f, 0.34f})
                b.box({x, 0.11f, z}, {0.045f, 0.26f, 0.045f}, 0.005f);
            b.beam({x, 0.035f, -0.29f}, {x, 0.2f, 0.3f}, 0.015f, 4);
            b.beam({x, 0.2f, -0.29f}, {x, 0.035f, 0.3f}, 0.015f, 4);
        }
        b.box({0, 0.19f, 0.3f}, {0.67f, 0.045f, 0.04f}, 0.004f);
    });
    b.withColor(Pal::woodLight * 0.9f, [&] {
        for (int k = 0; k < 12; ++k)
            b.box({0, deck, -0.31f + 0.06f * static_cast<float>(k)}, {0.68f, 0.026f, 0.055f}, 0.004f, 0.002f);
        for (int k = 0; k < 4; ++k) {
            const float kf = static_cast<float>(k);
            b.box({0.1f, 0.025f + 0.049f * kf, 0.48f - 0.041f * kf}, {0.18f, 0.035f, 0.06f}, 0.004f);
        }
    });
    b.with(Mat4::translation({0, 0, -0.1f}), [&] {
        b.walls(halfW, halfD, 0.36f, walls, deck);
        for (const Face face : allFaces) {
            const float w = face == Face::south || face == Face::north ? 0.6f : 0.38f;
            b.onFace(face, halfW, halfD, [&] {
                for (int k = 0; k < 7; ++k) {
                    const Float3 c = rgb(140, 156, 157) * b.rand(0.88f, 1.04f);
                    b.withColor(c, [&] {
                        b.box({0, deck + 0.026f + 0.05f * static_cast<float>(k), 0.01f}, {w, 0.047f, 0.018f},
                              0.003f);
                    });
                }
                b.withColor(Pal::timber, [&] {
                    b.box({-w / 2, deck + 0.18f, 0.017f}, {0.025f, 0.36f, 0.026f}, 0.003f);
                    b.box({w / 2, deck + 0.18f, 0.017f}, {0.025f, 0.36f, 0.026f}, 0.003f);
                });
            });
        }
        b.onFace(Face::south, halfW, halfD, [&] {
            b.door(0.1f, deck, 0.13f, 0.27f, Pal::woodDark, false, false, DoorBrace::none, Pal::timber);
            b.window(-0.13f, 0.43f, 0.1f, 0.11f, true, Pal::red);
        });
        b.onFace(Face::east, halfW, halfD, [&] { b.window(0, 0.44f, 0.1f, 0.11f, true, Pal::red); });
        b.gableEnds(halfW, halfD, 0.58f, 0.25f, walls, true);
        b.with(Mat4::translation({0, 0.58f, 0}),
               [&] { b.shingledGable(0.6f, 0.38f, 0.25f, 0.07f, Pal::roofSlate, 5, 0.018f, 0.008f); });
    });
    b.withColor(Pal::timber, [&] {
        b.beam({-0.42f, 0, -0.34f}, {-0.42f, 0.58f, -0.34f}, 0.013f, 5);
        b.beam({-0.42f, 0, 0.14f}, {-0.42f, 0.58f, 0.14f}, 0.013f, 5);
        b.beam({-0.42f, 0.56f, -0.34f}, {-0.42f, 0.56f, 0.14f}, 0.011f, 5);
    });
    b.material = Material::cloth;
    b.withColor(rgb(113, 133, 114), [&] {
        for (int k = 0; k < 9; ++k) {
            const float z = -0.31f + 0.05f * static_cast<float>(k);
            b.beam({-0.42f, 0.54f, z}, {-0.432f, 0.24f, z + 0.025f}, 0.0025f, 3);
        }
        for (int r = 0; r < 6; ++r) {
            const float y = 0.27f + 0.047f * static_cast<float>(r);
            b.beam({-0.42f, y, -0.3f}, {-0.44f, y - 0.025f, -0.1f}, 0.0025f, 3);
            b.beam({-0.44f, y - 0.025f, -0.1f}, {-0.42f, y, 0.11f}, 0.0025f, 3);
        }
    });
    b.material = Material::standard;
    b.withColor(Pal::woodLight, [&] {
        for (int k = 0; k < 6; ++k)
            b.blob({-0.42f, 0.545f, -0.3f + 0.078f * static_cast<float>(k)}, {0.009f, 0.012f, 0.015f}, 0, 0,
                   false, 0.08f, 0);
    });
    b.withColor(Pal::timber, [&] {
        b.beam({-0.3f, 0.22f, 0.28f}, {-0.3f, 0.48f, 0.28f}, 0.009f, 4);
        b.beam({-0.09f, 0.22f, 0.28f}, {-0.09f, 0.48f, 0.28f}, 0.009f, 4);
        b.beam({-0.31f, 0.46f, 0.28f}, {-0.08f, 0.46f, 0.28f}, 0.009f, 4);
    });
    for (const float x : {-0.275f, -0.225f, -0.175f, -0.125f}) {
        b.withColor(Pal::cloth, [&] { b.beam({x, 0.46f, 0.28f}, {x, 0.42f, 0.28f}, 0.002f, 3); });
        b.withColor(rgb(167, 183, 174), [&] {
            b.blob({x, 0.386f, 0.28f}, {0.013f, 0.037f, 0.009f}, 1, 0, false, 0.08f, 0);
            b.cone({x, 0.415f, 0.28f}, 0.016f, 0.018f, 4, 0.1f, 0);
        });
    }
    VillageModels::skiffHull(b, {-0.2f, 0.055f, 0.43f}, 0, 0.65f, 4, true);
    b.barrel({-0.22f, 0.235f, 0.16f}, 0.04f, 0.09f);
    return def;
}

} // namespace om::BuildingModels
