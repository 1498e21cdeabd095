// The bakery: a brick house with a hipped red roof, an arched door and a golden hanging sign, and beside
// it a domed bread oven with a glowing mouth and a tall smoking chimney.
#include "OstrelModels/Library/BuildingModels.hpp"

#include <algorithm>
#include <cmath>

namespace om::BuildingModels {

ModelDef bakery() {
    ModelDef def(111, 13000);
    MeshBuilder& b = *def.builder;
    const Float3 shutters = rgb(78, 108, 138);
    b.with(Mat4::translation({0.07f, 0, -0.05f}), [&] {
        b.stoneWalls(0.24f, 0.21f, 0.27f, Pal::brick);
        b.onFace(Face::south, 0.25f, 0.22f, [&] {
            b.door(0.08f, 0, 0.12f, 0.21f, rgb(110, 74, 48), true, false, DoorBrace::none, Pal::timber);
            b.doorHood(0.08f, 0.235f, 0.17f, Pal::roofRed, 0.12f);
            b.window(-0.1f, 0.17f, 0.1f, 0.09f, true, shutters);
        });
        b.onFace(Face::east, 0.25f, 0.22f, [&] {
            b.window(0, 0.18f, 0.1f, 0.09f, true, shutters);
            b.withColor(Pal::iron, [&] { b.beam({0.16f, 0.3f, 0.01f}, {0.16f, 0.3f, 0.12f}, 0.005f, 4); });
            b.withColor(Pal::gold, [&] {
                b.with(Mat4::translation({0.16f, 0.25f, 0.11f}), [&] {
                    b.blob({0, 0, 0}, {0.035f, 0.03f, 0.008f}, 1, 0, false, 0.08f, 0);
                });
            });
        });
        b.with(Mat4::translation({0, 0.27f, 0}),
               [&] { b.hipRoof(0.24f, 0.21f, 0.22f, 0.07f, Pal::roofRed, std::nullopt, false); });
    });
    const Float3 oven{-0.25f, 0, 0.04f};
    b.withColor(Pal::brick * 1.1f, [&] { b.blob(oven, {0.2f, 0.25f, 0.2f}, 2, 0.03f, true, 0.08f, 0); });
    b.withColor(Pal::brick * 0.75f, [&] {
        for (const float t : {0.06f, 0.12f, 0.18f}) {
            const float r = 0.2f * std::sqrt(std::max(0.0f, 1 - (4 * t) * (4 * t))) + 0.004f;
            b.cylinder({-0.25f, t, 0.04f}, r, 0.006f, 16, std::nullopt, false, 0);
        }
    });
    b.withColor(Pal::stoneDark, [&] {
        b.box(oven + Float3(0.02f, 0.1f, 0.17f), {0.14f, 0.15f, 0.04f}, 0.01f);
    });
    b.emissive = 1;
    b.withColor(rgb(255, 154, 64), [&] {
        b.with(Mat4::translation(oven + Float3(0.02f, 0.09f, 0.19f)) *
                   ModelMath::rotationX(ModelMath::pi / 2),
               [&] {
                   b.cylinder({0, 0, 0}, 0.045f, 0.02f, 10, std::nullopt, true, 0);
               });
    });
    b.emissive = 0;
    b.withColor(Pal::brick * 0.95f, [&] {
        b.cylinder({-0.29f, 0.16f, -0.02f}, 0.065f, 0.5f, 10, 0.052f, true, 0);
    });
    b.withColor(Pal::brick * 0.7f, [&] {
        for (const float t : {0.16f, 0.34f})
            b.cylinder({-0.29f, 0.16f + t, -0.02f}, 0.068f - 0.03f * t, 0.014f, 10, std::nullopt, false, 0);
    });
    b.withColor(Pal::stoneDark, [&] {
        b.cylinder({-0.29f, 0.66f, -0.02f}, 0.062f, 0.03f, 10, std::nullopt, true, 0);
    });
    b.withColor(Pal::woodDark, [&] { b.logPile({-0.3f, 0, -0.33f}, 3, ModelMath::pi / 2); });
    def.points = {{PointName::smoke, {-0.29f, 0.76f, -0.02f}}, {PointName::work, {0.3f, 0, 0.32f}}};
    return def;
}

} // namespace om::BuildingModels
