// The smelter: a square stone shaft furnace glowing at its throat, tap hole and runnel, a charging
// ladder, bellows with a blast pipe, an open shed with a quenching trough and iron bars, ore and coal.
#include "OstrelModels/Mining/MiningModels.hpp"

#include <array>

namespace om::MiningModels {

ModelDef smelter() {
    ModelDef def(520, 16000);
    MeshBuilder& b = *def.builder;
    b.material = Material::ground;
    b.withColor(hex(0x6E6458), [&] {
        b.blob({-0.05f, -0.02f, 0.08f}, {0.48f, 0.03f, 0.42f}, 2, 0.08f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.stonePlinth(0.25f, 0.25f, 0.03f);
    const Float3 top = b.taperedTower({-0.12f, 0.03f, -0.08f}, 0.4f, 0.24f, 0.51f, hex(0x9A8E80));
    const Float3 c{-0.12f, 0, -0.08f};
    b.withColor(Pal::stoneDark, [&] {
        const float q = ModelMath::pi / 4;
        for (const auto& [corner, yaw] : {std::pair{Float3(-0.205f, 0, -0.205f), 3 * q},
                                          {Float3(0.205f, 0, -0.205f), q},
                                          {Float3(-0.205f, 0, 0.205f), -3 * q},
                                          {Float3(0.205f, 0, 0.205f), -q}})
            b.with(Mat4::translation(c + corner) * ModelMath::rotationY(yaw), [&] {
                b.box({0, 0.1f, 0}, {0.06f, 0.2f, 0.05f}, 0.008f);
                b.box({-0.008f, 0.215f, 0}, {0.04f, 0.04f, 0.045f}, 0.008f);
            });
    });
    b.withColor(Pal::iron, [&] {
        for (const float h : {0.16f, 0.36f})
            b.box(c + Float3(0, h, 0), {0.42f - 0.3f * h, 0.022f, 0.42f - 0.3f * h}, 0.004f);
    });
    b.withColor(Pal::stoneDark, [&] { b.box(top + Float3(0, 0.02f, 0), {0.28f, 0.04f, 0.28f}, 0.008f); });
    b.emissive = 1;
    b.withColor(hex(0xFF8A30), [&] {
        b.cylinder(top + Float3(0, 0.035f, 0), 0.07f, 0.012f, 10);
        b.with(Mat4::translation({-0.12f, 0.09f, 0.125f}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
            b.cylinder({0, 0, 0}, 0.05f, 0.02f, 8);
        });
        b.box({-0.12f, 0.006f, 0.22f}, {0.035f, 0.008f, 0.18f}, 0.002f);
    });
    b.emissive = 0;
    b.withColor(hex(0x3A2A22), [&] { b.box({-0.12f, 0.1f, 0.12f}, {0.13f, 0.14f, 0.02f}, 0.01f); });

    const Float3 a{-0.46f, 0, 0.3f}, e{-0.22f, 0.52f, -0.02f};
    const Float3 n = OMath::normalize(Float3(e.x - a.x, 0, e.z - a.z));
    const Float3 u{-n.z, 0, n.x};
    const auto p = [&](float t) { return a + (e - a) * t; };
    b.withColor(Pal::timber, [&] {
        b.beam(a - u * 0.035f, e - u * 0.035f, 0.01f, 4);
        b.beam(a + u * 0.035f, e + u * 0.035f, 0.01f, 4);
    });
    for (int i = 0; i < 9; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / 9;
        const float k = b.rand(0.78f, 0.92f);
        b.withColor(Pal::woodLight * k, [&] {
            b.beam(p(t) - u * 0.045f + Float3(0, 0.01f, 0), p(t) + u * 0.045f + Float3(0, 0.01f, 0), 0.008f,
                   4);
        });
    }
    b.withColor(Pal::timber, [&] {
        for (const float t : {0.35f, 0.7f}) {
            for (const float side : {-0.035f, 0.035f}) {
                const Float3 q = p(t) + u * side;
                b.beam({q.x, 0, q.z}, q, 0.01f, 4);
            }
            b.beam(p(t) + u * 0.05f, p(t) + u * 0.05f + Float3(0, 0.09f, 0), 0.006f, 3);
        }
        b.beam(p(0.35f) + u * 0.05f + Float3(0, 0.09f, 0), e + u * 0.05f + Float3(0, 0.07f, 0), 0.005f, 3);
    });

    const Float3 d{-0.39f, 0, 0};
    b.withColor(Pal::timber, [&] {
        b.box(d + Float3(0, 0.05f, -0.08f), {0.12f, 0.1f, 0.02f}, 0.004f);
        b.box(d + Float3(0, 0.05f, 0.08f), {0.12f, 0.1f, 0.02f}, 0.004f);
        b.beam({-0.45f, 0.13f, 0}, {-0.45f, 0.22f, 0}, 0.01f, 4);
        b.beam({-0.52f, 0.21f, 0}, {-0.34f, 0.16f, 0}, 0.006f, 4);
    });
    b.withColor(hex(0x7A5538), [&] {
        b.with(Mat4::translation({-0.39f, 0.12f, 0}) * ModelMath::rotationZ(0.12f), [&] {
            b.box({0, 0, 0}, {0.15f, 0.012f, 0.11f}, 0.004f);
            b.blob({0, -0.018f, 0}, {0.07f, 0.016f, 0.052f}, 1, 0.05f, false, 0.08f, 0);
        });
    });
    b.withColor(Pal::iron,
                [&] { b.beam(d + Float3(0.075f, 0.11f, 0), c + Float3(-0.17f, 0.1f, 0.08f), 0.008f, 4); });
    const Float3 roofs = hex(0x6E6258);
    b.with(Mat4::translation({-0.39f, 0, 0}) * ModelMath::rotationY(ModelMath::pi / 2), [&] {
        const std::array<Float2, 2> profile = {{{-0.1f, 0.24f}, {0.1f, 0.3f}}};
        b.profileRoof(0.12f, profile, roofs, false, 0.024f);
    });

    b.withColor(Pal::timber, [&] {
        for (const float x : {0.09f, 0.43f}) {
            b.box({x, 0.15f, 0.07f}, {0.035f, 0.3f, 0.035f}, 0.005f);
            b.box({x, 0.11f, 0.37f}, {0.035f, 0.22f, 0.035f}, 0.005f);
        }
    });
    b.with(Mat4::translation({0.26f, 0, 0.22f}), [&] {
        const std::array<Float2, 2> profile = {{{0.21f, 0.21f}, {-0.19f, 0.31f}}};
        b.profileRoof(0.21f, profile, roofs, false, 0.024f);
    });
    b.withColor(hex(0x8A7A64), [&] { b.box({0.26f, 0.012f, 0.22f}, {0.28f, 0.024f, 0.22f}, 0.004f); });
    b.with(Mat4::translation({0.26f, 0, 0.07f}), [&] { b.boarding(0.34f, 0.24f, 0.02f, Pal::wood * 0.8f); });
    b.withColor(Pal::woodDark, [&] { b.box({0.16f, 0.035f, 0.34f}, {0.08f, 0.07f, 0.16f}, 0.006f); });
    b.withColor(hex(0x3F5E70), [&] { b.box({0.16f, 0.068f, 0.34f}, {0.06f, 0.006f, 0.14f}, 0.002f); });
    b.withColor(Pal::iron, [&] {
        b.beam({0.19f, 0.07f, 0.28f}, {0.28f, 0.03f, 0.33f}, 0.004f, 3);
        b.beam({0.19f, 0.07f, 0.28f}, {0.28f, 0.035f, 0.31f}, 0.004f, 3);
    });
    b.withColor(Pal::woodDark, [&] { b.box({-0.46f, 0.04f, 0.12f}, {0.12f, 0.08f, 0.1f}, 0.006f); });
    b.withColor(hex(0x8A4A32), [&] {
        for (int i = 0; i < 5; ++i) {
            const float x = b.rand(-0.5f, -0.42f);
            const float z = b.rand(0.09f, 0.15f);
            b.blob({x, 0.085f, z}, {0.028f, 0.028f, 0.028f}, 0, 0.3f, false, 0.08f, 0);
        }
    });
    b.withColor(hex(0x8A8E94), [&] {
        for (int i = 0; i < 3; ++i)
            b.box({0.3f, 0.035f + 0.022f * static_cast<float>(i), 0.24f}, {0.1f, 0.02f, 0.04f}, 0.004f);
    });
    b.withColor(hex(0x2E2A2A), [&] {
        for (int i = 0; i < 6; ++i) {
            const float x = b.rand(-0.44f, -0.3f);
            const float z = b.rand(-0.1f, 0.1f);
            b.blob({x, 0.02f, z}, {0.035f, 0.035f, 0.035f}, 0, 0.3f, false, 0.08f, 0);
        }
    });
    def.points = {{PointName::smoke, top + Float3(0, 0.14f, 0)},
                  {PointName::light, {-0.12f, 0.1f, 0.14f}},
                  {PointName::work, {0.26f, 0, 0.42f}}};
    return def;
}

} // namespace om::MiningModels
