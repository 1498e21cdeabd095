// The hunter camp: a hide tent on crossed poles, a drying rack with two stretched hides and antlers, a
// cooking fire with a stone ring, a tripod and a pot, a log seat, a stave and a quiver.
#include "OstrelModels/Muster/MusterModels.hpp"

#include <array>

namespace om::MusterModels {

namespace {

using ModelMath::cos;
using ModelMath::pi;
using ModelMath::sin;

constexpr Float3 rope = hex(0xCDB894);

// One slope of the tent cover: four triangles about a sag point, facing `facing`.
void slope(MeshBuilder& b, const std::array<Float3, 4>& c, Float3 sag, Float3 facing) {
    for (std::size_t i = 0; i < 4; ++i)
        b.polyFacing({c[i], c[(i + 1) % 4], sag}, facing);
}

} // namespace

ModelDef hunterCamp() {
    ModelDef def(1000, 12000);
    MeshBuilder& b = *def.builder;
    b.material = Material::ground;
    b.withColor(Pal::soil * 1.08f, [&] {
        b.blob({-0.02f, -0.01f, 0}, {0.42f, 0.02f, 0.4f}, 2, 0.1f, true, 0.08f, 0);
    });
    b.material = Material::cloth;
    for (int i = 0; i < 3; ++i) {
        const float x0 = -0.3f + 0.42f * static_cast<float>(i) / 3;
        const float x1 = -0.3f + 0.42f * static_cast<float>(i + 1) / 3;
        const float xm = (x0 + x1) / 2;
        const Float3 p3{x1, 0.36f, -0.11f}, p4{x0, 0.36f, -0.11f};
        b.withColor(i == 1 ? hide * 0.95f : hide, [&] {
            slope(b, {{{x0, 0, -0.28f}, {x1, 0, -0.28f}, p3, p4}}, {xm, 0.168f, -0.183f}, {0, 0.5f, -1});
            slope(b, {{{x0, 0, 0.06f}, {x1, 0, 0.06f}, p3, p4}}, {xm, 0.168f, -0.037f}, {0, 0.5f, 1});
        });
    }
    b.withColor(hideDark, [&] {
        b.polyFacing({{-0.3f, 0, -0.28f}, {-0.3f, 0.36f, -0.11f}, {-0.3f, 0, 0.06f}}, {-1, 0, 0});
        b.polyFacing({{0.12f, 0, -0.28f}, {0.12f, 0, -0.17f}, {0.12f, 0.36f, -0.11f}}, {1, 0, 0});
    });
    b.material = Material::standard;
    b.withColor(hex(0x2A211C), [&] {
        b.polyFacing({{0.119f, 0, -0.17f}, {0.119f, 0, 0.06f}, {0.119f, 0.36f, -0.11f}}, {1, 0, 0});
    });
    b.material = Material::cloth;
    b.withColor(hide * 0.82f, [&] { b.beam({0.125f, 0.01f, 0.05f}, {0.125f, 0.34f, -0.1f}, 0.017f, 6); });
    b.material = Material::standard;
    b.withColor(hideDark * 0.8f, [&] {
        for (int k = 1; k <= 2; ++k) {
            const float x = -0.3f + 0.42f * static_cast<float>(k) / 3;
            b.beam({x, 0.005f, -0.28f}, {x, 0.355f, -0.11f}, 0.004f, 3);
            b.beam({x, 0.005f, 0.06f}, {x, 0.355f, -0.11f}, 0.004f, 3);
        }
    });
    b.withColor(Pal::woodDark, [&] {
        for (const float x : {-0.305f, 0.125f}) {
            b.beam({x, 0, -0.3f}, {x, 0.42f, -0.07f}, 0.009f, 4);
            b.beam({x, 0, 0.08f}, {x, 0.42f, -0.15f}, 0.009f, 4);
        }
        b.beam({-0.35f, 0.365f, -0.11f}, {0.17f, 0.365f, -0.11f}, 0.011f, 5);
    });
    b.withColor(rope, [&] {
        b.beam({0.17f, 0.36f, -0.11f}, {0.24f, 0, -0.2f}, 0.0025f, 3);
        b.beam({-0.35f, 0.36f, -0.11f}, {-0.42f, 0, -0.06f}, 0.0025f, 3);
    });
    b.withColor(Pal::woodLight, [&] {
        b.beam({0.24f, -0.005f, -0.2f}, {0.244f, 0.035f, -0.2f}, 0.006f, 3);
        b.beam({-0.42f, -0.005f, -0.06f}, {-0.416f, 0.035f, -0.06f}, 0.006f, 3);
    });
    b.withColor(Pal::woodLight, [&] {
        b.beam({0.2f, 0, 0.18f}, {0.2f, 0.36f, 0.18f}, 0.012f, 4);
        b.beam({0.42f, 0, 0.18f}, {0.42f, 0.36f, 0.18f}, 0.012f, 4);
        b.beam({0.17f, 0.33f, 0.18f}, {0.45f, 0.33f, 0.18f}, 0.01f, 4);
        b.beam({0.2f, 0.08f, 0.18f}, {0.42f, 0.08f, 0.18f}, 0.007f, 4);
    });
    b.withColor(hex(0xE8DCC0), [&] {
        for (const float s : {-1.0f, 1.0f}) {
            b.beam({0.31f, 0.36f, 0.18f}, {0.31f + 0.05f * s, 0.42f, 0.18f}, 0.005f, 3);
            b.beam({0.31f + 0.03f * s, 0.395f, 0.18f}, {0.31f + 0.02f * s, 0.43f, 0.18f}, 0.003f, 3);
            b.beam({0.31f + 0.05f * s, 0.42f, 0.18f}, {0.31f + 0.075f * s, 0.44f, 0.18f}, 0.003f, 3);
        }
    });
    b.material = Material::cloth;
    b.sway = 0.3f;
    for (const auto& [x, c] : {std::pair{0.25f, hide}, {0.37f, hide * 0.88f}})
        b.withColor(c, [&] {
            b.polyFacing({{x - 0.05f, 0.31f, 0.185f},
                          {x + 0.05f, 0.31f, 0.185f},
                          {x + 0.045f, 0.1f, 0.185f},
                          {x - 0.05f, 0.12f, 0.185f}},
                         {0, 0, 1});
        });
    b.sway = 0;
    b.material = Material::standard;
    b.withColor(rope, [&] {
        for (const float x : {0.205f, 0.415f}) {
            const float d = x < 0.3f ? 0.03f : -0.03f;
            b.beam({x, 0.15f, 0.18f}, {x + d, 0.15f, 0.185f}, 0.002f, 3);
            b.beam({x, 0.25f, 0.18f}, {x + d, 0.25f, 0.185f}, 0.002f, 3);
        }
    });
    b.withColor(Pal::stone, [&] {
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * pi / 4;
            b.blob({-0.1f + 0.08f * cos(a), 0.012f, 0.28f + 0.08f * sin(a)}, {0.022f, 0.022f, 0.022f}, 0,
                   0.2f, false, 0.08f, 0);
        }
    });
    b.withColor(Pal::bark, [&] {
        b.beam({-0.15f, 0.01f, 0.26f}, {-0.05f, 0.03f, 0.3f}, 0.012f, 4);
        b.beam({-0.13f, 0.01f, 0.32f}, {-0.07f, 0.03f, 0.24f}, 0.011f, 4);
    });
    b.emissive = 1;
    b.withColor(hex(0xFF8A30), [&] {
        b.blob({-0.1f, 0.02f, 0.28f}, {0.03f, 0.02f, 0.03f}, 0, 0.2f, false, 0.08f, 0);
    });
    b.emissive = 0;
    const Float3 apex{-0.1f, 0.22f, 0.28f};
    b.withColor(Pal::woodDark, [&] {
        for (int k = 0; k < 3; ++k) {
            const float a = 0.4f + static_cast<float>(k) * 2 * pi / 3;
            b.beam({-0.1f + 0.1f * cos(a), 0, 0.28f + 0.1f * sin(a)}, apex, 0.006f, 3);
        }
    });
    b.withColor(Pal::iron, [&] {
        b.beam(apex, {-0.1f, 0.12f, 0.28f}, 0.002f, 3);
        b.blob({-0.1f, 0.1f, 0.28f}, {0.03f, 0.026f, 0.03f}, 1, 0.02f, false, 0.08f, 0);
    });
    const auto lying = [](Float3 p) {
        return Mat4::translation(p) * ModelMath::rotationY(0.5f) * ModelMath::rotationZ(pi / 2);
    };
    b.withColor(Pal::bark, [&] {
        b.with(lying({-0.3f, 0.035f, 0.3f}), [&] { b.cylinder({0, -0.11f, 0}, 0.035f, 0.22f, 7); });
    });
    b.withColor(Pal::woodLight, [&] {
        for (const Float3 p : {Float3(-0.387758f, 0.036f, 0.347943f), Float3(-0.212242f, 0.036f, 0.252057f)})
            b.with(lying(p), [&] { b.cylinder({0, -0.004f, 0}, 0.03f, 0.008f, 7); });
    });
    b.withColor(Pal::woodDark, [&] { b.beam({0.16f, 0, 0.1f}, {0.14f, 0.3f, 0.04f}, 0.006f, 3); });
    b.withColor(hideDark, [&] { b.beam({0.18f, 0, 0.13f}, {0.17f, 0.12f, 0.1f}, 0.016f, 6); });
    b.withColor(Pal::red, [&] {
        for (int k = 0; k < 3; ++k)
            b.blob({0.165f + 0.008f * static_cast<float>(k), 0.135f, 0.1f}, {0.006f, 0.012f, 0.004f}, 0, 0,
                   false, 0.08f, 0);
    });
    def.points = {{PointName::smoke, {-0.1f, 0.1f, 0.28f}}, {PointName::light, {-0.1f, 0.05f, 0.28f}}};
    return def;
}

} // namespace om::MusterModels
