// The well, and its moving parts that the realm scene animates: the crank, the hanging bucket and the
// rope.
#include "OstrelModels/Figures/FigureStyle.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

namespace om::VillageModels {

namespace {

constexpr Float3 ropeColor = hex(0xC8B48A);

ModelDef movingPart(std::uint64_t seed) {
    ModelDef def(seed);
    def.builder->groundAO = false;
    return def;
}

} // namespace

void wellBucketShape(MeshBuilder& b, Float3 p) {
    b.withColor(Pal::wood, [&] { b.cylinder(p, 0.026f, 0.045f, 8, 0.031f, true, 0); });
    b.withColor(Pal::iron, [&] {
        for (const float dy : {0.008f, 0.035f})
            b.cylinder(p + Float3(0, dy, 0), 0.028f + 0.1f * dy, 0.005f, 8, 0.028f + 0.1f * dy, false, 0);
    });
}

ModelDef well() {
    ModelDef def(809, 16000);
    MeshBuilder& b = *def.builder;
    using ModelMath::pi;
    for (int i = 0; i < 10; ++i) {
        const float a = 0.2f + 2 * pi * static_cast<float>(i) / 10;
        const float r = b.rand(0.85f, 1.05f);
        b.withColor(Pal::stone * r, [&] {
            b.with(Mat4::translation({0.23f * ModelMath::cos(a), 0.006f, 0.23f * ModelMath::sin(a)}) *
                       ModelMath::rotationY(-a),
                   [&] {
                       b.box({0, 0, 0}, {0.09f, 0.012f, 0.13f}, 0.006f, 0.004f);
                   });
        });
    }
    for (int c = 0; c < 3; ++c) {
        const float y = 0.022f + 0.042f * static_cast<float>(c);
        const float h = c == 1 ? 0.5f : 0.0f;
        for (int j = 0; j < 10; ++j) {
            const float a = 2 * pi * (static_cast<float>(j) + h) / 10;
            const float r = b.rand(0.8f, 1.06f);
            b.withColor(Pal::stone * r, [&] {
                b.with(Mat4::translation({0.15f * ModelMath::cos(a), y, 0.15f * ModelMath::sin(a)}) *
                           ModelMath::rotationY(-a),
                       [&] {
                           b.box({0, 0, 0}, {0.045f, 0.04f, 0.1f}, 0.008f, 0.003f);
                       });
            });
        }
    }
    constexpr Float3 water = hex(0x3F5E70);
    b.withColor(Pal::stoneDark, [&] { b.cylinder({0, 0.12f, 0}, 0.172f, 0.026f, 16); });
    b.withColor(hex(0x2A3A44), [&] { b.cylinder({0, 0.1f, 0}, 0.12f, 0.048f, 14); });
    b.withColor(water, [&] { b.cylinder({0, 0.1f, 0}, 0.118f, 0.03f, 14); });
    b.withColor(Pal::woodDark, [&] {
        for (const float x : {-0.15f, 0.15f}) {
            b.beam({x, 0.12f, 0}, {x, 0.43f, 0}, 0.016f, 5);
            b.beam({x, 0.33f, 0}, {x, 0.43f, -0.08f}, 0.007f, 3);
            b.beam({x, 0.33f, 0}, {x, 0.43f, 0.08f}, 0.007f, 3);
        }
    });
    b.with(Mat4::translation({0, 0.43f, 0}),
           [&] { b.shingledGable(0.4f, 0.28f, 0.12f, 0.03f, Pal::roofRed, 3, 0.015f, 0.012f); });
    const float y = FigureStyle::WellParts::axle.y;
    b.withColor(Pal::wood, [&] { b.beam({-0.15f, y, 0}, {0.15f, y, 0}, 0.022f, 8); });
    b.withColor(ropeColor, [&] {
        b.with(Mat4::translation({0, y, 0}) * ModelMath::rotationZ(pi / 2), [&] {
            b.cylinder({0, -0.05f, 0}, FigureStyle::WellParts::drumRadius, 0.1f, 8);
        });
    });
    b.withColor(Pal::iron, [&] { b.beam({0.15f, y, 0}, {0.19f, y, 0}, 0.005f, 3); });
    b.withColor(Pal::woodDark, [&] { b.box({0.06f, 0.04f, 0.3f}, {0.26f, 0.07f, 0.09f}, 0.008f); });
    b.withColor(water, [&] { b.box({0.06f, 0.072f, 0.3f}, {0.22f, 0.006f, 0.065f}, 0.002f); });
    wellBucketShape(b, {-0.14f, 0, 0.29f});
    b.grassClump({0.26f, 0, 0.12f}, 0.05f, Pal::leaf3);
    b.grassClump({-0.25f, 0, -0.12f}, 0.045f, Pal::leaf2);
    def.points = FigureStyle::WellParts::points();
    return def;
}

ModelDef wellCrank() {
    ModelDef def = movingPart(811);
    MeshBuilder& b = *def.builder;
    b.withColor(Pal::iron, [&] { b.beam({0, 0, 0}, {0, -0.06f, 0}, 0.005f, 3); });
    b.withColor(Pal::woodLight, [&] { b.beam({0, -0.06f, 0}, {0.03f, -0.06f, 0}, 0.008f, 4); });
    return def;
}

ModelDef wellBucket() {
    ModelDef def = movingPart(812);
    wellBucketShape(*def.builder, {0, 0, 0});
    return def;
}

ModelDef wellRope() {
    ModelDef def = movingPart(813);
    def.builder->withColor(ropeColor, [&] { def.builder->beam({0, 0, 0}, {0, -1, 0}, 0.003f, 3); });
    return def;
}

} // namespace om::VillageModels
