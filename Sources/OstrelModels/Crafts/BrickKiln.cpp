// The brick kiln: a domed brick kiln with a chimney and a glowing fire mouth ringed by stones, a roofed
// drying rack of unfired bricks, a criss-cross stack of fired bricks, a moulding table and a log pile.
#include "OstrelModels/Crafts/CraftModels.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace om::CraftModels {

namespace {

// The radius of the dome (horizontal 0.3, vertical 0.4, centred 0.04 up) at height h, plus `extra`; the
// bare extra outside the dome.
float domeRadius(float h, float extra) {
    const float q = (h - 0.04f) / 0.4f;
    return 0.3f * std::sqrt(std::max(0.0f, 1 - q * q)) + extra;
}

} // namespace

ModelDef brickKiln() {
    ModelDef def(701, 24000);
    MeshBuilder& b = *def.builder;
    const Float3 k{-0.02f, 0, -0.04f};
    b.material = Material::ground;
    b.withColor(hex(0xA88A68), [&] {
        b.blob({0.05f, -0.02f, 0.05f}, {0.5f, 0.03f, 0.42f}, 2, 0.08f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    for (int i = 0; i < 14; ++i) {
        const float a = 2 * ModelMath::pi * static_cast<float>(i) / 14;
        const float r = b.rand(0.82f, 1.05f);
        b.withColor(Pal::stone * r, [&] {
            b.box({-0.02f + 0.3f * ModelMath::cos(a), 0.025f, -0.04f + 0.3f * ModelMath::sin(a)},
                  {0.1f, 0.05f, 0.07f}, 0.012f, 0.004f);
        });
    }
    b.withColor(brickCol, [&] {
        b.blob(k + Float3(0, 0.04f, 0), {0.3f, 0.4f, 0.3f}, 2, 0.03f, true, 0.08f, 0);
    });
    b.withColor(brickCol * 0.7f, [&] {
        for (int i = 0; i < 5; ++i) {
            const float h = 0.08f + 0.065f * static_cast<float>(i);
            b.cylinder(k + Float3(0, h, 0), domeRadius(h, 0.004f), 0.006f, 18, std::nullopt, false);
        }
    });
    b.withColor(Pal::iron, [&] {
        for (const float h : {0.12f, 0.25f})
            b.cylinder(k + Float3(0, h, 0), domeRadius(h, 0.008f), 0.012f, 18, std::nullopt, false);
    });
    b.chimney({-0.02f, 0.36f, -0.04f}, 0.22f, 0.08f);
    b.emissive = 1;
    b.withColor(hex(0xFF8A30), [&] {
        b.with(Mat4::translation({-0.02f, 0.1f, 0.25f}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
            b.cylinder({0, 0, 0}, 0.07f, 0.02f, 10);
        });
    });
    b.emissive = 0;
    b.withColor(hex(0x3A2A22), [&] { b.box({-0.02f, 0.08f, 0.24f}, {0.16f, 0.12f, 0.02f}, 0.01f); });
    for (int i = 0; i < 7; ++i) {
        const float a = ModelMath::pi * static_cast<float>(i) / 6;
        b.withColor(brickCol * (i % 2 == 0 ? 0.82f : 0.95f), [&] {
            b.with(Mat4::translation(
                       {-0.02f + 0.1f * ModelMath::cos(a), 0.12f + 0.09f * ModelMath::sin(a), 0.262f}) *
                       ModelMath::rotationZ(a - ModelMath::pi / 2),
                   [&] {
                       b.box({0, 0, 0}, {0.035f, 0.05f, 0.04f}, 0.005f, 0);
                   });
        });
    }
    b.withColor(Pal::iron, [&] { b.box({-0.02f, 0.02f, 0.29f}, {0.2f, 0.012f, 0.05f}, 0.003f); });
    b.withColor(Pal::timber, [&] {
        for (const float x : {0.28f, 0.48f}) {
            b.box({x, 0.17f, -0.29f}, {0.03f, 0.34f, 0.03f}, 0.005f);
            b.box({x, 0.13f, 0.05f}, {0.03f, 0.26f, 0.03f}, 0.005f);
            b.beam({x, 0.18f, 0.05f}, {x, 0.25f, -0.02f}, 0.008f, 4);
        }
        b.box({0.38f, 0.335f, -0.29f}, {0.24f, 0.025f, 0.03f}, 0.004f);
        b.box({0.38f, 0.255f, 0.05f}, {0.24f, 0.025f, 0.03f}, 0.004f);
    });
    const std::array<Float2, 2> rack = {{{0.17f, 0.255f}, {-0.15f, 0.355f}}};
    b.with(Mat4::translation({0.38f, 0, -0.12f}) * ModelMath::rotationY(ModelMath::pi / 2),
           [&] { b.profileRoof(0.21f, rack, Pal::roofRed * 0.92f, false, 0.024f); });
    b.withColor(Pal::woodLight * 0.85f, [&] {
        for (const float y : {0.05f, 0.14f})
            b.box({0.38f, y, -0.12f}, {0.17f, 0.012f, 0.28f}, 0.002f);
    });
    for (const float y : {0.074f, 0.164f})
        for (const float x : {0.33f, 0.38f, 0.43f})
            for (const float z : {-0.18f, -0.06f}) {
                const float r = b.rand(0.95f, 1.08f);
                b.withColor(clayCol * r, [&] { b.box({x, y, z}, {0.04f, 0.026f, 0.08f}, 0.004f); });
            }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const float o = -0.05f + 0.05f * static_cast<float>(i);
            const float y = 0.02f + 0.04f * static_cast<float>(j);
            const float r = b.rand(0.9f, 1.1f);
            b.withColor(brickCol * r, [&] {
                if (j % 2 == 0)
                    b.box({0.3f, y, 0.22f + o}, {0.12f, 0.035f, 0.045f}, 0.006f);
                else
                    b.box({0.3f + o, y, 0.22f}, {0.045f, 0.035f, 0.12f}, 0.006f);
            });
        }
    b.withColor(Pal::woodDark, [&] {
        for (const float x : {-0.4f, -0.26f})
            b.box({x, 0.05f, 0.36f}, {0.02f, 0.1f, 0.08f}, 0.002f);
    });
    b.withColor(Pal::woodLight, [&] { b.box({-0.33f, 0.105f, 0.36f}, {0.2f, 0.014f, 0.1f}, 0.003f); });
    b.withColor(clayCol, [&] { b.box({-0.36f, 0.125f, 0.36f}, {0.06f, 0.03f, 0.05f}, 0.006f); });
    b.withColor(Pal::woodDark, [&] { b.box({-0.29f, 0.122f, 0.36f}, {0.05f, 0.022f, 0.07f}, 0.002f); });
    b.logPile({-0.36f, 0, 0.14f}, 4, ModelMath::pi / 2);
    def.points = {{PointName::smoke, {-0.02f, 0.62f, -0.04f}}, {PointName::light, {-0.02f, 0.1f, 0.27f}}};
    return def;
}

} // namespace om::CraftModels
