// Rocks, crags and peaks, grass, the field and its crop, the bush and the water-side and ground
// dressing, and the flat ground patch.
#include "OstrelModels/Nature/NatureModels.hpp"

#include "OstrelModels/Nature/NatureBuilders.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace om::NatureModels {

namespace {

constexpr float sqrt3 = 1.7320508f;

struct Lump {
    Float3 c, r;
};
constexpr Lump rockShapes[3][3] = {
    {{{0, 0.08f, 0}, {0.22f, 0.16f, 0.18f}},
     {{0.18f, 0.05f, 0.08f}, {0.12f, 0.1f, 0.1f}},
     {{-0.15f, 0.04f, 0.12f}, {0.09f, 0.07f, 0.08f}}},
    {{{0, 0.1f, 0}, {0.2f, 0.2f, 0.2f}},
     {{-0.18f, 0.04f, -0.06f}, {0.1f, 0.07f, 0.09f}},
     {{0.14f, 0.03f, 0.16f}, {0.08f, 0.05f, 0.07f}}},
    {{{-0.07f, 0.07f, 0}, {0.16f, 0.14f, 0.15f}},
     {{0.12f, 0.09f, -0.04f}, {0.15f, 0.17f, 0.13f}},
     {{0.04f, 0.03f, 0.18f}, {0.1f, 0.06f, 0.08f}}},
};

constexpr Float3 grassFlowers[4] = {rgb(243, 231, 184), rgb(229, 154, 122), rgb(185, 167, 224),
                                    rgb(255, 255, 255)};

// The half width of a hexagon of corner radius 0.55 (corners on the x axis) at row z, less a margin.
float rowHalfWidth(float z, float margin) { return std::max(0.0f, 0.55f - std::fabs(z) / sqrt3 - margin); }

} // namespace

ModelDef rock(int variant) {
    ModelDef def = natureBuilder(230, variant, true);
    MeshBuilder& b = *def.builder;
    const Lump(&shape)[3] = rockShapes[variant % 3];
    for (const Lump& l : shape)
        b.withColor(Pal::stone * b.rand(0.85f, 1.1f), [&] { b.blob(l.c, l.r, 1, 0.28f, true, 0.06f, 0); });
    b.material = Material::foliage;
    const Lump& top = shape[0];
    b.withColor(Pal::moss, [&] {
        b.blob({top.c.x, top.c.y + 0.8f * top.r.y, top.c.z},
               {0.5f * top.r.x, 0.18f * top.r.y, 0.45f * top.r.z}, 0, 0.3f, false, 0.08f);
    });
    b.material = Material::standard;
    return def;
}

ModelDef crag(int variant, bool snow) {
    ModelDef def = natureBuilder(snow ? 250 : 240, variant, true);
    MeshBuilder& b = *def.builder;
    const float h = snow ? 1.3f : 0.8f;
    b.withColor(rgb(156, 148, 134), [&] {
        b.cone({0, 0, 0}, 0.55f, h, 7, 0.3f, 0.05f);
        b.cone({0.35f, 0, 0.2f}, 0.35f, 0.6f * h, 6, 0.3f, 0);
        b.cone({-0.3f, 0, 0.25f}, 0.3f, 0.45f * h, 6, 0.3f, 0);
    });
    if (snow) b.withColor(rgb(244, 241, 234), [&] { b.cone({0, 0.806f, 0}, 0.24f, 0.52f, 7, 0.25f, 0); });
    return def;
}

ModelDef grass(int variant) {
    ModelDef def = natureBuilder(260, variant, false);
    MeshBuilder& b = *def.builder;
    const Float3 tones[3] = {Pal::leaf2, Pal::leaf3, Pal::leaf1};
    for (int i = 0; i < 6; ++i) {
        const float x = b.rand(-0.3f, 0.3f);
        const float z = b.rand(-0.3f, 0.3f);
        b.grassClump({x, 0, z}, 0.06f, tones[variant % 3] * 1.05f);
    }
    const int flowers = variant == 0 ? 0 : variant == 1 ? 7 : 3;
    for (int i = 0; i < flowers; ++i) {
        const float x = b.rand(-0.3f, 0.3f);
        const float z = b.rand(-0.3f, 0.3f);
        b.material = Material::grass;
        b.withColor(Pal::leaf1, [&] { b.beam({x, 0, z}, {x, 0.07f, z}, 0.004f, 3); });
        const Float3 head = grassFlowers[ModelMath::truncate(b.rand(0, 3.99f))];
        b.withColor(head, [&] { b.blob({x, 0.075f, z}, {0.02f, 0.02f, 0.02f}, 0, 0.1f, false, 0.08f); });
    }
    return def;
}

ModelDef crops(int variant) {
    if (variant > 2) throw std::invalid_argument("a crop is sprouting (0), growing (1) or ripe (2)");
    ModelDef def = natureBuilder(290, variant, false);
    MeshBuilder& b = *def.builder;
    b.material = Material::grass;
    b.sway = 1;
    constexpr float heights[3] = {0.07f, 0.2f, 0.3f};
    const float H = heights[variant];
    const Float3 stalk = variant == 2   ? rgb(201, 154, 68)
                         : variant == 1 ? rgb(94, 154, 52)
                                        : rgb(125, 181, 72);
    const Float3 ear = variant == 2 ? Pal::wheat : rgb(156, 196, 92);
    const float earHeight = variant == 2 ? 0.04f : 0.022f;
    for (const float z : fieldRows) {
        const float w = rowHalfWidth(z, 0.09f);
        const std::int64_t k = ModelMath::roundHalfAway(2 * w / 0.14f);
        const std::int64_t n = std::max<std::int64_t>(2, k + 1);
        const float step = 2 * w / static_cast<float>(n - 1);
        for (std::int64_t j = 0; j < n; ++j) {
            const float x0 = static_cast<float>(j) * step - w + b.rand(-0.015f, 0.015f);
            const float z0 = z + b.rand(-0.01f, 0.01f);
            const Float3 base{x0, 0.055f, z0};
            for (int s = 0; s < 3; ++s) {
                const float a = 2.1f * static_cast<float>(s) + b.rand(-0.4f, 0.4f);
                const float l = b.rand(0.85f, 1.05f);
                const Float3 tip{x0 + 0.18f * H * ModelMath::cos(a), 0.055f + l * H,
                                 z0 + 0.18f * H * ModelMath::sin(a)};
                b.withColor(stalk * b.rand(0.88f, 1.1f), [&] { b.beam(base, tip, 0.014f, 4, 0.005f); });
                if (variant != 0)
                    b.withColor(ear * b.rand(0.9f, 1.1f), [&] {
                        b.blob(tip, {0.016f, earHeight, 0.016f}, 0, 0.05f, false, 0.08f);
                    });
            }
        }
    }
    b.sway = 0;
    b.material = Material::standard;
    return def;
}

ModelDef field() {
    ModelDef def = natureBuilder(280, 0, true);
    MeshBuilder& b = *def.builder;
    b.material = Material::ground;
    b.withColor(rgb(74, 51, 38), [&] { b.cylinder({0, -0.003f, 0}, 0.55f, 0.03f, 6); });
    for (const float z : fieldRows) {
        const float w = rowHalfWidth(z, 0.05f);
        b.withColor(rgb(106, 74, 50) * b.rand(0.94f, 1.06f), [&] {
            b.box({0, 0.035f, z}, {2 * w, 0.045f, 0.1f}, 0.02f, 0.006f);
        });
    }
    b.material = Material::standard;
    return def;
}

ModelDef bush() {
    ModelDef def = natureBuilder(250, 0, true);
    MeshBuilder& b = *def.builder;
    b.material = Material::foliage;
    const Lump clumps[3] = {{{0, 0.08f, 0}, {0.12f, 0.12f, 0.12f}},
                            {{0.1f, 0.07f, 0.05f}, {0.09f, 0.09f, 0.09f}},
                            {{-0.08f, 0.06f, 0.06f}, {0.08f, 0.08f, 0.08f}}};
    for (const Lump& c : clumps) {
        b.sway = 0.3f;
        b.withColor(Pal::leaf1 * b.rand(0.9f, 1.15f), [&] {
            b.blob(c.c, {c.r.x, 0.8f * c.r.x, c.r.x}, 1, 0.25f, false, 0.08f);
        });
    }
    b.withColor(rgb(216, 88, 74), [&] {
        for (int i = 0; i < 5; ++i) {
            const float x = b.rand(-0.1f, 0.12f);
            const float y = b.rand(0.08f, 0.15f);
            const float z = b.rand(-0.05f, 0.12f);
            b.blob({x, y, z}, {0.012f, 0.012f, 0.012f}, 0, 0, false, 0.08f);
        }
    });
    b.sway = 0;
    b.material = Material::standard;
    return def;
}

ModelDef reeds() {
    ModelDef def = natureBuilder(270, 0, false);
    MeshBuilder& b = *def.builder;
    b.material = Material::grass;
    for (int i = 0; i < 9; ++i) {
        const float x = b.rand(-0.12f, 0.12f);
        const float z = b.rand(-0.12f, 0.12f);
        b.sway = 1;
        const Float3 color = rgb(124, 138, 69) * b.rand(0.9f, 1.1f);
        const float lean = b.rand(-0.03f, 0.03f);
        const float height = b.rand(0.14f, 0.24f);
        b.withColor(color, [&] { b.beam({x, 0, z}, {x + lean, height, z}, 0.005f, 3); });
    }
    b.withColor(Pal::bark, [&] { b.blob({0.02f, 0.2f, 0}, {0.01f, 0.03f, 0.01f}, 0, 0, false, 0.08f); });
    b.sway = 0;
    b.material = Material::standard;
    return def;
}

ModelDef lilyPads(int variant) {
    ModelDef def = natureBuilder(280, variant, false);
    MeshBuilder& b = *def.builder;
    b.material = Material::grass;
    const int pads = variant == 0 ? 3 : 5;
    for (int i = 0; i < pads; ++i) {
        const float cx = b.rand(-0.16f, 0.16f);
        const float y = 0.004f + 0.0008f * static_cast<float>(i);
        const float cz = b.rand(-0.16f, 0.16f);
        const float r = b.rand(0.045f, 0.075f);
        const float a0 = b.rand(0, 6.28f);
        std::array<Float3, 11> outline;
        outline[0] = {cx, y, cz};
        for (int k = 0; k < 10; ++k) {
            const float a = a0 + 0.45f - 5.383f * static_cast<float>(k) / 9;
            outline[static_cast<std::size_t>(k + 1)] = {cx + r * ModelMath::cos(a), y,
                                                        cz + r * ModelMath::sin(a)};
        }
        b.poly(outline, rgb(110, 154, 72) * b.rand(0.85f, 1.12f));
    }
    if (variant == 1) {
        const float fx = b.rand(-0.08f, 0.08f);
        const float fz = b.rand(-0.08f, 0.08f);
        b.withColor(rgb(243, 214, 224), [&] {
            b.blob({fx, 0.012f, fz}, {0.022f, 0.014f, 0.022f}, 0, 0.25f, true, 0.08f);
        });
        b.withColor(rgb(242, 209, 107), [&] {
            b.blob({fx, 0.022f, fz}, {0.007f, 0.007f, 0.007f}, 0, 0, false, 0.08f);
        });
    }
    b.material = Material::standard;
    return def;
}

ModelDef rushes(int variant) {
    ModelDef def = natureBuilder(290, variant, false);
    MeshBuilder& b = *def.builder;
    b.material = Material::grass;
    b.sway = 1;
    const float w = variant == 0 ? 0.14f : 0.22f;
    const int blades = variant == 0 ? 12 : 18, cattails = variant == 0 ? 2 : 4;
    for (int i = 0; i < blades; ++i) {
        const float x = b.rand(-w, w);
        const float z = b.rand(-0.6f * w, 0.6f * w);
        const float lx = b.rand(-0.04f, 0.04f);
        const float height = b.rand(0.12f, 0.26f);
        const float lz = b.rand(-0.03f, 0.03f);
        const float t = b.rand(0, 1);
        b.withColor(rgb(111, 132, 64) + rgb(36, 28, 18) * t, [&] {
            b.beam({x, -0.01f, z}, {x + lx, height - 0.01f, z + lz}, 0.007f, 3, 0.0015f);
        });
    }
    for (int i = 0; i < cattails; ++i) {
        const float x = b.rand(-0.7f * w, 0.7f * w);
        const float z = b.rand(-0.06f, 0.06f);
        const float lean = b.rand(-0.02f, 0.02f);
        const float height = b.rand(0.22f, 0.3f);
        b.withColor(rgb(124, 138, 69), [&] {
            b.beam({x, -0.01f, z}, {x + lean, height - 0.01f, z}, 0.003f, 3);
        });
        b.withColor(rgb(107, 70, 48), [&] {
            b.blob({x + lean, height - 0.04f, z}, {0.011f, 0.032f, 0.011f}, 0, 0.05f, false, 0.08f);
        });
    }
    b.sway = 0;
    b.material = Material::standard;
    return def;
}

ModelDef shoreStones() {
    ModelDef def = natureBuilder(296, 0, false);
    MeshBuilder& b = *def.builder;
    for (int i = 0; i < 3; ++i) {
        const float r = i == 0 ? b.rand(0.05f, 0.07f) : b.rand(0.025f, 0.045f);
        const float x = b.rand(-0.12f, 0.12f);
        const float z = b.rand(-0.1f, 0.1f);
        const float t = b.rand(0, 1);
        const float shade = b.rand(0.85f, 1.05f);
        b.withColor((Pal::stone + (Pal::stoneWarm - Pal::stone) * t) * shade, [&] {
            b.blob({x, -0.012f, z}, {r, 0.5f * r, 0.8f * r}, 1, 0.12f, true, 0.08f);
        });
    }
    return def;
}

ModelDef driftwood() {
    ModelDef def = natureBuilder(297, 0, false);
    MeshBuilder& b = *def.builder;
    b.withColor(rgb(185, 165, 138), [&] {
        b.beam({-0.16f, 0.012f, 0.02f}, {0.15f, 0.016f, -0.02f}, 0.016f, 5, 0.011f);
        b.beam({0.04f, 0.014f, 0}, {0.1f, 0.02f, 0.07f}, 0.008f, 4, 0.004f);
    });
    return def;
}

ModelDef clover() {
    ModelDef def = natureBuilder(275, 0, false);
    MeshBuilder& b = *def.builder;
    b.material = Material::grass;
    for (int i = 0; i < 14; ++i) {
        const float x = b.rand(-0.32f, 0.32f);
        const float z = b.rand(-0.32f, 0.32f);
        b.withColor(rgb(141, 186, 85) * b.rand(0.9f, 1.15f), [&] {
            b.blob({x, 0.012f, z}, {0.035f, 0.008f, 0.035f}, 0, 0.2f, false, 0.08f);
        });
    }
    b.withColor(rgb(242, 238, 246), [&] {
        for (int i = 0; i < 4; ++i) {
            const float x = b.rand(-0.3f, 0.3f);
            const float z = b.rand(-0.3f, 0.3f);
            b.blob({x, 0.02f, z}, {0.012f, 0.01f, 0.012f}, 0, 0.1f, false, 0.08f);
        }
    });
    b.material = Material::standard;
    return def;
}

ModelDef pebbles() {
    ModelDef def = natureBuilder(276, 0, false);
    MeshBuilder& b = *def.builder;
    for (int i = 0; i < 6; ++i) {
        const float x = b.rand(-0.3f, 0.3f);
        const float z = b.rand(-0.3f, 0.3f);
        const float r = b.rand(0.015f, 0.035f);
        b.withColor(Pal::stone * b.rand(0.8f, 1.1f), [&] {
            b.blob({x, 0, z}, {r, 0.6f * r, 0.9f * r}, 0, 0.25f, true, 0.08f);
        });
    }
    return def;
}

ModelDef mushrooms() {
    ModelDef def = natureBuilder(277, 0, false);
    MeshBuilder& b = *def.builder;
    for (int i = 0; i < 3; ++i) {
        const float x = b.rand(-0.15f, 0.15f);
        const float z = b.rand(-0.15f, 0.15f);
        const float h = b.rand(0.03f, 0.05f);
        b.withColor(rgb(240, 230, 210), [&] { b.cylinder({x, 0, z}, 0.007f, h, 5); });
        b.withColor(i == 0 ? rgb(192, 80, 60) : rgb(176, 138, 90), [&] {
            b.blob({x, h, z}, {0.022f, 0.012f, 0.022f}, 1, 0.05f, true, 0.08f);
        });
    }
    return def;
}

ModelDef groundPatch() {
    ModelDef def = natureBuilder(302, 0, false);
    MeshBuilder& b = *def.builder;
    b.material = Material::ground;
    b.withColor(rgb(197, 170, 124), [&] {
        b.blob({0, 0, 0}, {0.32f, 0.012f, 0.3f}, 1, 0.24f, true, 0.025f);
    });
    b.material = Material::standard;
    return def;
}

} // namespace om::NatureModels
