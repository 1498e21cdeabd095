// The goods of the village chains (wool, cloth, milk, cheese) and the milk pail and cheese wheel the
// dairy and the cattle pasture share.
#include "OstrelModels/Goods/GoodFrame.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include <algorithm>

namespace om::VillageModels {

void milkPail(MeshBuilder& b, Float3 p, float s) {
    b.withColor(Pal::woodLight, [&] { b.cylinder(p, 0.028f * s, 0.05f * s, 10, 0.032f * s); });
    b.withColor(Pal::iron, [&] {
        b.cylinder(p + Float3(0, 0.01f, 0) * s, 0.0295f * s, 0.005f * s, 10, std::nullopt, false);
    });
    b.withColor(milkCol, [&] { b.cylinder(p + Float3(0, 0.046f, 0) * s, 0.029f * s, 0.002f * s, 10); });
    b.withColor(Pal::iron, [&] {
        b.beam(p + Float3(-0.03f, 0.05f, 0) * s, p + Float3(0, 0.08f, 0) * s, 0.002f * s, 3);
        b.beam(p + Float3(0, 0.08f, 0) * s, p + Float3(0.03f, 0.05f, 0) * s, 0.002f * s, 3);
    });
}

void cheeseWheel(MeshBuilder& b, Float3 p, float r) {
    b.withColor(cheeseCol, [&] { b.cylinder(p, r, 0.7f * r, 12); });
    b.withColor(cheeseCol * 0.82f, [&] {
        b.cylinder(p + Float3(0, 0.3f * r, 0), 1.01f * r, 0.1f * r, 12, std::nullopt, false);
    });
}

ModelDef good(Good g) {
    ModelDef def = goodFrame(820, g);
    MeshBuilder& b = *def.builder;
    switch (g) {
    case Good::wool:
        b.withColor(woolCol, [&] {
            b.blob({0, 0.03f, 0}, {0.055f, 0.035f, 0.045f}, 2, 0.25f, true, 0.08f, 0);
        });
        break;
    case Good::cloth:
        for (std::size_t j = 0; j < std::min<std::size_t>(2, clothCols.size()); ++j)
            b.withColor(clothCols[j], [&] {
                b.box({0, 0.014f + 0.026f * static_cast<float>(j), 0}, {0.1f, 0.024f, 0.07f}, 0.01f);
            });
        b.withColor(Pal::woodLight, [&] { b.box({0, 0.03f, 0}, {0.012f, 0.056f, 0.074f}, 0.002f); });
        break;
    case Good::milk:
        milkPail(b, {0, 0, 0}, 1.2f);
        break;
    case Good::cheese:
        cheeseWheel(b, {0, 0, 0}, 0.045f);
        b.withColor(cheeseCol * 1.05f, [&] { b.cylinder({0.012f, 0.032f, 0.01f}, 0.02f, 0.018f, 10); });
        break;
    default:
        break;
    }
    return def;
}

} // namespace om::VillageModels
