// The wayside clutter, flower patches and yards.
#include "OstrelModels/Dressing/DressingModels.hpp"

#include "OstrelModels/Nature/NatureBuilders.hpp"

namespace om::DressingModels {

namespace {

const Float3& petal(std::int64_t i) { return petals[static_cast<std::size_t>(i)]; }

void handcart(MeshBuilder& b) {
    b.withColor(Pal::wood, [&] { b.box({0, 0.1f, 0}, {0.26f, 0.04f, 0.16f}, 0.006f); });
    b.withColor(Pal::woodDark, [&] {
        for (const float z : {0.08f, -0.08f})
            b.box({0, 0.15f, z}, {0.26f, 0.06f, 0.012f}, 0.003f);
        for (const float s : {1.0f, -1.0f})
            b.beam({0.13f, 0.1f, 0.05f * s}, {0.32f, 0.03f, 0.06f * s}, 0.008f, 4);
    });
    for (const float z : {-0.095f, 0.095f})
        b.with(Mat4::translation({-0.04f, 0.065f, z}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
            b.withColor(Pal::woodDark, [&] { b.cylinder({0, -0.008f, 0}, 0.065f, 0.016f, 10); });
        });
    b.withColor(hex(0xD9C8A0), [&] { b.blob({-0.02f, 0.17f, 0}, {0.07f, 0.05f, 0.055f}, 1, 0.12f, true); });
}

} // namespace

ModelDef wayside(int variant) {
    ModelDef def = natureBuilder(1300, variant, false);
    MeshBuilder& b = *def.builder;
    const Float3 greens[3] = {Pal::leaf2, Pal::leaf3, Pal::leaf1};
    for (int i = 0; i < variant + 7; ++i) {
        const float x = b.rand(-0.32f, 0.32f);
        const float z = b.rand(0, 0.16f);
        const Float3 c = greens[ModelMath::truncate(b.rand(0, 2.99f))];
        b.grassClump({x, 0, z}, 0.045f, c * 1.04f);
    }
    b.material = Material::grass;
    b.sway = 0.4f;
    for (int i = 0; i < 2 * variant + 9; ++i) {
        const float x = b.rand(-0.32f, 0.32f);
        const float z = b.rand(0, 0.2f);
        const float h = b.rand(0.04f, 0.075f);
        b.withColor(Pal::leaf1, [&] { b.beam({x, 0, z}, {x, h, z}, 0.004f, 3); });
        b.withColor(petal(ModelMath::truncate(b.rand(0, 5.99f))), [&] {
            b.blob({x, h + 0.006f, z}, {0.017f, 0.012f, 0.017f}, 0, 0.15f);
        });
    }
    b.sway = 0;
    b.material = Material::standard;
    for (int i = 0; i < (variant == 1 ? 1 : 3); ++i) {
        const float x = b.rand(-0.3f, 0.3f);
        const float z = b.rand(-0.04f, 0.06f);
        const float s = b.rand(0.03f, 0.05f);
        const float t = b.rand(0.85f, 1.08f);
        b.withColor(Pal::stoneWarm * t, [&] {
            b.blob({x, -0.004f, z}, {s, 0.35f * s, 0.8f * s}, 0, 0.25f, true);
        });
    }
    return def;
}

ModelDef flowers(int variant) {
    ModelDef def = natureBuilder(1310, variant, false);
    MeshBuilder& b = *def.builder;
    b.material = Material::grass;
    for (int i = 0; i < 8; ++i) {
        const float x = b.rand(-0.3f, 0.3f);
        const float z = b.rand(-0.3f, 0.3f);
        const float t = b.rand(0.85f, 1.12f);
        b.withColor(hex(0x7DAA4C) * t, [&] { b.blob({x, 0.01f, z}, {0.05f, 0.012f, 0.05f}, 0, 0.25f); });
    }
    b.sway = 0.5f;
    const std::int64_t v = variant;
    const Float3 a = petal((2 * v + 1) % 6), second = petal((3 * v + 3) % 6);
    for (int k = 0; k < 16; ++k) {
        const float theta = b.rand(0, 6.28f);
        const float d = b.rand(0, 0.3f);
        const float x = d * ModelMath::cos(theta), z = d * ModelMath::sin(theta);
        const float h = b.rand(0.035f, 0.08f);
        b.withColor(Pal::leaf1, [&] { b.beam({x, 0, z}, {x, h, z}, 0.0035f, 3); });
        b.withColor(k % 4 == 0 ? second : a, [&] {
            b.blob({x, h + 0.005f, z}, {0.016f, 0.011f, 0.016f}, 0, 0.15f);
        });
    }
    b.sway = 0;
    b.material = Material::standard;
    return def;
}

ModelDef yard(int variant) {
    ModelDef def = natureBuilder(1320, variant, true);
    MeshBuilder& b = *def.builder;
    switch (variant % 4) {
    case 0:
        b.barrel({-0.12f, 0, 0.02f}, 0.06f, 0.14f);
        b.barrel({-0.02f, 0, 0.1f}, 0.055f, 0.13f);
        b.crate({0.12f, 0, -0.04f}, 0.11f, 0.3f);
        b.crate({0.12f, 0.11f, -0.04f}, 0.08f, 0.7f);
        break;
    case 1:
        b.logPile({0, 0, -0.05f}, 6, 0.2f);
        b.fence({-0.3f, 0, 0.18f}, {0.3f, 0, 0.2f}, 3);
        b.withColor(Pal::woodLight, [&] { b.cylinder({0.2f, 0, -0.18f}, 0.05f, 0.07f, 8); });
        break;
    case 2:
        b.with(ModelMath::rotationY(0.4f), [&] { handcart(b); });
        b.barrel({-0.22f, 0, -0.14f}, 0.05f, 0.12f);
        break;
    default:
        b.crate({-0.1f, 0, 0}, 0.1f, -0.2f);
        b.withColor(hex(0xD9C8A0), [&] {
            b.blob({0.06f, 0.045f, 0.06f}, {0.06f, 0.045f, 0.05f}, 1, 0.12f, true);
            b.blob({0.12f, 0.04f, -0.03f}, {0.05f, 0.04f, 0.045f}, 1, 0.12f, true);
        });
        b.withColor(Pal::wheat, [&] {
            b.cylinder({-0.02f, 0, -0.16f}, 0.07f, 0.09f, 9, 0.06f, true, 0.08f);
        });
        b.grassClump({0.2f, 0, 0.15f}, 0.05f, Pal::leaf2);
        break;
    }
    return def;
}

} // namespace om::DressingModels
