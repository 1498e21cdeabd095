// The woodcutter's log cabin with its open woodshed and chopping block, and the forester's A-frame lodge
// with its moss roof and seedling pots.
#include "OstrelModels/Library/BuildingModels.hpp"

#include <cmath>

namespace om::BuildingModels {

ModelDef woodcutter() {
    ModelDef def(104, 7000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.16f, 0, -0.04f}), [&] {
        b.logWalls(0.2f, 0.2f, 0.26f);
        b.onFace(Face::south, 0.24f, 0.24f, [&] {
            b.door(0.05f, 0, 0.12f, 0.21f, Pal::wood, false, false, DoorBrace::none, Pal::timber);
            b.window(-0.11f, 0.17f, 0.08f, 0.08f, true, rgb(138, 90, 58));
        });
        b.gableEnds(0.2f, 0.2f, 0.26f, 0.3f, Pal::bark * 0.9f, false);
        b.with(Mat4::translation({0, 0.26f, 0}),
               [&] { b.thatchGable(0.4f, 0.4f, 0.3f, 0.08f, Pal::thatch); });
    });
    b.chimney({-0.44f, 0, -0.04f}, 0.72f, 0.11f);
    b.withColor(Pal::timber, [&] {
        for (const float z : {-0.22f, 0.22f}) {
            b.box({0.06f, 0.19f, z}, {0.04f, 0.38f, 0.04f}, 0.006f, 0.003f);
            b.box({0.44f, 0.11f, z}, {0.04f, 0.22f, 0.04f}, 0.006f, 0.003f);
            b.beam({0.06f, 0.36f, z}, {0.44f, 0.2f, z}, 0.016f, 4);
        }
    });
    b.with(Mat4::translation({0.25f, 0, -0.22f}) * ModelMath::rotationY(ModelMath::pi),
           [&] { b.boarding(0.38f, 0.26f, 0, Pal::wood * 0.8f); });
    const Float2 shedRoof[] = {{0.26f, 0.21f}, {-0.22f, 0.39f}};
    b.with(Mat4::translation({0.25f, 0, 0}) * ModelMath::rotationY(ModelMath::pi / 2),
           [&] { b.profileRoof(0.27f, shedRoof, rgb(140, 90, 60), false, 0.024f); });
    b.logPile({0.17f, 0, -0.03f}, 6, 0);
    b.logPile({0.34f, 0, -0.03f}, 5, 0);
    const Float3 p{0.1f, 0, 0.36f};
    b.withColor(Pal::bark, [&] { b.cylinder(p, 0.055f, 0.08f, 8, std::nullopt, true, 0); });
    b.withColor(Pal::woodLight,
                [&] { b.cylinder(p + Float3(0, 0.08f, 0), 0.05f, 0.004f, 8, std::nullopt, true, 0); });
    b.withColor(Pal::woodLight * 0.85f,
                [&] { b.beam(p + Float3(0, 0.09f, 0), p + Float3(0.06f, 0.22f, -0.04f), 0.008f, 4); });
    b.withColor(rgb(200, 196, 188), [&] {
        b.box(p + Float3(0, 0.1f, 0.01f), {0.05f, 0.035f, 0.01f}, 0.002f, 0);
    });
    def.points = {{PointName::smoke, {-0.44f, 0.86f, -0.04f}}};
    return def;
}

ModelDef forester() {
    ModelDef def(105, 4300);
    MeshBuilder& b = *def.builder;
    b.stonePlinth(0.28f, 0.28f, 0.04f);
    const Float2 frame[] = {{0.31f, 0.04f}, {0, 0.7f}, {-0.31f, 0.04f}};
    b.with(ModelMath::rotationY(ModelMath::pi / 2), [&] {
        b.profileEnds(0.26f, 0.24f, 0.04f, frame, Pal::plaster);
        b.profileRoof(0.32f, frame, Pal::moss, false, 0.026f);
    });
    b.onFace(Face::south, 0.24f, 0.26f, [&] {
        b.door(0, 0.04f, 0.12f, 0.2f, rgb(94, 127, 70), true, false, DoorBrace::none, Pal::timber);
        b.withColor(Pal::timber, [&] {
            b.box({0, 0.3f, 0.012f}, {0.3f, 0.026f, 0.02f}, 0.004f, 0);
            b.beam({0, 0.3f, 0.012f}, {0, 0.66f, 0.012f}, 0.012f, 4);
            b.with(Mat4::translation({0, 0.44f, 0.014f}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
                b.cylinder({0, 0, 0}, 0.05f, 0.02f, 12, std::nullopt, true, 0);
            });
        });
        b.emissive = 1;
        b.withColor(Pal::glass, [&] {
            b.with(Mat4::translation({0, 0.44f, 0.024f}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
                b.cylinder({0, 0, 0}, 0.036f, 0.01f, 12, std::nullopt, true, 0);
            });
        });
        b.emissive = 0;
    });
    b.material = Material::foliage;
    for (int i = 0; i < 9; ++i) {
        const float a = b.rand(-0.24f, 0.24f);
        const float c = b.rand(-0.26f, 0.26f);
        const float y = (1 - std::fabs(a) / 0.31f) * 0.66f + 0.04f + 0.02f;
        const float k = b.rand(0.9f, 1.1f);
        b.withColor(Pal::leaf3 * k, [&] {
            b.blob({a, y, c}, {0.04f, 0.02f, 0.035f}, 0, 0.2f, false, 0.08f, 0);
        });
    }
    b.material = Material::standard;
    b.chimney({-0.1f, 0.44f, -0.14f}, 0.28f, 0.07f);
    const float potX[] = {-0.38f, -0.29f, 0.34f};
    for (int i = 0; i < 3; ++i) {
        const float x = potX[i], z = 0.38f + 0.02f * static_cast<float>(i);
        b.withColor(rgb(183, 107, 69), [&] { b.cylinder({x, 0, z}, 0.028f, 0.05f, 8, 0.034f, true, 0); });
        b.material = Material::foliage;
        b.sway = 0.6f;
        b.withColor(Pal::leaf2, [&] {
            b.blob({x, 0.1f, z}, {0.04f, 0.05f, 0.04f}, 0, 0.25f, false, 0.08f, 0);
        });
        b.sway = 0;
        b.material = Material::standard;
    }
    b.withColor(rgb(154, 154, 146), [&] { b.beam({0.36f, 0, -0.2f}, {0.38f, 0.2f, -0.18f}, 0.008f, 4); });
    def.points = {{PointName::smoke, {-0.1f, 0.78f, -0.14f}}};
    return def;
}

} // namespace om::BuildingModels
