// The village green with its maypole, feast tables, barrels and lantern posts, and one pennant of the
// festival bunting.
#include "OstrelModels/Village/VillageModels.hpp"

namespace om::VillageModels {

namespace {

void feastTable(MeshBuilder& b) {
    b.withColor(Pal::woodLight, [&] { b.box({0, 0.12f, 0}, {0.3f, 0.02f, 0.12f}, 0.005f); });
    b.withColor(Pal::woodDark, [&] {
        for (const float x : {-0.12f, 0.12f})
            b.box({x, 0.055f, 0}, {0.02f, 0.11f, 0.09f}, 0.003f);
    });
    b.withColor(Pal::wood, [&] {
        for (const float z : {-0.12f, 0.12f})
            b.box({0, 0.06f, z}, {0.28f, 0.018f, 0.05f}, 0.004f);
    });
    b.withColor(Pal::cloth, [&] { b.box({0, 0.135f, 0}, {0.26f, 0.006f, 0.1f}, 0.001f); });
}

} // namespace

ModelDef villageGreen() {
    ModelDef def(802, 20000);
    MeshBuilder& b = *def.builder;
    b.material = Material::grass;
    b.withColor(hex(0x8DB45A), [&] {
        b.blob({0, -0.02f, 0}, {0.68f, 0.035f, 0.6f}, 2, 0.05f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.withColor(Pal::cloth, [&] { b.beam({0, 0, 0}, {0, 1.05f, 0}, 0.022f, 8, 0.014f); });
    b.withColor(Pal::red, [&] {
        for (int k = 0; k < 6; ++k)
            b.cylinder({0, 0.12f + 0.16f * static_cast<float>(k), 0}, 0.024f, 0.03f, 8, std::nullopt, false);
    });
    b.material = Material::foliage;
    b.withColor(Pal::leaf2, [&] { b.blob({0, 1, 0}, {0.09f, 0.05f, 0.09f}, 1, 0.3f, false, 0.08f, 0); });
    b.material = Material::standard;
    b.withColor(Pal::gold, [&] { b.blob({0, 1.07f, 0}, {0.03f, 0.03f, 0.03f}, 1, 0, false, 0.08f, 0); });
    b.with(Mat4::translation({-0.4f, 0, 0.3f}) * ModelMath::rotationY(0.2f), [&] { feastTable(b); });
    b.with(Mat4::translation({0.38f, 0, 0.34f}) * ModelMath::rotationY(-0.25f), [&] { feastTable(b); });
    b.barrel({-0.52f, 0, -0.3f}, 0.06f, 0.13f);
    b.barrel({-0.4f, 0, -0.4f}, 0.05f, 0.11f);
    for (const auto& [x, z] : {std::pair{0.55f, -0.45f}, {-0.58f, 0.55f}}) {
        b.withColor(Pal::woodDark, [&] { b.beam({x, 0, z}, {x, 0.45f, z}, 0.012f, 4); });
        b.lantern({x, 0.45f, z});
    }
    def.points = {{"pole", {0, 0.98f, 0}}, {PointName::light, {0.55f, 0.42f, -0.45f}}};
    return def;
}

ModelDef bunting() {
    ModelDef def(804);
    MeshBuilder& b = *def.builder;
    b.groundAO = false;
    b.material = Material::cloth;
    const Float3 white{1, 1, 1};
    b.polyFacing({{-0.03f, 0, 0}, {0.03f, 0, 0}, {0, -0.06f, 0}}, {0, 0, 1}, white);
    b.polyFacing({{-0.03f, 0, 0}, {0.03f, 0, 0}, {0, -0.06f, 0}}, {0, 0, -1}, white);
    return def;
}

} // namespace om::VillageModels
