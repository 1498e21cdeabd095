// The clay pit: a mound of dug clay with a wet pit, a pool and loose lumps, a board shed under a single
// slope, a drying pallet of clay blocks under a cover, a trough, a loaded barrow and a spade.
#include "OstrelModels/Crafts/CraftModels.hpp"

namespace om::CraftModels {

ModelDef clayPit() {
    ModelDef def(700, 16000);
    MeshBuilder& b = *def.builder;
    b.material = Material::ground;
    b.withColor(clayCol * 0.85f, [&] {
        b.blob({0.05f, -0.02f, 0.1f}, {0.34f, 0.05f, 0.3f}, 2, 0.12f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.withColor(hex(0x6A8FA0), [&] {
        b.blob({0.2f, 0, 0.22f}, {0.11f, 0.012f, 0.08f}, 1, 0.05f, true, 0.08f, 0);
    });
    b.material = Material::ground;
    b.withColor(clayCol * 0.6f, [&] {
        b.blob({-0.02f, 0, 0.14f}, {0.13f, 0.014f, 0.11f}, 1, 0.1f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    for (int k = 0; k < 6; ++k) {
        const float a = 0.4f + 1.05f * static_cast<float>(k);
        const float r = b.rand(0.85f, 1.05f);
        b.withColor(clayCol * r, [&] {
            b.blob({-0.02f + 0.15f * ModelMath::cos(a), 0.01f, 0.14f + 0.13f * ModelMath::sin(a)},
                   {0.03f, 0.022f, 0.026f}, 0, 0.2f, true, 0.08f, 0);
        });
    }
    b.with(Mat4::translation({-0.22f, 0, -0.2f}), [&] {
        b.walls(0.16f, 0.14f, 0.24f, Pal::wood * 0.9f, 0);
        b.onFace(Face::south, 0.16f, 0.14f, [&] {
            b.door(0, 0, 0.1f, 0.18f, Pal::woodDark, false, false, DoorBrace::none, Pal::timber);
        });
        b.withColor(Pal::timber, [&] {
            for (const float x : {-0.16f, 0.16f})
                for (const float z : {-0.14f, 0.14f})
                    b.box({x, 0.13f, z}, {0.03f, 0.26f, 0.03f}, 0.004f);
            b.box({0, 0.235f, 0.142f}, {0.34f, 0.025f, 0.02f}, 0.003f);
        });
        b.withColor(Pal::wood * 0.72f, [&] {
            for (const float x : {-0.11f, 0.10f})
                b.box({x, 0.12f, 0.143f}, {0.012f, 0.21f, 0.008f}, 0.002f);
            for (const float z : {-0.07f, 0.0f, 0.07f})
                b.box({0.163f, 0.12f, z}, {0.008f, 0.21f, 0.012f}, 0.002f);
        });
        b.onFace(Face::west, 0.16f, 0.14f, [&] { b.window(0, 0.15f, 0.07f, 0.06f, true, hex(0x7A5A2A)); });
        b.withColor(Pal::timber, [&] {
            for (const float x : {-0.14f, 0.0f, 0.14f})
                b.with(Mat4::translation({x, 0.265f, 0}) * ModelMath::rotationX(0.3f), [&] {
                    b.box({0, 0, 0}, {0.02f, 0.02f, 0.42f}, 0.003f, 0);
                });
        });
        constexpr float boardZ[] = {0.17f, 0.085f, 0, -0.085f, -0.17f};
        for (int i = 0; i < 5; ++i) {
            const float z = boardZ[i];
            const float y = 0.284f + 0.026f * static_cast<float>(i);
            b.withColor(i % 2 == 0 ? Pal::roofRed : Pal::roofRed * 0.92f, [&] {
                b.with(Mat4::translation({0, y, z}) * ModelMath::rotationX(0.3f), [&] {
                    b.box({0, 0, 0}, {0.42f, 0.016f, 0.1f}, 0.004f, 0.004f);
                });
            });
        }
    });
    b.withColor(Pal::woodLight, [&] { b.box({0.28f, 0.015f, -0.12f}, {0.26f, 0.03f, 0.16f}, 0.005f); });
    for (int i = 0; i < 5; ++i) {
        const float r = b.rand(0.9f, 1.1f);
        b.withColor(clayCol * r, [&] {
            b.box({0.18f + 0.05f * static_cast<float>(i), 0.05f, -0.12f}, {0.04f, 0.04f, 0.1f}, 0.01f);
        });
    }
    for (int i = 0; i < 4; ++i) {
        const float r = b.rand(0.92f, 1.08f);
        b.withColor(clayCol * r, [&] {
            b.box({0.2f + 0.05f * static_cast<float>(i), 0.09f, -0.12f}, {0.04f, 0.04f, 0.1f}, 0.01f);
        });
    }
    b.withColor(Pal::timber, [&] {
        for (const float x : {0.15f, 0.41f})
            for (const float z : {-0.21f, -0.03f})
                b.box({x, 0.09f, z}, {0.02f, 0.18f, 0.02f}, 0.003f);
    });
    b.withColor(Pal::roofRed * 0.9f, [&] {
        b.with(Mat4::translation({0.28f, 0.195f, -0.12f}) * ModelMath::rotationX(0.12f), [&] {
            b.box({0, 0, 0}, {0.32f, 0.016f, 0.24f}, 0.004f, 0.003f);
        });
    });
    b.withColor(Pal::woodDark, [&] { b.box({-0.3f, 0.035f, 0.18f}, {0.16f, 0.07f, 0.08f}, 0.006f); });
    b.withColor(clayCol * 0.7f, [&] { b.box({-0.3f, 0.068f, 0.18f}, {0.13f, 0.006f, 0.06f}, 0.002f); });
    b.with(Mat4::translation({0.1f, 0, 0.36f}) * ModelMath::rotationY(0.4f), [&] {
        b.withColor(Pal::wood, [&] { b.box({0, 0.06f, 0}, {0.1f, 0.04f, 0.08f}, 0.006f); });
        b.withColor(clayCol, [&] {
            b.blob({0, 0.085f, 0}, {0.04f, 0.02f, 0.032f}, 0, 0.2f, false, 0.08f, 0);
        });
        b.withColor(Pal::woodDark, [&] {
            b.beam({0.04f, 0.05f, -0.035f}, {-0.12f, 0.07f, -0.0455f}, 0.005f, 3);
            b.beam({0.04f, 0.05f, 0.035f}, {-0.12f, 0.07f, 0.0455f}, 0.005f, 3);
            b.with(Mat4::translation({0.07f, 0.03f, 0}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
                b.cylinder({0, -0.006f, 0}, 0.028f, 0.012f, 8);
            });
        });
    });
    b.withColor(Pal::woodLight, [&] { b.beam({0.3f, 0, 0.06f}, {0.33f, 0.32f, 0.02f}, 0.01f, 4); });
    b.withColor(hex(0xC8C4BC), [&] { b.box({0.3f, 0.02f, 0.06f}, {0.06f, 0.07f, 0.01f}, 0.003f); });
    return def;
}

} // namespace om::CraftModels
