// The trade post, a market stall under a striped awning, and the trade rider on his packed donkey.
#include "OstrelModels/Library/BuildingModels.hpp"

#include <array>

namespace om {

namespace {
constexpr Float3 teal = hex(0x417F83);
} // namespace

ModelDef BuildingModels::tradePost() {
    ModelDef def(840, 30000);
    MeshBuilder& b = *def.builder;
    b.stonePlinth(0.36f, 0.28f, 0.035f);
    b.withColor(Pal::timber, [&] {
        for (const float x : {-0.3f, 0.3f}) {
            b.beam({x, 0.03f, -0.22f}, {x, 0.54f, -0.22f}, 0.018f, 4);
            b.beam({x, 0.03f, 0.22f}, {x, 0.54f, 0.22f}, 0.018f, 4);
        }
        b.box({0, 0.52f, 0}, {0.65f, 0.035f, 0.04f}, 0.004f);
    });
    b.withColor(Pal::wood, [&] { b.box({0, 0.14f, 0.19f}, {0.6f, 0.21f, 0.09f}, 0.008f); });
    b.withColor(Pal::woodLight, [&] { b.box({0, 0.255f, 0.18f}, {0.66f, 0.03f, 0.18f}, 0.005f); });
    b.material = Material::cloth;
    for (int i = 0; i < 7; ++i)
        b.withColor(i % 2 == 0 ? teal : Pal::cloth, [&] {
            b.with(Mat4::translation({-0.3f + 0.1f * static_cast<float>(i), 0.55f, 0}) *
                       ModelMath::rotationX(0.12f),
                   [&] {
                       b.box({0, 0, 0}, {0.1f, 0.012f, 0.63f}, 0.002f);
                       b.box({0, -0.035f, 0.31f}, {0.1f, 0.07f, 0.01f}, 0.002f);
                   });
        });
    b.material = Material::standard;
    b.withColor(Pal::woodLight * 0.78f, [&] {
        for (int k = 0; k < 6; ++k)
            b.box({0, 0.04f, -0.2f + 0.07f * static_cast<float>(k)}, {0.62f, 0.012f, 0.064f}, 0.002f, 0.002f);
    });
    b.withColor(Pal::timber, [&] {
        for (const float x : {-0.3f, 0.3f}) {
            b.beam({x, 0.42f, -0.22f}, {0.72f * x, 0.53f, -0.22f}, 0.009f, 4);
            b.beam({x, 0.42f, 0.22f}, {0.72f * x, 0.53f, 0.22f}, 0.009f, 4);
        }
        for (const float z : {-0.22f, 0.22f})
            b.box({0, 0.5f, z}, {0.62f, 0.03f, 0.03f}, 0.004f);
    });
    b.with(Mat4::translation({0, 0, -0.235f}), [&] { b.boarding(0.58f, 0.4f, 0.04f, Pal::wood * 0.85f); });
    b.withColor(Pal::woodDark, [&] {
        for (const float y : {0.2f, 0.33f})
            b.box({0, y, -0.2f}, {0.56f, 0.014f, 0.06f}, 0.002f);
    });
    const std::array<Float3, 4> bolts = {teal, Pal::red, Pal::cloth, hex(0xE0B04A)};
    for (int i = 0; i < 4; ++i)
        b.withColor(bolts[static_cast<std::size_t>(i)], [&] {
            b.with(Mat4::translation({-0.2f + 0.06f * static_cast<float>(i), 0.234f, -0.2f}) *
                       ModelMath::rotationX(ModelMath::pi / 2),
                   [&] {
                       b.cylinder({0, -0.025f, 0}, 0.02f, 0.05f, 8);
                   });
        });
    const std::array<Float3, 3> jars = {hex(0xB8613B), hex(0x3F7E9A), hex(0xC8683E)};
    for (int i = 0; i < 3; ++i)
        b.withColor(jars[static_cast<std::size_t>(i)], [&] {
            b.blob({0.08f + 0.07f * static_cast<float>(i), 0.36f, -0.2f}, {0.026f, 0.03f, 0.026f}, 1, 0.04f,
                   false, 0.08f, 0);
        });
    b.barrel({-0.22f, 0.045f, -0.08f}, 0.07f, 0.15f);
    b.withColor(Pal::cloth, [&] {
        b.blob({0.2f, 0.11f, -0.08f}, {0.08f, 0.08f, 0.07f}, 1, 0.08f, true, 0.08f, 0);
        b.blob({0.27f, 0.09f, 0.02f}, {0.06f, 0.06f, 0.055f}, 1, 0.08f, true, 0.08f, 0);
    });
    b.withColor(Pal::red, [&] { b.box({0.2f, 0.17f, -0.08f}, {0.03f, 0.012f, 0.03f}, 0.003f); });
    b.crate({0.4f, 0, -0.05f}, 0.1f, 0.3f);
    b.crate({0.4f, 0.1f, -0.05f}, 0.08f, 0.1f);
    b.withColor(Pal::iron, [&] { b.beam({-0.26f, 0.5f, 0.22f}, {-0.26f, 0.44f, 0.22f}, 0.003f, 3); });
    b.emissive = 0.8f;
    b.withColor(Pal::glassLit, [&] { b.box({-0.26f, 0.42f, 0.22f}, {0.03f, 0.04f, 0.03f}, 0.004f); });
    b.emissive = 0;
    b.withColor(Pal::iron, [&] { b.box({-0.26f, 0.445f, 0.22f}, {0.036f, 0.008f, 0.036f}, 0.002f); });
    b.withColor(Pal::gold, [&] {
        b.beam({0, 0.27f, 0.18f}, {0, 0.4f, 0.18f}, 0.009f, 5);
        b.beam({-0.09f, 0.39f, 0.18f}, {0.09f, 0.39f, 0.18f}, 0.007f, 5);
        for (const float x : {-0.08f, 0.08f}) {
            b.beam({x, 0.39f, 0.18f}, {x, 0.32f, 0.18f}, 0.003f, 3);
            b.cylinder({x, 0.315f, 0.18f}, 0.04f, 0.008f, 8);
        }
    });
    b.withColor(Pal::woodDark, [&] { b.box({0.34f, 0.39f, 0.23f}, {0.12f, 0.09f, 0.02f}, 0.008f); });
    b.withColor(Pal::gold, [&] {
        b.blob({0.34f, 0.39f, 0.245f}, {0.026f, 0.026f, 0.004f}, 1, 0, false, 0.08f, 0);
    });
    return def;
}

ModelDef VillageModels::tradeRider() {
    ModelDef def(841, 6000);
    MeshBuilder& b = *def.builder;
    donkey(b, {0, 0, 0}, 0, true, true);
    b.withColor(hex(0x436E78), [&] {
        b.blob({0.012f, 0.205f, 0}, {0.033f, 0.058f, 0.035f}, 1, 0.02f, false, 0.08f, 0);
        for (const float s : {-1.0f, 1.0f}) {
            b.beam({0.012f, 0.24f, 0.033f * s}, {0.042f, 0.21f, 0.045f * s}, 0.012f, 5);
            b.beam({0.042f, 0.21f, 0.045f * s}, {0.07f, 0.22f, 0.026f * s}, 0.01f, 5);
        }
    });
    b.withColor(hex(0x634F3C), [&] {
        for (const float s : {-1.0f, 1.0f}) {
            b.beam({0.01f, 0.16f, 0.02f * s}, {0.044f, 0.135f, 0.064f * s}, 0.016f, 5);
            b.beam({0.044f, 0.135f, 0.064f * s}, {0.022f, 0.075f, 0.069f * s}, 0.012f, 5);
        }
    });
    b.withColor(Pal::woodDark, [&] {
        for (const float s : {-1.0f, 1.0f}) {
            b.box({0.032f, 0.07f, 0.069f * s}, {0.04f, 0.02f, 0.024f}, 0.006f);
            b.beam({0.071f, 0.22f, 0.026f * s}, {0.15f, 0.15f, 0.022f * s}, 0.002f, 3);
        }
    });
    b.withColor(hex(0xD6AE86), [&] {
        b.blob({0.014f, 0.279f, 0}, {0.027f, 0.033f, 0.026f}, 1, 0.01f, false, 0.08f, 0);
        b.blob({0.04f, 0.28f, 0}, {0.009f, 0.01f, 0.009f}, 0, 0, false, 0.08f, 0);
        for (const float s : {-1.0f, 1.0f})
            b.blob({0.071f, 0.22f, 0.026f * s}, {0.01f, 0.009f, 0.008f}, 0, 0, false, 0.08f, 0);
    });
    b.withColor(Pal::thatch, [&] {
        b.cylinder({0.014f, 0.302f, 0}, 0.047f, 0.009f, 10);
        b.cone({0.014f, 0.31f, 0}, 0.029f, 0.025f, 10, 0, 0);
    });
    return def;
}

} // namespace om
