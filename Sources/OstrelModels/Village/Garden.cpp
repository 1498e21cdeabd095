// The village garden: four planted beds about a cross of paths, a bench, a birdbath, a low fence with an
// opening in each side and an arched gate hung with roses.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include <array>

namespace om::VillageModels {

namespace {

using ModelMath::cos;
using ModelMath::pi;
using ModelMath::sin;

constexpr std::array<Float3, 5> flowers = {hex(0xE8627A), hex(0xF2C14E), hex(0x9B7ED8), hex(0xF4F0E6),
                                           hex(0xE9894A)};

// Six posts from a to b (both ends) and three rails between them.
void fenceRun(MeshBuilder& b, Float3 a, Float3 e) {
    b.withColor(Pal::bark, [&] {
        for (int j = 0; j <= 5; ++j) {
            ModelLoops::trace("garden.post");
            const Float3 p = a + (e - a) * (static_cast<float>(j) / 5);
            b.beam(p, p + Float3(0, 0.1f, 0), 0.006f, 3);
        }
    });
    b.withColor(hex(0x9A7A52), [&] {
        for (const float h : {0.035f, 0.06f, 0.085f})
            b.beam(a + Float3(0, h, 0), e + Float3(0, h, 0), 0.007f, 3);
    });
}

} // namespace

ModelDef garden() {
    ModelDef def(808, 24000);
    MeshBuilder& b = *def.builder;
    constexpr std::array<Float2, 4> beds = {{{-0.22f, -0.18f}, {0.2f, -0.2f}, {-0.2f, 0.18f}, {0.18f, 0.2f}}};
    for (std::size_t bed = 0; bed < beds.size(); ++bed) {
        const auto [bx, bz] = beds[bed];
        b.withColor(Pal::soil, [&] { b.box({bx, 0.02f, bz}, {0.3f, 0.04f, 0.26f}, 0.02f); });
        b.withColor(Pal::woodDark, [&] { b.box({bx, 0.03f, bz}, {0.32f, 0.05f, 0.28f}, 0.01f); });
        b.material = Material::foliage;
        for (std::size_t p = 0; p < 7; ++p) {
            const float x = bx + b.rand(-0.11f, 0.11f);
            const float z = bz + b.rand(-0.09f, 0.09f);
            b.withColor(Pal::leaf2, [&] {
                b.blob({x, 0.07f, z}, {0.035f, 0.03f, 0.035f}, 0, 0.3f, false, 0.08f, 0);
            });
            b.withColor(flowers[(bed + p) % 5], [&] {
                b.blob({x, 0.1f, z}, {0.018f, 0.012f, 0.018f}, 0, 0.2f, false, 0.08f, 0);
            });
        }
        b.material = Material::standard;
    }
    b.withColor(hex(0xD9C9A6), [&] {
        b.box({0, 0.004f, 0}, {0.12f, 0.008f, 0.8f}, 0.004f);
        b.box({0, 0.004f, 0}, {0.8f, 0.008f, 0.1f}, 0.004f);
    });
    b.withColor(Pal::wood, [&] { b.box({0.02f, 0.06f, -0.36f}, {0.22f, 0.02f, 0.06f}, 0.004f); });
    b.withColor(Pal::woodDark, [&] {
        for (const float x : {-0.07f, 0.11f})
            b.box({x, 0.03f, -0.36f}, {0.02f, 0.06f, 0.05f}, 0.002f);
        b.box({0.02f, 0.11f, -0.39f}, {0.22f, 0.04f, 0.012f}, 0.003f);
        for (const float x : {-0.07f, 0.11f})
            b.box({x, 0.09f, -0.39f}, {0.016f, 0.06f, 0.012f}, 0.002f);
    });
    b.withColor(Pal::stone, [&] {
        b.cylinder({0, 0, 0}, 0.035f, 0.015f, 10);
        b.cylinder({0, 0.015f, 0}, 0.016f, 0.07f, 8, 0.013f);
        b.cylinder({0, 0.085f, 0}, 0.03f, 0.018f, 12, 0.05f);
    });
    b.withColor(hex(0x6E9CB8), [&] { b.cylinder({0, 0.098f, 0}, 0.04f, 0.006f, 12); });
    const Float3 c0{-0.44f, 0, -0.44f}, c1{0.44f, 0, -0.44f}, c2{-0.44f, 0, 0.44f}, c3{0.44f, 0, 0.44f};
    for (const auto& [a, e] : {std::pair{c0, c1}, {c2, c3}, {c0, c2}, {c1, c3}}) {
        const Float3 m = (a + e) * 0.5f;
        const Float3 d = (e - a) * 0.09f;
        fenceRun(b, a, m - d);
        fenceRun(b, m + d, e);
    }
    b.withColor(Pal::woodDark, [&] {
        b.beam({-0.08f, 0, 0.44f}, {-0.08f, 0.28f, 0.44f}, 0.01f, 4);
        b.beam({0.08f, 0, 0.44f}, {0.08f, 0.28f, 0.44f}, 0.01f, 4);
        for (int k = 0; k < 6; ++k) {
            const float a0 = static_cast<float>(k) * pi / 6, a1 = static_cast<float>(k + 1) * pi / 6;
            b.beam({0.08f * cos(a0), 0.28f + 0.06f * sin(a0), 0.44f},
                   {0.08f * cos(a1), 0.28f + 0.06f * sin(a1), 0.44f}, 0.008f, 3);
        }
    });
    b.material = Material::foliage;
    for (int i = 0; i < 9; ++i) {
        Float3 q;
        if (i < 3) {
            q = {-0.08f, 0.06f + 0.08f * static_cast<float>(i), 0.44f};
        } else if (i < 6) {
            q = {0.08f, 0.06f + 0.08f * static_cast<float>(i - 3), 0.44f};
        } else {
            const float a = static_cast<float>(i) * pi / 8;
            q = {0.07f * cos(2.6f * a), 0.3f + 0.04f * sin(a), 0.44f};
        }
        b.withColor(Pal::leaf1, [&] { b.blob(q, {0.03f, 0.035f, 0.026f}, 0, 0.3f, false, 0.08f, 0); });
        b.withColor(i % 2 == 0 ? hex(0xE8627A) : hex(0xF4F0E6), [&] {
            b.blob(q + Float3(0, 0.02f, 0.018f), {0.013f, 0.013f, 0.013f}, 0, 0.2f, false, 0.08f, 0);
        });
    }
    b.material = Material::standard;
    return def;
}

} // namespace om::VillageModels
