// The honey chain: the apiary (skeps on a bench before a wattle fence, a box hive, the beekeeper's hut,
// a honey table and flowers) and the round meadery under its skep-shaped thatched dome.
#include "OstrelModels/Crafts/CraftModels.hpp"

namespace om::CraftModels {

namespace {
constexpr Float3 coil = hex(0xB08030);
} // namespace

ModelDef apiary() {
    ModelDef def(703, 20000);
    MeshBuilder& b = *def.builder;
    b.withColor(Pal::woodDark, [&] {
        b.box({0, 0.1f, -0.1f}, {0.56f, 0.03f, 0.14f}, 0.006f);
        for (const float x : {-0.24f, 0.24f})
            b.box({x, 0.05f, -0.1f}, {0.03f, 0.1f, 0.1f}, 0.004f);
    });
    for (const float x : {-0.17f, 0.0f, 0.17f}) {
        const float r = b.rand(0.92f, 1.05f);
        b.withColor(hex(0xD8A850) * r, [&] {
            b.blob({x, 0.12f, -0.1f}, {0.075f, 0.1f, 0.075f}, 2, 0.02f, true, 0.08f, 0);
        });
        b.withColor(coil, [&] {
            for (int k = 0; k < 4; ++k) {
                const float fk = static_cast<float>(k);
                b.cylinder({x, 0.13f + 0.022f * fk, -0.1f}, 0.07f - 0.012f * fk, 0.005f, 12, std::nullopt,
                           false);
            }
        });
        b.withColor(hex(0x3A2A22), [&] { b.box({x, 0.14f, -0.026f}, {0.02f, 0.014f, 0.01f}, 0.002f); });
    }
    b.withColor(Pal::bark, [&] {
        for (int i = 0; i < 7; ++i) {
            const float x = -0.3f + 0.1f * static_cast<float>(i);
            b.beam({x, 0, -0.21f}, {x, 0.24f, -0.21f}, 0.008f, 3);
        }
    });
    b.withColor(hex(0x9A7A52), [&] {
        for (int i = 0; i < 5; ++i) {
            const float y = 0.04f + 0.04f * static_cast<float>(i);
            const float z = i % 2 == 0 ? -0.21f : -0.204f;
            b.beam({-0.31f, y, z}, {0.31f, y, z}, 0.011f, 4);
        }
    });
    constexpr Float3 hive = hex(0x7A9CB8);
    b.withColor(hive, [&] { b.box({0.22f, 0.1f, 0.2f}, {0.16f, 0.2f, 0.14f}, 0.01f); });
    b.withColor(hive * 0.8f, [&] {
        for (const float y : {0.07f, 0.14f})
            b.box({0.22f, y, 0.2f}, {0.168f, 0.008f, 0.148f}, 0.002f);
    });
    b.withColor(coil, [&] {
        b.box({0.22f, 0.012f, 0.2f}, {0.2f, 0.024f, 0.18f}, 0.004f);
        b.box({0.22f, 0.03f, 0.276f}, {0.06f, 0.006f, 0.02f}, 0.001f);
    });
    b.withColor(Pal::roofRed, [&] {
        b.with(Mat4::translation({0.22f, 0.22f, 0.2f}) * ModelMath::rotationY(ModelMath::pi / 2),
               [&] { b.shingledGable(0.14f, 0.16f, 0.06f, 0.02f, Pal::roofRed, 2, 0.012f, 0.012f); });
    });
    b.with(Mat4::translation({-0.24f, 0, 0.2f}), [&] {
        b.stonePlinth(0.11f, 0.1f, 0.03f);
        b.walls(0.1f, 0.09f, 0.18f, Pal::plaster, 0.03f);
        for (const Face f : {Face::south, Face::west})
            b.onFace(f, 0.1f, 0.09f, [&] {
                b.with(Mat4::translation({0, 0.03f, 0}),
                       [&] { b.timberFrame(f == Face::south ? 0.2f : 0.18f, 0.18f, 2, f == Face::west); });
            });
        b.onFace(Face::south, 0.1f, 0.09f, [&] { b.door(0, 0.03f, 0.08f, 0.14f, hex(0x5E7F46)); });
        b.onFace(Face::west, 0.1f, 0.09f, [&] { b.window(0, 0.13f, 0.06f, 0.055f, true, hex(0xE0B04A)); });
        b.gableEnds(0.1f, 0.09f, 0.21f, 0.1f, Pal::plasterShade, true);
        b.with(Mat4::translation({0, 0.21f, 0}),
               [&] { b.thatchGable(0.2f, 0.18f, 0.1f, 0.04f, Pal::thatch); });
        b.withColor(Pal::cloth, [&] {
            b.blob({0.115f, 0.17f, 0}, {0.012f, 0.03f, 0.028f}, 1, 0.05f, false, 0.08f, 0);
        });
        b.withColor(Pal::iron * 1.3f, [&] { b.cylinder({0.13f, 0.03f, -0.05f}, 0.016f, 0.04f, 8); });
    });
    b.withColor(Pal::woodLight, [&] { b.box({-0.02f, 0.05f, 0.36f}, {0.16f, 0.012f, 0.05f}, 0.002f); });
    b.withColor(coil, [&] {
        for (const float x : {-0.08f, 0.04f})
            b.box({x, 0.022f, 0.36f}, {0.014f, 0.044f, 0.04f}, 0.002f);
    });
    for (int j = 0; j < 3; ++j) {
        const float x = -0.07f + 0.05f * static_cast<float>(j);
        b.withColor(j == 1 ? honeyCol * 0.85f : honeyCol, [&] {
            b.cylinder({x, 0.056f, 0.36f}, 0.017f, 0.04f, 8, 0.013f);
        });
        b.withColor(Pal::cloth, [&] { b.cylinder({x, 0.094f, 0.36f}, 0.015f, 0.006f, 8); });
    }
    b.material = Material::foliage;
    for (int i = 0; i < 6; ++i) {
        const float x = -0.08f + 0.075f * static_cast<float>(i) + b.rand(-0.02f, 0.02f);
        const float z = b.rand(0.04f, 0.09f);
        b.withColor(Pal::leaf2, [&] {
            b.blob({x, 0.03f, z}, {0.035f, 0.03f, 0.03f}, 0, 0.3f, false, 0.08f, 0);
        });
        b.withColor(i % 3 == 0 ? hex(0xF4F0E6) : hex(0x9B7ED8), [&] {
            b.blob({x, 0.058f, z}, {0.02f, 0.014f, 0.018f}, 0, 0.25f, false, 0.08f, 0);
        });
    }
    b.material = Material::standard;
    b.grassClump({0.05f, 0, 0.3f}, 0.06f, Pal::leaf3);
    def.points = {{"bees", {0, 0.25f, -0.1f}}};
    return def;
}

ModelDef meadery() {
    ModelDef def(704, 16000);
    MeshBuilder& b = *def.builder;
    const Float3 c{-0.05f, 0, -0.05f};
    const Float3 wallFoot{-0.05f, 0.04f, -0.05f};
    b.withColor(Pal::stoneDark, [&] { b.cylinder(c, 0.29f, 0.04f, 16); });
    b.roundWalls(wallFoot, 0.26f, 0.2f, hex(0xE8D9B8), 16, 10);
    b.onRound(wallFoot, 0.26f, ModelMath::pi / 2, [&] { b.door(0, 0, 0.11f, 0.18f, hex(0x6E4A30), true); });
    for (const float a : {0.2f, 0.95f})
        b.onRound(wallFoot, 0.26f, a, [&] { b.window(0, 0.11f, 0.07f, 0.07f, true, coil); });
    const auto radius = [](float t) { return 0.33f * ModelMath::cos(0.45f * ModelMath::pi * t); };
    b.material = Material::thatch;
    for (int i = 0; i < 7; ++i) {
        const float f = i % 2 == 0 ? 1.0f : 0.9f;
        const Float3 col = honeyCol * 0.62f + Pal::thatch * (0.4f * f);
        b.withColor(col, [&] {
            b.cylinder({-0.05f, 0.21f + 0.06f * static_cast<float>(i), -0.05f},
                       radius(static_cast<float>(i) / 7), 0.062f, 18, radius(static_cast<float>(i + 1) / 7),
                       i == 6);
        });
    }
    b.material = Material::standard;
    b.withColor(hex(0x9A6A28), [&] {
        for (int i = 0; i < 7; ++i)
            b.cylinder({-0.05f, 0.204f + 0.06f * static_cast<float>(i), -0.05f},
                       radius(static_cast<float>(i) / 7) + 0.008f, 0.014f, 18, std::nullopt, false);
    });
    b.withColor(Pal::thatch * 0.85f, [&] {
        b.blob({-0.05f, 0.64f, -0.05f}, {0.05f, 0.035f, 0.05f}, 1, 0.1f, false, 0.08f, 0);
    });
    b.withColor(Pal::brick, [&] { b.cylinder({-0.11f, 0.59f, -0.09f}, 0.022f, 0.08f, 8, 0.018f); });
    b.barrel({0.3f, 0, 0}, 0.06f, 0.14f);
    b.barrel({0.3f, 0, -0.16f}, 0.055f, 0.12f);
    b.barrel({0.3f, 0.14f, -0.08f}, 0.045f, 0.1f);
    def.points = {{PointName::smoke, {-0.11f, 0.73f, -0.09f}}};
    return def;
}

} // namespace om::CraftModels
