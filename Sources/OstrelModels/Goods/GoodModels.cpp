// The goods models: one dispatch over every good to the goods builders of the model families, and the
// raw materials and foods of the first production chains built here.
#include "OstrelModels/Crafts/CraftModels.hpp"
#include "OstrelModels/Creatures/PigBody.hpp"
#include "OstrelModels/Mining/MiningModels.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"
#include "OstrelModels/Nature/NatureModels.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include <stdexcept>
#include <string>

namespace om::NatureModels {

namespace {

using ModelMath::pi;

// The builder of a good built here: seeded 310 + its position among the goods, ground occlusion off.
ModelDef goodBuilder(Good g) {
    ModelDef def(310 + static_cast<std::uint64_t>(g));
    def.builder->groundAO = false;
    return def;
}

ModelDef log(Good g) {
    ModelDef def = goodBuilder(g);
    MeshBuilder& b = *def.builder;
    b.with(ModelMath::rotationZ(pi / 2), [&] {
        b.withColor(Pal::bark, [&] {
            b.cylinder({0, -0.11f, 0}, 0.035f, 0.22f, 7, std::nullopt, true, 0.05f);
        });
        b.withColor(Pal::woodLight, [&] { b.cylinder({0, 0.11f, 0}, 0.031f, 0.003f, 7); });
    });
    return def;
}

ModelDef plank(Good g) {
    ModelDef def = goodBuilder(g);
    MeshBuilder& b = *def.builder;
    for (int i = 0; i < 3; ++i) {
        const Float3 color = Pal::woodLight * b.rand(0.9f, 1.08f);
        const float x = b.rand(-0.01f, 0.01f);
        b.withColor(color, [&] {
            b.box({x, 0.02f * static_cast<float>(i), 0}, {0.24f, 0.016f, 0.06f}, 0.003f);
        });
    }
    return def;
}

ModelDef stone(Good g) {
    ModelDef def = goodBuilder(g);
    MeshBuilder& b = *def.builder;
    b.withColor(Pal::stone, [&] { b.blob({0, 0.02f, 0}, {0.05f, 0.04f, 0.045f}, 1, 0.2f, false, 0.08f); });
    return def;
}

ModelDef grain(Good g) {
    ModelDef def = goodBuilder(g);
    MeshBuilder& b = *def.builder;
    b.material = Material::foliage;
    for (int i = 0; i < 9; ++i) {
        const float x = b.rand(-0.03f, 0.03f);
        const float z = b.rand(-0.03f, 0.03f);
        b.withColor(rgb(201, 154, 68), [&] { b.beam({0, -0.04f, 0}, {x, 0.09f, z}, 0.004f, 3); });
        b.withColor(Pal::wheat, [&] {
            b.blob({x, 0.09f, z}, {0.01f, 0.022f, 0.01f}, 0, 0.05f, false, 0.08f);
        });
    }
    b.material = Material::standard;
    b.withColor(Pal::red, [&] { b.cylinder({0, 0, 0}, 0.02f, 0.012f, 6); });
    return def;
}

ModelDef flour(Good g) {
    ModelDef def = goodBuilder(g);
    MeshBuilder& b = *def.builder;
    b.withColor(Pal::cloth, [&] { b.blob({0, 0.03f, 0}, {0.05f, 0.065f, 0.04f}, 1, 0.08f, true, 0.08f); });
    b.withColor(Pal::timber, [&] { b.cylinder({0, 0.08f, 0}, 0.018f, 0.01f, 6); });
    return def;
}

ModelDef bread(Good g) {
    ModelDef def = goodBuilder(g);
    MeshBuilder& b = *def.builder;
    b.withColor(rgb(201, 138, 69), [&] {
        b.blob({0, 0.02f, 0}, {0.06f, 0.03f, 0.035f}, 1, 0.06f, false, 0.08f);
    });
    b.withColor(rgb(240, 210, 142), [&] {
        for (int i = 0; i < 3; ++i)
            b.box({-0.03f + 0.03f * static_cast<float>(i), 0.048f, 0}, {0.008f, 0.004f, 0.04f}, 0.001f);
    });
    return def;
}

ModelDef fish(Good g) {
    ModelDef def = goodBuilder(g);
    MeshBuilder& b = *def.builder;
    b.withColor(rgb(143, 167, 181), [&] {
        b.blob({0, 0, 0}, {0.06f, 0.022f, 0.018f}, 1, 0.03f, false, 0.08f);
    });
    b.withColor(rgb(110, 136, 152), [&] {
        for (const float side : {1.0f, -1.0f})
            b.polyFacing({{0.05f, 0, 0}, {0.09f, 0.025f, 0}, {0.09f, -0.025f, 0}}, {0, 0, side});
    });
    return def;
}

ModelDef pig(Good g) {
    ModelDef def = goodBuilder(g);
    pigBody(*def.builder, 0.75f);
    return def;
}

ModelDef meat(Good g) {
    ModelDef def = goodBuilder(g);
    MeshBuilder& b = *def.builder;
    b.withColor(rgb(192, 96, 79), [&] { b.blob({0, 0, 0}, {0.05f, 0.035f, 0.035f}, 1, 0.1f, false, 0.08f); });
    b.withColor(Pal::cloth, [&] { b.beam({0.04f, 0, 0}, {0.075f, 0.01f, 0}, 0.008f, 4); });
    return def;
}

ModelDef venison(Good g) {
    ModelDef def = goodBuilder(g);
    MeshBuilder& b = *def.builder;
    b.withColor(rgb(138, 59, 48), [&] {
        b.blob({0, 0, 0}, {0.055f, 0.032f, 0.032f}, 1, 0.12f, false, 0.08f);
    });
    b.withColor(rgb(237, 227, 207), [&] { b.beam({0.045f, 0, 0}, {0.085f, 0.012f, 0}, 0.007f, 4); });
    b.withColor(Pal::timber, [&] { b.cylinder({0.01f, 0, 0}, 0.036f, 0.006f, 8); });
    return def;
}

ModelDef water(Good) { return VillageModels::waterJug(); }

using GoodBuilder = ModelDef (*)(Good);

constexpr GoodBuilder craft = &CraftModels::good;
constexpr GoodBuilder village = &VillageModels::good;
constexpr GoodBuilder mining = &MiningModels::good;
constexpr GoodBuilder muster = &MusterModels::good;

// By the good's position among the goods.
constexpr std::array<GoodBuilder, enumCount<Good>> builders{
    &log,    &plank,  &stone, &grain, &flour, &bread, &fish,  &pig,   &meat,    mining,  mining, mining,
    mining,  mining,  mining, mining, craft,  craft,  craft,  craft,  village,  village, craft,  craft,
    village, village, craft,  muster, muster, muster, muster, muster, muster,   mining,  mining, mining,
    mining,  mining,  mining, mining, &water, muster, muster, muster, &venison,
};

GoodBuilder builderOf(Good g) {
    const auto i = static_cast<std::size_t>(g);
    if (i >= builders.size()) throw std::invalid_argument("no good has the number " + std::to_string(i));
    return builders[i];
}

} // namespace

ModelDef good(Good g) { return builderOf(g)(g); }

} // namespace om::NatureModels
