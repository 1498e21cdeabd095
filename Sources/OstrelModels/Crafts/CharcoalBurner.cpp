// The charcoal burner: a smouldering clamp under a turf cap with glowing vents and a ring of billets, a
// ladder against it, the burner's log hut, sacks of charcoal, a log pile and loose lumps.
#include "OstrelModels/Crafts/CraftModels.hpp"

#include <cmath>

namespace om::CraftModels {

ModelDef charcoalBurner() {
    ModelDef def(702, 16000);
    MeshBuilder& b = *def.builder;
    constexpr Float3 glow = hex(0xFF7A28);
    constexpr Float3 charcoal = hex(0x2E2A2A);
    b.withColor(hex(0x5E5A3E), [&] {
        b.blob({0.05f, 0, 0.05f}, {0.32f, 0.26f, 0.3f}, 2, 0.08f, true, 0.08f, 0);
    });
    b.material = Material::foliage;
    b.withColor(Pal::moss, [&] {
        b.blob({0.05f, 0.12f, 0.05f}, {0.26f, 0.14f, 0.24f}, 1, 0.2f, false, 0.08f, 0);
    });
    b.material = Material::standard;
    b.emissive = 0.8f;
    b.withColor(glow, [&] { b.blob({0.2f, 0.06f, 0.28f}, {0.04f, 0.03f, 0.02f}, 0, 0.2f, false, 0.08f, 0); });
    b.emissive = 0;
    b.withColor(hex(0x4E4A34), [&] {
        for (int i = 0; i < 3; ++i) {
            const float y = 0.05f + 0.06f * static_cast<float>(i);
            const float q = y / 0.27f;
            const float f = std::sqrt(1 - q * q);
            b.with(Mat4::translation({0.05f, y, 0.05f}) *
                       Mat4::scale({0.32f * f + 0.006f, 1, 0.3f * f + 0.006f}),
                   [&] {
                       b.cylinder({0, 0, 0}, 1, 0.012f, 16 - 2 * i, std::nullopt, false, 0.04f);
                   });
        }
    });
    for (int k = 0; k < 11; ++k) {
        const float a = 0.2f + 2 * ModelMath::pi * static_cast<float>(k) / 11;
        const float r = b.rand(0.85f, 1.1f);
        b.withColor(Pal::bark * r, [&] {
            b.with(Mat4::translation(
                       {0.05f + 0.315f * ModelMath::cos(a), 0.025f, 0.05f + 0.295f * ModelMath::sin(a)}) *
                       ModelMath::rotationY(-a) * ModelMath::rotationZ(ModelMath::pi / 2),
                   [&] {
                       b.cylinder({0, -0.02f, 0}, 0.022f, 0.04f, 6);
                   });
        });
    }
    b.emissive = 0.7f;
    b.withColor(glow, [&] {
        for (const float a : {0.6f, 2.4f, 4.2f})
            b.blob({0.05f + 0.17f * ModelMath::cos(a), 0.215f, 0.05f + 0.16f * ModelMath::sin(a)},
                   {0.016f, 0.01f, 0.016f}, 0, 0.2f, false, 0.08f, 0);
    });
    b.emissive = 0;
    b.withColor(Pal::woodLight * 0.85f, [&] {
        b.beam({0.37f, 0, -0.09f}, {0.22f, 0.24f, -0.06f}, 0.007f, 4);
        b.beam({0.37f, 0, -0.01f}, {0.22f, 0.24f, 0.02f}, 0.007f, 4);
        for (int k = 1; k <= 4; ++k) {
            const float fk = static_cast<float>(k);
            b.beam({0.37f - 0.03f * fk, 0.048f * fk, -0.09f + 0.006f * fk},
                   {0.37f - 0.03f * fk, 0.048f * fk, -0.01f + 0.006f * fk}, 0.005f, 3);
        }
    });
    b.with(Mat4::translation({-0.3f, 0, -0.25f}), [&] {
        b.logWalls(0.12f, 0.1f, 0.2f);
        b.gableEnds(0.12f, 0.1f, 0.2f, 0.14f, Pal::bark, false);
        b.with(Mat4::translation({0, 0.2f, 0}),
               [&] { b.thatchGable(0.24f, 0.2f, 0.14f, 0.05f, Pal::thatch * 0.9f); });
        b.onFace(Face::south, 0.12f, 0.1f, [&] {
            b.withColor(hex(0x2A211C), [&] {
                b.box({0.02f, 0.08f, 0.004f}, {0.08f, 0.15f, 0.008f}, 0.003f);
            });
            b.doorHood(0.02f, 0.17f, 0.12f, Pal::thatch * 0.8f, 0.08f);
        });
        b.chimney({-0.09f, 0.16f, -0.02f}, 0.18f, 0.06f);
    });
    b.withColor(hex(0x3A3632), [&] { b.box({-0.39f, 0.18f, -0.27f}, {0.07f, 0.02f, 0.07f}, 0.006f); });
    b.material = Material::cloth;
    b.withColor(hex(0xB09A72), [&] {
        b.blob({-0.2f, 0.05f, -0.1f}, {0.035f, 0.05f, 0.03f}, 1, 0.12f, true, 0.08f, 0);
    });
    b.withColor(hex(0xB09A72) * 0.9f, [&] {
        b.blob({-0.12f, 0.05f, -0.1f}, {0.035f, 0.05f, 0.03f}, 1, 0.12f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.withColor(charcoal, [&] {
        for (const float x : {-0.2f, -0.12f})
            b.blob({x, 0.1f, -0.1f}, {0.022f, 0.01f, 0.02f}, 0, 0.3f, false, 0.08f, 0);
    });
    b.logPile({0.34f, 0, -0.22f}, 6, 0.3f);
    b.withColor(charcoal, [&] {
        for (int i = 0; i < 4; ++i) {
            const float x = b.rand(-0.1f, 0.1f);
            b.blob({x, 0.02f, 0.36f}, {0.03f, 0.03f, 0.03f}, 0, 0.3f, false, 0.08f, 0);
        }
    });
    def.points = {{PointName::smoke, {0.05f, 0.32f, 0.05f}}};
    return def;
}

} // namespace om::CraftModels
