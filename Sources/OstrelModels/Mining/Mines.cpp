// The mines, the ore cart and the deposit markers.
#include "OstrelModels/Mining/MiningModels.hpp"

namespace om::MiningModels {

namespace {

constexpr Float3 mound = hex(0x9C9486);
constexpr Float3 drift = hex(0x1E1A18);

std::uint64_t raw(DepositKind kind) { return static_cast<std::uint64_t>(kind); }

} // namespace

Float3 oreColor(DepositKind kind) {
    switch (kind) {
    case DepositKind::coal:
        return hex(0x2E2A2A);
    case DepositKind::iron:
        return hex(0x9A5A3E);
    case DepositKind::gold:
        return hex(0xE3B64D);
    case DepositKind::granite:
        return hex(0xB3AEA4);
    default:
        return {1, 1, 1};
    }
}

ModelDef mine(DepositKind kind) {
    ModelDef def(500 + raw(kind), 16000);
    MeshBuilder& b = *def.builder;
    const Float3 ore = oreColor(kind);
    b.with(Mat4::scale({1.4f, 1.4f, 1.4f}), [&] {
        b.withColor(mound, [&] {
            b.blob({-0.08f, 0.05f, -0.12f}, {0.42f, 0.34f, 0.34f}, 2, 0.18f, true, 0.08f);
            b.blob({0.22f, 0.02f, -0.2f}, {0.2f, 0.2f, 0.2f}, 1, 0.2f, true, 0.08f);
            b.blob({-0.3f, 0.02f, 0.05f}, {0.18f, 0.15f, 0.17f}, 1, 0.2f, true, 0.08f);
        });
        b.material = Material::foliage;
        b.withColor(Pal::moss, [&] {
            b.blob({-0.08f, 0.34f, -0.12f}, {0.2f, 0.06f, 0.18f}, 1, 0.3f, false, 0.08f);
        });
        b.material = Material::standard;
        b.withColor(drift, [&] { b.box({0.02f, 0.13f, 0.19f}, {0.2f, 0.24f, 0.06f}, 0.02f, 0); });
        b.withColor(Pal::timber, [&] {
            b.box({-0.1f, 0.14f, 0.23f}, {0.045f, 0.28f, 0.045f}, 0.008f, 0.004f);
            b.box({0.14f, 0.14f, 0.23f}, {0.045f, 0.28f, 0.045f}, 0.008f, 0.004f);
            b.box({0.02f, 0.29f, 0.23f}, {0.34f, 0.05f, 0.06f}, 0.01f, 0.004f);
        });
        b.withColor(Pal::woodLight, [&] { b.box({0.02f, 0.36f, 0.25f}, {0.14f, 0.07f, 0.015f}, 0.004f); });
        b.withColor(ore, [&] {
            b.blob({0.02f, 0.36f, 0.26f}, {0.025f, 0.022f, 0.01f}, 0, 0.1f, false, 0.08f);
        });
        b.lantern({0.17f, 0.2f, 0.26f});
        b.withColor(Pal::woodDark, [&] {
            for (int i = 0; i < 5; ++i)
                b.box({0.02f, 0.008f, 0.28f + 0.07f * static_cast<float>(i)}, {0.2f, 0.016f, 0.03f}, 0.003f,
                      0);
        });
        b.withColor(Pal::iron, [&] {
            for (const float x : {-0.05f, 0.09f})
                b.box({x, 0.02f, 0.42f}, {0.012f, 0.012f, 0.34f}, 0.002f, 0);
        });
        b.withColor(ore * 1.1f, [&] {
            for (int i = 0; i < 14; ++i) {
                const float x = b.rand(0.22f, 0.42f);
                const float z = b.rand(0.14f, 0.36f);
                const float r = b.rand(0.04f, 0.075f);
                b.blob({x, 0.02f, z}, {r, r, r}, 0, 0.25f, true, 0.08f);
            }
            b.blob({0.32f, 0.05f, 0.25f}, {0.1f, 0.07f, 0.09f}, 1, 0.3f, true, 0.08f);
        });
        b.pennant({-0.08f, 0.3f, -0.1f}, 0.42f, ore * (kind == DepositKind::coal ? 1.5f : 1.05f));
        b.withColor(Pal::wood * 0.85f, [&] {
            for (const float x : {-0.15f, 0.19f})
                for (int i = 0; i < 4; ++i)
                    b.box({x, 0.035f + 0.065f * static_cast<float>(i), 0.215f}, {0.055f, 0.058f, 0.02f},
                          0.004f, 0.003f);
        });
        b.withColor(Pal::timber, [&] {
            b.beam({-0.1f, 0.2f, 0.25f}, {-0.04f, 0.27f, 0.25f}, 0.008f, 4);
            b.beam({0.14f, 0.2f, 0.25f}, {0.08f, 0.27f, 0.25f}, 0.008f, 4);
            b.box({0.02f, 0.325f, 0.23f}, {0.4f, 0.025f, 0.07f}, 0.006f, 0);
        });
        b.withColor(Pal::woodDark, [&] {
            b.with(Mat4::translation({0.02f, 0.35f, 0.25f}) * ModelMath::rotationX(0.3f), [&] {
                b.box({0, 0, 0}, {0.42f, 0.014f, 0.1f}, 0.004f, 0);
            });
        });
        b.with(Mat4::translation({-0.33f, 0, 0.31f}), [&] {
            b.walls(0.08f, 0.07f, 0.15f, Pal::wood * 0.8f, 0);
            b.withColor(Pal::timber, [&] {
                for (const float x : {-0.08f, 0.08f})
                    for (const float z : {-0.07f, 0.07f})
                        b.box({x, 0.08f, z}, {0.022f, 0.16f, 0.022f}, 0.003f, 0);
            });
            b.onFace(Face::east, 0.08f, 0.07f, [&] { b.window(0, 0.1f, 0.05f, 0.04f, false); });
            b.withColor(Pal::roofSlate, [&] {
                for (int i = 0; i < 3; ++i) {
                    const float fi = static_cast<float>(i);
                    b.with(Mat4::translation({-0.06f + 0.055f * fi, 0.19f - 0.016f * fi, 0}) *
                               ModelMath::rotationZ(-0.28f),
                           [&] {
                               b.box({0, 0, 0}, {0.07f, 0.012f, 0.2f}, 0.003f, 0.002f);
                           });
                }
            });
        });
        b.barrel({-0.21f, 0, 0.27f}, 0.035f, 0.08f);
        b.withColor(Pal::woodLight * 0.9f, [&] {
            for (const Float3 p :
                 {Float3(-0.2f, 0.015f, 0.44f), Float3(-0.17f, 0.015f, 0.44f), Float3(-0.14f, 0.015f, 0.44f),
                  Float3(-0.185f, 0.042f, 0.44f), Float3(-0.155f, 0.042f, 0.44f)})
                b.with(Mat4::translation(p) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
                    b.cylinder({0, -0.09f, 0}, 0.014f, 0.18f, 6);
                });
        });
        b.withColor(Pal::woodLight, [&] { b.beam({0.2f, 0, 0.27f}, {0.17f, 0.2f, 0.25f}, 0.006f, 4); });
        b.withColor(Pal::iron, [&] { b.beam({0.13f, 0.2f, 0.25f}, {0.21f, 0.19f, 0.25f}, 0.007f, 4); });
    });
    def.points = {{"cart", {0.028f, 0, 0.42f}}, {PointName::light, {0.238f, 0.322f, 0.378f}}};
    return def;
}

ModelDef cart() {
    ModelDef def(510);
    MeshBuilder& b = *def.builder;
    b.groundAO = false;
    b.withColor(Pal::wood, [&] { b.box({0, 0.07f, 0}, {0.14f, 0.07f, 0.2f}, 0.01f, 0); });
    b.withColor(Pal::iron, [&] {
        for (const float x : {-0.075f, 0.075f})
            for (const float z : {-0.06f, 0.06f})
                b.with(Mat4::translation({x, 0.03f, z}) * ModelMath::rotationZ(ModelMath::pi / 2), [&] {
                    b.cylinder({0, -0.01f, 0}, 0.028f, 0.02f, 8);
                });
    });
    b.withColor(hex(0x4A4440), [&] { b.blob({0, 0.11f, 0}, {0.06f, 0.03f, 0.08f}, 1, 0.3f, false, 0.08f); });
    return def;
}

ModelDef marker(DepositKind kind) {
    ModelDef def(560 + raw(kind));
    MeshBuilder& b = *def.builder;
    const bool coal = kind == DepositKind::coal;
    const Float3 tone = oreColor(kind) * (coal ? 1.35f : 1.05f);
    b.material = Material::ground;
    for (int i = 0; i < 16; ++i) {
        const float a0 = 2 * ModelMath::pi * static_cast<float>(i) / 16;
        const float a1 = 2 * ModelMath::pi * static_cast<float>(i + 1) / 16;
        b.polyFacing({{0.3f * ModelMath::cos(a0), 0.02f, 0.3f * ModelMath::sin(a0)},
                      {0.3f * ModelMath::cos(a1), 0.02f, 0.3f * ModelMath::sin(a1)},
                      {0.38f * ModelMath::cos(a1), 0.02f, 0.38f * ModelMath::sin(a1)},
                      {0.38f * ModelMath::cos(a0), 0.02f, 0.38f * ModelMath::sin(a0)}},
                     {0, 1, 0}, tone);
    }
    b.material = Material::standard;
    b.withColor(Pal::woodLight, [&] { b.box({0, 0.36f, 0}, {0.035f, 0.72f, 0.035f}, 0.008f); });
    b.withColor(Pal::timber, [&] { b.box({0.11f, 0.7f, 0}, {0.24f, 0.022f, 0.022f}, 0.004f); });
    b.material = Material::cloth;
    b.sway = 0.6f;
    b.withColor(tone, [&] {
        for (const float z : {0.004f, -0.004f})
            b.polyFacing({{0.01f, 0.69f, z},
                          {0.22f, 0.69f, z},
                          {0.22f, 0.46f, z},
                          {0.115f, 0.42f, z},
                          {0.01f, 0.46f, z}},
                         {0, 0, z});
    });
    b.sway = 0;
    b.material = Material::standard;
    b.withColor(coal ? hex(0xE8E2D8) : hex(0xFFF6E0), [&] {
        b.blob({0.115f, 0.575f, 0.012f}, {0.035f, 0.035f, 0.006f}, 1, 0, false, 0.08f);
    });
    b.emissive = kind == DepositKind::gold ? 0.5f : 0;
    b.withColor(tone, [&] {
        for (int i = 0; i < 7; ++i) {
            const float x = b.rand(-0.16f, 0);
            const float z = b.rand(-0.08f, 0.12f);
            const float r = b.rand(0.04f, 0.07f);
            b.blob({x, 0.03f, z}, {r, r, r}, 0, 0.3f, true, 0.08f);
        }
    });
    b.emissive = 0;
    return def;
}

} // namespace om::MiningModels
