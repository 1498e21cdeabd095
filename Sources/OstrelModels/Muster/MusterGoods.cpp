// The goods of the muster chain: leather, the bow, leather armour, the sword, armour, beer, the spear,
// the crossbow and coin.
#include "OstrelModels/Goods/GoodFrame.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"

namespace om::MusterModels {

namespace {

using ModelMath::pi;
using ModelMath::rotationZ;

void leather(MeshBuilder& b) {
    b.withColor(hide, [&] {
        b.with(rotationZ(pi / 2), [&] {
            b.cylinder({0, -0.06f, 0}, 0.028f, 0.12f, 8, std::nullopt, true, 0.08f);
        });
    });
    b.withColor(hideDark, [&] {
        for (const float x : {-0.03f, 0.03f})
            b.with(Mat4::translation({x, 0, 0}) * rotationZ(pi / 2), [&] {
                b.cylinder({0, -0.004f, 0}, 0.03f, 0.008f, 8, std::nullopt, false);
            });
    });
}

void leatherArmor(MeshBuilder& b) {
    b.withColor(hide, [&] { b.blob({0, 0.045f, 0}, {0.05f, 0.05f, 0.03f}, 1, 0.05f, true, 0.08f, 0); });
    b.withColor(hideDark, [&] { b.box({0, 0.03f, 0}, {0.105f, 0.012f, 0.065f}, 0.004f); });
    b.withColor(Pal::gold, [&] { b.box({0, 0.03f, 0.033f}, {0.014f, 0.014f, 0.004f}, 0.002f); });
}

void sword(MeshBuilder& b) {
    b.withColor(steel, [&] { b.box({0.02f, 0.008f, 0}, {0.17f, 0.006f, 0.022f}, 0.002f); });
    b.withColor(Pal::gold, [&] { b.box({-0.068f, 0.008f, 0}, {0.01f, 0.01f, 0.07f}, 0.002f); });
    b.withColor(Pal::woodDark, [&] { b.box({-0.095f, 0.008f, 0}, {0.045f, 0.012f, 0.014f}, 0.003f); });
}

void armor(MeshBuilder& b) {
    b.withColor(steel * 0.9f, [&] {
        b.blob({0, 0.05f, 0}, {0.052f, 0.055f, 0.032f}, 1, 0.02f, true, 0.08f, 0);
    });
    b.withColor(steel, [&] {
        for (const float z : {-0.05f, 0.05f})
            b.blob({0, 0.08f, z}, {0.03f, 0.02f, 0.022f}, 1, 0, false, 0.08f, 0);
    });
    b.withColor(Pal::red, [&] { b.box({0.03f, 0.05f, 0}, {0.01f, 0.06f, 0.03f}, 0.002f); });
}

void beer(MeshBuilder& b) {
    b.withColor(Pal::woodDark, [&] { b.cylinder({0, 0, 0}, 0.036f, 0.065f, 10, 0.034f); });
    b.withColor(Pal::iron, [&] {
        b.cylinder({0, 0.012f, 0}, 0.038f, 0.006f, 10, std::nullopt, false);
        b.cylinder({0, 0.048f, 0}, 0.037f, 0.006f, 10, std::nullopt, false);
    });
    b.withColor(hex(0xF4EEDC), [&] {
        b.blob({0, 0.066f, 0}, {0.03f, 0.01f, 0.03f}, 1, 0.2f, false, 0.08f, 0);
    });
}

void spear(MeshBuilder& b) {
    b.withColor(Pal::woodLight, [&] { b.beam({-0.13f, 0.012f, 0}, {0.1f, 0.012f, 0}, 0.006f, 5); });
    b.withColor(steel, [&] {
        b.with(Mat4::translation({0.1f, 0.012f, 0}) * rotationZ(-pi / 2), [&] {
            b.cone({0, 0, 0}, 0.014f, 0.05f, 6, 0, 0);
        });
    });
    b.withColor(hideDark, [&] { b.cylinder({0.095f, 0.012f, 0}, 0.008f, 0.01f, 6); });
}

void crossbow(MeshBuilder& b) {
    b.withColor(Pal::woodDark, [&] { b.box({0, 0.012f, 0}, {0.17f, 0.016f, 0.02f}, 0.003f); });
    b.withColor(steel, [&] { b.box({0.07f, 0.016f, 0}, {0.012f, 0.008f, 0.15f}, 0.002f); });
    b.withColor(Pal::cloth, [&] {
        b.beam({0.072f, 0.02f, -0.074f}, {0.02f, 0.02f, 0}, 0.0015f, 3);
        b.beam({0.02f, 0.02f, 0}, {0.072f, 0.02f, 0.074f}, 0.0015f, 3);
    });
}

void coin(MeshBuilder& b) {
    b.withColor(hide, [&] { b.blob({0, 0.035f, 0}, {0.04f, 0.035f, 0.04f}, 1, 0.12f, true, 0.08f, 0); });
    b.withColor(hideDark, [&] { b.cylinder({0, 0.062f, 0}, 0.014f, 0.012f, 8); });
    b.withColor(Pal::gold, [&] {
        for (int i = 0; i < 3; ++i) {
            const float fi = static_cast<float>(i);
            b.cylinder({0.045f + 0.012f * fi, 0.004f * fi, -0.007f + 0.014f * static_cast<float>(i % 2)},
                       0.014f, 0.004f, 10);
        }
    });
}

} // namespace

ModelDef good(Good g) {
    ModelDef def = goodFrame(1020, g);
    MeshBuilder& b = *def.builder;
    switch (g) {
    case Good::leather:
        leather(b);
        break;
    case Good::bow:
        b.withColor(Pal::woodDark, [&] {
            b.with(rotationZ(-pi / 2) * Mat4::translation({0, -0.12f, 0}), [&] {
                bowShape(b, {0, 0, 0}, 0.24f);
            });
        });
        break;
    case Good::leatherArmor:
        leatherArmor(b);
        break;
    case Good::sword:
        sword(b);
        break;
    case Good::armor:
        armor(b);
        break;
    case Good::beer:
        beer(b);
        break;
    case Good::spear:
        spear(b);
        break;
    case Good::crossbow:
        crossbow(b);
        break;
    case Good::coin:
        coin(b);
        break;
    default:
        break;
    }
    return def;
}

} // namespace om::MusterModels
