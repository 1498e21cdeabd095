// The statue: a robed figure of pale stone raising a staff with a glowing lantern, on a stepped pedestal
// with a gold plaque, ringed by paving slabs and flowering grass.
#include "OstrelModels/Village/VillageModels.hpp"

#include <array>

namespace om::VillageModels {

ModelDef statue() {
    ModelDef def(810, 12000);
    MeshBuilder& b = *def.builder;
    using ModelMath::cos;
    using ModelMath::pi;
    using ModelMath::sin;
    b.withColor(Pal::stone * 0.95f, [&] {
        for (int k = 0; k < 12; ++k) {
            const float a = 2 * pi * static_cast<float>(k) / 12;
            b.with(Mat4::translation({0.3f * cos(a), 0.006f, 0.3f * sin(a)}) * ModelMath::rotationY(-a), [&] {
                b.box({0, 0, 0}, {0.08f, 0.012f, 0.14f}, 0.005f, 0.006f);
            });
        }
    });
    b.withColor(Pal::stoneDark, [&] { b.box({0, 0.03f, 0}, {0.38f, 0.06f, 0.38f}, 0.012f); });
    b.withColor(Pal::stoneDark * 1.08f, [&] { b.box({0, 0.075f, 0}, {0.3f, 0.03f, 0.3f}, 0.01f); });
    b.withColor(Pal::stone, [&] { b.box({0, 0.165f, 0}, {0.22f, 0.15f, 0.22f}, 0.012f); });
    b.withColor(Pal::stone * 1.08f, [&] {
        b.box({0, 0.245f, 0}, {0.26f, 0.022f, 0.26f}, 0.008f);
        b.box({0, 0.1f, 0}, {0.25f, 0.02f, 0.25f}, 0.006f);
    });
    b.withColor(Pal::gold, [&] { b.box({0, 0.17f, 0.112f}, {0.12f, 0.05f, 0.004f}, 0.001f); });
    b.withColor(Pal::gold * 0.7f, [&] {
        for (const float y : {0.162f, 0.178f})
            b.box({0, y, 0.115f}, {0.08f, 0.004f, 0.002f}, 0.0005f);
    });
    constexpr Float3 marble = hex(0xE4DED2);
    b.withColor(marble, [&] {
        b.cylinder({0, 0.256f, 0}, 0.075f, 0.03f, 12, 0.07f);
        b.cylinder({0, 0.286f, 0}, 0.07f, 0.16f, 12, 0.048f);
        b.blob({0, 0.45f, 0}, {0.058f, 0.03f, 0.05f}, 1, 0, false, 0.08f, 0);
        b.blob({0, 0.495f, 0}, {0.04f, 0.045f, 0.04f}, 1, 0, false, 0.08f, 0);
        b.beam({0.045f, 0.45f, 0}, {0.1f, 0.52f, 0.02f}, 0.014f, 5);
        b.beam({-0.045f, 0.45f, 0}, {-0.05f, 0.36f, 0.04f}, 0.013f, 5);
        b.blob({-0.05f, 0.35f, 0.045f}, {0.014f, 0.014f, 0.014f}, 0, 0, false, 0.08f, 0);
        b.beam({0.11f, 0.42f, 0.02f}, {0.12f, 0.64f, 0.02f}, 0.007f, 4);
    });
    b.withColor(marble * 0.88f, [&] {
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * pi / 4;
            b.beam({0.05f * cos(a), 0.43f, 0.05f * sin(a)}, {0.072f * cos(a), 0.29f, 0.072f * sin(a)}, 0.006f,
                   3);
        }
        b.blob({-0.01f, 0.51f, 0}, {0.047f, 0.048f, 0.046f}, 1, 0.03f, false, 0.08f, 0);
        b.cylinder({0, 0.39f, 0}, 0.056f, 0.016f, 12, 0.054f);
    });
    b.withColor(hex(0x5A5650), [&] {
        b.blob({0.03f, 0.495f, 0}, {0.016f, 0.03f, 0.03f}, 0, 0, false, 0.08f, 0);
    });
    b.withColor(Pal::iron, [&] { b.box({0.12f, 0.655f, 0.02f}, {0.035f, 0.008f, 0.035f}, 0.002f); });
    b.emissive = 0.6f;
    b.withColor(hex(0xFFB84A), [&] {
        b.blob({0.12f, 0.68f, 0.02f}, {0.018f, 0.026f, 0.018f}, 0, 0.2f, false, 0.08f, 0);
    });
    b.emissive = 0;
    b.withColor(Pal::iron, [&] { b.box({0.12f, 0.71f, 0.02f}, {0.035f, 0.008f, 0.035f}, 0.002f); });
    const std::array<Float3, 4> colours = {Pal::red, Pal::gold, Pal::blue, Pal::gold};
    for (int n = 0; n < 4; ++n) {
        const float a = 0.4f + static_cast<float>(n) * pi / 2;
        b.grassClump({0.24f * cos(a), 0, 0.24f * sin(a)}, 0.04f, Pal::leaf2);
        b.withColor(colours[static_cast<std::size_t>(n)], [&] {
            for (int k = 0; k < 3; ++k) {
                const float f = a + 0.12f * static_cast<float>(k);
                b.blob({0.25f * cos(f), 0.05f, 0.25f * sin(f)}, {0.012f, 0.012f, 0.012f}, 0, 0, false, 0.08f,
                       0);
            }
        });
    }
    def.points = {{PointName::light, {0.12f, 0.68f, 0.02f}}};
    return def;
}

} // namespace om::VillageModels
