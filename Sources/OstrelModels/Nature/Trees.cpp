// The tree models: the fir, the deciduous tree, the sapling and the stump.
#include "OstrelModels/Nature/NatureModels.hpp"

#include "OstrelModels/Nature/NatureBuilders.hpp"

#include <algorithm>
#include <vector>

namespace om::NatureModels {

namespace {
constexpr float coniferHeights[3] = {1.25f, 1.45f, 1.1f};
constexpr float broadleafHeights[3] = {1.1f, 1.25f, 0.95f};
} // namespace

ModelDef conifer(int variant) {
    ModelDef def = natureBuilder(200, variant, false);
    MeshBuilder& b = *def.builder;
    const float h = coniferHeights[variant % 3];
    b.withColor(Pal::bark, [&] {
        b.cylinder({0, 0, 0}, 0.05f, 0.4f * h, 7, 0.03f, true, 0.06f);
        for (int i = 0; i < 4; ++i) {
            const float a = 0.4f + 1.57f * static_cast<float>(i);
            b.beam({0, 0.06f, 0}, {0.09f * ModelMath::cos(a), 0, 0.09f * ModelMath::sin(a)}, 0.02f, 4,
                   0.008f);
        }
    });
    b.material = Material::foliage;
    const int tiers = variant % 2 + 4;
    for (int i = 0; i <= tiers; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(tiers);
        const float r = (0.42f - 0.31f * t) * (1 + b.rand(-0.06f, 0.06f));
        b.ao = 0.62f + 0.38f * t;
        b.sway = 0.25f + t;
        const float m = 0.75f * t + b.rand(0, 0.2f);
        const float s = b.rand(0.94f, 1.06f);
        const Float3 color = (Pal::pine1 + (Pal::pine2 * 1.12f - Pal::pine1) * m) * s;
        const float jx = b.rand(-0.015f, 0.015f);
        const float jz = b.rand(-0.015f, 0.015f);
        b.withColor(color, [&] {
            b.skirt({jx, (0.16f + 0.66f * t) * h, jz}, r, (0.3f - 0.08f * t) * h,
                    static_cast<int>(ModelMath::truncate(12 * r)) + 11, 0.05f + 0.12f * r);
        });
    }
    b.withColor(Pal::pine2 * 1.15f, [&] { b.skirt({0, 0.9f * h, 0}, 0.07f, 0.16f * h, 7, 0.02f); });
    b.ao = 1;
    b.sway = 0;
    b.material = Material::standard;
    return def;
}

ModelDef broadleaf(int variant) {
    ModelDef def = natureBuilder(210, variant, false);
    MeshBuilder& b = *def.builder;
    const float h = broadleafHeights[variant % 3];
    b.withColor(Pal::bark, [&] {
        b.cylinder({0, 0, 0}, 0.06f, 0.45f * h, 7, 0.04f, true, 0.08f);
        b.beam({0, 0.38f * h, 0}, {0.16f, 0.62f * h, 0.05f}, 0.028f, 5);
        b.beam({0, 0.42f * h, 0}, {-0.14f, 0.66f * h, -0.04f}, 0.026f, 5);
        b.beam({0, 0.44f * h, 0}, {0.02f, 0.72f * h, -0.12f}, 0.024f, 5);
    });
    b.material = Material::foliage;
    struct Clump {
        Float3 c;
        float r;
    };
    std::vector<Clump> clumps = {{{0, 0.7f, 0}, 0.32f},           {{0.2f, 0.64f, 0.08f}, 0.24f},
                                 {{-0.2f, 0.66f, -0.05f}, 0.25f}, {{0.05f, 0.9f, -0.12f}, 0.23f},
                                 {{-0.06f, 0.86f, 0.16f}, 0.22f}, {{0.16f, 0.84f, -0.16f}, 0.19f},
                                 {{-0.16f, 0.56f, 0.14f}, 0.19f}, {{0.12f, 0.55f, -0.16f}, 0.17f}};
    for (int i = 0; i < 6; ++i) {
        const float a = 1.047f * static_cast<float>(i) + b.rand(-0.3f, 0.3f);
        const float y = b.rand(0.6f, 0.72f);
        const float r = b.rand(0.13f, 0.17f);
        clumps.push_back({{0.24f * ModelMath::cos(a), y, 0.24f * ModelMath::sin(a)}, r});
    }
    for (int i = 0; i < 7; ++i) {
        const float x = b.rand(-0.18f, 0.18f);
        const float y = b.rand(0.88f, 1.02f);
        const float z = b.rand(-0.18f, 0.18f);
        const float r = b.rand(0.1f, 0.14f);
        clumps.push_back({{x, y, z}, r});
    }
    const Float3 fixedColors[8] = {Pal::leaf1,        Pal::leaf2, Pal::leaf1 * 1.06f, Pal::leaf2,
                                   Pal::leaf3 * 0.9f, Pal::leaf2, Pal::leaf1,         Pal::leaf1};
    for (std::size_t k = 0; k < clumps.size(); ++k) {
        const Clump& c = clumps[k];
        const float Y = c.c.y * h;
        const bool ring = k >= 8 && k < 14;
        b.sway = 0.4f + 0.6f * Y;
        const Float3 base = k < 8 ? fixedColors[k] : ring ? Pal::leaf1 * 0.9f : Pal::leaf3;
        const Float3 color = base * b.rand(0.92f, 1.08f);
        b.ao = 0.75f + std::min(0.8f * (Y - 0.5f * h), 0.25f);
        b.withColor(color, [&] {
            b.blob({c.c.x, Y, c.c.z}, {c.r, 0.85f * c.r, c.r}, ring ? 1 : 2, 0.2f, false, 0.12f, 0);
        });
    }
    b.ao = 1;
    b.sway = 0;
    b.material = Material::standard;
    return def;
}

ModelDef sapling() {
    ModelDef def = natureBuilder(220, 0, false);
    MeshBuilder& b = *def.builder;
    b.material = Material::ground;
    b.withColor(Pal::soil, [&] { b.blob({0, 0, 0}, {0.09f, 0.015f, 0.09f}, 0, 0.1f, true, 0.08f); });
    b.material = Material::standard;
    b.withColor(Pal::bark, [&] { b.cylinder({0, 0, 0}, 0.012f, 0.18f, 5); });
    b.material = Material::foliage;
    b.sway = 1;
    const struct {
        Float3 c;
        float r;
    } leaves[3] = {{{0.03f, 0.17f, 0}, 0.05f}, {{-0.04f, 0.14f, 0.02f}, 0.045f}, {{0, 0.22f, -0.02f}, 0.04f}};
    for (const auto& l : leaves)
        b.withColor(Pal::leaf3 * b.rand(0.9f, 1.1f), [&] {
            b.blob(l.c, {l.r, l.r, l.r}, 0, 0.25f, false, 0.08f);
        });
    b.sway = 0;
    b.material = Material::standard;
    return def;
}

ModelDef stump() {
    ModelDef def = natureBuilder(221, 0, true);
    MeshBuilder& b = *def.builder;
    b.withColor(Pal::bark, [&] { b.cylinder({0, 0, 0}, 0.07f, 0.09f, 8, 0.06f, true, 0.1f); });
    b.withColor(Pal::woodLight, [&] { b.cylinder({0, 0.09f, 0}, 0.058f, 0.004f, 8); });
    b.withColor(Pal::bark * 0.9f, [&] { b.beam({0.04f, 0.01f, 0}, {0.12f, 0, 0.04f}, 0.018f, 4); });
    return def;
}

} // namespace om::NatureModels
