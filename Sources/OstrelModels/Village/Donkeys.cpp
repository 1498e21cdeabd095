// The donkey body, the pack donkey and its separate leg, and the water jug.
#include "OstrelModels/Village/VillageModels.hpp"

namespace om::VillageModels {

void donkey(MeshBuilder& b, Float3 at, float yaw, bool packed, bool legs) {
    b.with(Mat4::translation(at) * ModelMath::rotationY(yaw), [&] {
        b.withColor(donkeyCol, [&] {
            b.blob({0, 0.1f, 0}, {0.09f, 0.05f, 0.045f}, 1, 0.04f, false, 0.08f, 0);
            b.beam({0.07f, 0.11f, 0}, {0.11f, 0.16f, 0}, 0.022f, 5);
            b.blob({0.13f, 0.16f, 0}, {0.045f, 0.026f, 0.026f}, 1, 0.03f, false, 0.08f, 0);
            if (legs)
                for (const LegSpot& l : donkeyLegs)
                    b.cylinder({l.x, 0, l.z}, 0.011f, 0.07f, 5);
            b.beam({-0.09f, 0.11f, 0}, {-0.12f, 0.06f, 0}, 0.005f, 3);
        });
        b.withColor(donkeyMuzzle, [&] {
            b.blob({0.165f, 0.152f, 0}, {0.018f, 0.016f, 0.02f}, 0, 0.02f, false, 0.08f, 0);
        });
        b.withColor(donkeyCol * 0.8f, [&] {
            b.cone({0.12f, 0.18f, -0.012f}, 0.009f, 0.06f, 4, 0, 0);
            b.cone({0.12f, 0.18f, 0.012f}, 0.009f, 0.06f, 4, 0, 0);
        });
        b.withColor(Pal::iron, [&] {
            b.blob({0.14f, 0.17f, -0.024f}, {0.005f, 0.005f, 0.003f}, 0, 0, false, 0.08f, 0);
            b.blob({0.14f, 0.17f, 0.024f}, {0.005f, 0.005f, 0.003f}, 0, 0, false, 0.08f, 0);
            b.beam({0.065f, 0.14f, 0}, {0.1f, 0.18f, 0}, 0.009f, 4);
        });
        if (!packed) return;
        b.withColor(Pal::red * 0.9f, [&] { b.box({0, 0.15f, 0}, {0.09f, 0.012f, 0.1f}, 0.003f, 0); });
        for (const float z : {-0.06f, 0.06f}) {
            const float t = b.rand(0.9f, 1.05f);
            b.withColor(Pal::woodLight * t, [&] { b.box({0, 0.11f, z}, {0.08f, 0.07f, 0.035f}, 0.008f, 0); });
        }
    });
}

ModelDef packDonkey() {
    ModelDef def(832);
    donkey(*def.builder, {0, 0, 0}, 0, true, false);
    return def;
}

ModelDef donkeyLeg() {
    ModelDef def(833);
    MeshBuilder& b = *def.builder;
    b.groundAO = false;
    b.withColor(donkeyCol, [&] { b.cylinder({0, -0.07f, 0}, 0.011f, 0.07f, 5); });
    b.withColor(Pal::iron, [&] { b.box({0.003f, -0.064f, 0}, {0.025f, 0.012f, 0.022f}, 0.003f, 0); });
    return def;
}

ModelDef waterJug() {
    ModelDef def(831);
    MeshBuilder& b = *def.builder;
    b.groundAO = false;
    b.withColor(hex(0xB59A78), [&] {
        b.cylinder({0, 0, 0}, 0.026f, 0.03f, 10, 0.034f, true, 0);
        b.cylinder({0, 0.03f, 0}, 0.034f, 0.026f, 10, 0.016f, true, 0);
        b.cylinder({0, 0.056f, 0}, 0.014f, 0.014f, 8, 0.017f, true, 0);
        b.beam({0.016f, 0.064f, 0}, {0.038f, 0.03f, 0}, 0.005f, 4);
    });
    b.withColor(waterCol, [&] { b.cylinder({0, 0.069f, 0}, 0.013f, 0.003f, 8); });
    return def;
}

} // namespace om::VillageModels
