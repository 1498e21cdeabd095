// The donkey farm: a boarded stable of four stalls (donkeys look out of two), and before it a fenced
// paddock with a haystack, a hay rack, a trough, a saddle rail, a bucket and three donkeys.
#include "OstrelModels/Village/VillageModels.hpp"

namespace om::VillageModels {

namespace {

constexpr Float3 boards = hex(0x8E6040);
constexpr Float3 stripe = hex(0x3A322C);

// A farm donkey: a little larger than the road donkey, with a dorsal stripe and a pale belly and no eyes;
// it lowers its head to y 0.05 when it grazes.
void farmDonkey(MeshBuilder& b, Float3 p, float yaw, bool packed, bool graze) {
    const Float3 h = graze ? Float3(0.14f, 0.05f, 0) : Float3(0.14f, 0.17f, 0);
    b.with(Mat4::translation(p) * ModelMath::rotationY(yaw), [&] {
        b.withColor(donkeyCol, [&] {
            b.blob({0, 0.105f, 0}, {0.095f, 0.052f, 0.046f}, 1, 0.04f, false, 0.08f, 0);
            b.beam({0.07f, 0.12f, 0}, {h.x - 0.02f, h.y - 0.01f, 0}, 0.022f, 5);
            b.blob(h, {0.046f, 0.025f, 0.025f}, 1, 0.03f, false, 0.08f, 0);
            for (const LegSpot& l : donkeyLegs)
                b.cylinder({l.x, 0, l.z}, 0.011f, 0.075f, 5);
            b.beam({-0.09f, 0.12f, 0}, {-0.12f, 0.06f, 0}, 0.005f, 3);
        });
        b.withColor(donkeyMuzzle, [&] {
            b.blob({h.x + 0.035f, h.y - 0.006f, 0}, {0.018f, 0.016f, 0.02f}, 0, 0.02f, false, 0.08f, 0);
            b.blob({0.01f, 0.07f, 0}, {0.06f, 0.02f, 0.035f}, 0, 0.03f, false, 0.08f, 0);
        });
        b.withColor(stripe, [&] {
            b.beam({0.08f, 0.15f, 0}, {-0.07f, 0.15f, 0}, 0.008f, 3);
            b.beam({h.x - 0.03f, h.y + 0.02f, 0}, {0.07f, 0.15f, 0}, 0.006f, 3);
        });
        b.withColor(donkeyCol * 0.8f, [&] {
            b.cone({h.x - 0.02f, h.y + 0.02f, -0.012f}, 0.009f, 0.06f, 4, 0, 0);
            b.cone({h.x - 0.02f, h.y + 0.02f, 0.012f}, 0.009f, 0.06f, 4, 0, 0);
        });
        if (!packed) return;
        b.withColor(Pal::red * 0.9f, [&] { b.box({0, 0.155f, 0}, {0.09f, 0.012f, 0.1f}, 0.003f, 0); });
        for (const float z : {-0.06f, 0.06f}) {
            const float t = b.rand(0.9f, 1.05f);
            b.withColor(Pal::woodLight * t, [&] {
                b.box({0, 0.115f, z}, {0.08f, 0.07f, 0.035f}, 0.008f, 0);
            });
        }
    });
}

// The four stalls of the stable's front, the posts between them and the door, in face coordinates.
void stalls(MeshBuilder& b) {
    for (int i = 0; i < 4; ++i) {
        const float x = -0.48f + 0.24f * static_cast<float>(i);
        b.withColor(openingDark, [&] { b.box({x, 0.22f, 0.006f}, {0.17f, 0.12f, 0.01f}, 0.002f); });
        const float t = b.rand(0.85f, 1);
        b.withColor(Pal::wood * t, [&] { b.box({x, 0.11f, 0.012f}, {0.17f, 0.12f, 0.016f}, 0.004f); });
        b.withColor(Pal::timber, [&] {
            b.beam({x - 0.075f, 0.06f, 0.024f}, {x + 0.075f, 0.16f, 0.024f}, 0.007f, 4);
            b.box({x, 0.165f, 0.026f}, {0.19f, 0.016f, 0.03f}, 0.003f);
        });
        b.withColor(Pal::woodLight, [&] {
            b.box({x - 0.05f, 0.285f, 0.022f}, {0.05f, 0.016f, 0.006f}, 0.002f);
        });
        if (i % 2 != 0) continue;
        b.withColor(donkeyCol, [&] {
            b.blob({x, 0.2f, 0.05f}, {0.026f, 0.026f, 0.045f}, 1, 0.04f, false, 0.08f, 0);
            b.beam({x, 0.2f, 0.01f}, {x, 0.2f, 0.04f}, 0.02f, 5);
        });
        b.withColor(donkeyMuzzle, [&] {
            b.blob({x, 0.192f, 0.088f}, {0.018f, 0.016f, 0.014f}, 0, 0.02f, false, 0.08f, 0);
        });
        b.withColor(donkeyCol * 0.8f, [&] {
            b.cone({x - 0.012f, 0.22f, 0.035f}, 0.009f, 0.06f, 4, 0, 0);
            b.cone({x + 0.012f, 0.22f, 0.035f}, 0.009f, 0.06f, 4, 0, 0);
        });
    }
    b.withColor(Pal::timber, [&] {
        for (const float x : {-0.6f, -0.36f, -0.12f, 0.12f, 0.36f, 0.6f})
            b.box({x, 0.175f, 0.016f}, {0.04f, 0.25f, 0.03f}, 0.005f);
        b.box({0, 0.28f, 0.016f}, {1.26f, 0.04f, 0.032f}, 0.006f);
        b.box({0, 0.06f, 0.016f}, {1.26f, 0.02f, 0.03f}, 0.004f);
    });
    b.door(0.48f, 0.05f, 0.1f, 0.2f, hex(0x5E4632), false, false, DoorBrace::diagonal, Pal::timber);
    b.withColor(Pal::iron * 1.3f, [&] {
        b.cylinder({0.48f, 0.265f, 0.03f}, 0.014f, 0.006f, 8, std::nullopt, false);
    });
    b.lantern({0.36f, 0.22f, 0.05f});
}

} // namespace

ModelDef donkeyFarm() {
    ModelDef def(830, 40000);
    MeshBuilder& b = *def.builder;
    b.material = Material::ground;
    b.withColor(hex(0x8A7350), [&] {
        b.blob({0.12f, -0.02f, 0.2f}, {0.6f, 0.04f, 0.5f}, 2, 0.08f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.with(Mat4::translation({-0.05f, 0, -0.52f}), [&] {
        b.stonePlinth(0.64f, 0.19f, 0.05f);
        b.walls(0.62f, 0.17f, 0.25f, boards, 0.05f);
        for (const Face f : {Face::east, Face::north, Face::west})
            b.onFace(f, 0.62f, 0.17f,
                     [&] { b.boarding(f == Face::north ? 1.24f : 0.34f, 0.25f, 0.05f, boards); });
        b.onFace(Face::south, 0.62f, 0.17f, [&] { stalls(b); });
        b.onFace(Face::west, 0.62f, 0.17f, [&] {
            b.withColor(openingDark, [&] { b.box({0, 0.12f, 0.006f}, {0.1f, 0.09f, 0.01f}, 0.002f); });
            b.withColor(Pal::timber, [&] { b.box({0, 0.17f, 0.012f}, {0.13f, 0.016f, 0.024f}, 0.003f); });
            b.withColor(Pal::thatch, [&] {
                b.blob({0, 0.085f, 0.02f}, {0.05f, 0.025f, 0.025f}, 0, 0.3f, false, 0.08f, 0);
            });
        });
        b.gableEnds(0.62f, 0.17f, 0.3f, 0.2f, boards * 0.85f, true);
        b.with(Mat4::translation({0, 0.3f, 0}),
               [&] { b.shingledGable(1.24f, 0.34f, 0.2f, 0.07f, hex(0x7E5236), 4, 0.022f, 0.012f); });
        b.cupola({-0.1f, 0.51f, 0}, 0.09f, 0.07f, hex(0x6C4630), Pal::woodLight);
    });
    b.withColor(Pal::stone, [&] {
        for (const auto& [x, z] : {std::pair{0.48f, -0.06f}, {0.64f, -0.06f}, {0.48f, 0.1f}, {0.64f, 0.1f}})
            b.cylinder({x, 0, z}, 0.02f, 0.04f, 6, 0.012f);
    });
    b.withColor(Pal::thatch, [&] {
        b.blob({0.56f, 0.11f, 0.02f}, {0.13f, 0.08f, 0.12f}, 1, 0.12f, true, 0.08f, 0);
    });
    b.withColor(Pal::thatch * 0.85f, [&] { b.cone({0.56f, 0.17f, 0.02f}, 0.13f, 0.1f, 8, 0.05f, 0); });
    b.withColor(Pal::woodDark, [&] {
        b.beam({-0.62f, 0, 0.62f}, {-0.62f, 0.17f, 0.62f}, 0.01f, 4);
        b.beam({-0.42f, 0, 0.62f}, {-0.42f, 0.17f, 0.62f}, 0.01f, 4);
        for (int k = 0; k < 5; ++k) {
            const float x = -0.61f + 0.045f * static_cast<float>(k);
            b.beam({x, 0.06f, 0.6f}, {x, 0.16f, 0.54f}, 0.004f, 3);
        }
    });
    b.withColor(Pal::thatch * 0.95f, [&] {
        b.blob({-0.52f, 0.13f, 0.57f}, {0.09f, 0.035f, 0.03f}, 0, 0.3f, false, 0.08f, 0);
    });
    b.withColor(Pal::woodDark, [&] { b.box({-0.3f, 0.04f, 0}, {0.32f, 0.07f, 0.1f}, 0.008f, 0); });
    b.withColor(waterCol, [&] { b.box({-0.3f, 0.075f, 0}, {0.27f, 0.008f, 0.07f}, 0.002f, 0); });
    b.withColor(Pal::timber, [&] {
        b.beam({0.16f, 0, -0.18f}, {0.16f, 0.14f, -0.18f}, 0.01f, 4);
        b.beam({0.36f, 0, -0.18f}, {0.36f, 0.14f, -0.18f}, 0.01f, 4);
        b.beam({0.14f, 0.14f, -0.18f}, {0.38f, 0.14f, -0.18f}, 0.01f, 4);
    });
    b.withColor(Pal::red * 0.85f, [&] { b.box({0.22f, 0.15f, -0.18f}, {0.09f, 0.012f, 0.07f}, 0.003f, 0); });
    for (const float z : {-0.22f, -0.14f}) {
        const float t = b.rand(0.9f, 1.05f);
        b.withColor(Pal::woodLight * t, [&] { b.box({0.31f, 0.1f, z}, {0.07f, 0.07f, 0.03f}, 0.008f, 0); });
    }
    b.withColor(Pal::wood, [&] { b.cylinder({-0.1f, 0, 0.04f}, 0.025f, 0.045f, 8, 0.03f); });
    farmDonkey(b, {0.05f, 0, 0.3f}, 0.4f, true, false);
    farmDonkey(b, {-0.4f, 0, -0.13f}, -ModelMath::pi / 2, false, true);
    farmDonkey(b, {-0.5f, 0, 0.42f}, -1.9f, false, false);
    b.grassClump({0.4f, 0, 0.5f}, 0.08f, Pal::leaf3);
    b.grassClump({-0.7f, 0, 0.1f}, 0.06f, Pal::leaf2);
    b.fence({-0.8f, 0, 0.72f}, {-0.12f, 0, 0.72f}, 5);
    b.fence({0.12f, 0, 0.72f}, {0.78f, 0, 0.72f}, 5);
    b.fence({0.78f, 0, 0.72f}, {0.78f, 0, -0.3f}, 6);
    b.fence({-0.8f, 0, 0.72f}, {-0.8f, 0, -0.3f}, 6);
    def.points = {{PointName::pen, {0.1f, 0, 0.3f}}, {PointName::work, {-0.22f, 0, 0.12f}}};
    return def;
}

} // namespace om::VillageModels
