// The windmill: a tapered, plastered round tower on a stone plinth with stone bands, two lines of quoin
// stones framing its front diagonal, an arched door under a hood, a timber curb and a conical cap; and
// its four-armed sails, a separate model that the scene spins at the tower's hub.
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

ModelDef windmill() {
    ModelDef def(109, 8000);
    MeshBuilder& b = *def.builder;
    constexpr float quarter = ModelMath::pi / 4;
    b.stonePlinth(0.28f, 0.28f, 0.06f);
    b.withColor(Pal::plaster, [&] { b.cylinder({0, 0.06f, 0}, 0.27f, 0.72f, 12, 0.2f, true, 0.015f); });
    b.withColor(Pal::stone, [&] {
        b.cylinder({0, 0.06f, 0}, 0.285f, 0.07f, 12, std::nullopt, false, 0.02f);
        b.cylinder({0, 0.44f, 0}, 0.24f, 0.03f, 12, std::nullopt, false, 0);
    });
    b.with(ModelMath::rotationY(quarter), [&] {
        b.with(Mat4::translation({0, 0, 0.26f}),
               [&] { b.door(0, 0.06f, 0.12f, 0.2f, Pal::wood, true, false, DoorBrace::none, Pal::timber); });
        b.with(Mat4::translation({0, 0, 0.225f}), [&] { b.window(0, 0.52f, 0.07f, 0.08f, false); });
    });
    b.with(ModelMath::rotationY(-quarter) * Mat4::translation({0, 0, 0.24f}),
           [&] { b.window(0, 0.34f, 0.07f, 0.08f, false); });
    for (int i = 0; i < 14; ++i) {
        const float y = 0.14f + 0.042f * static_cast<float>(i);
        const float r = ((y - 0.06f) / -0.72f) * 0.07f + 0.27f;
        const bool even = i % 2 == 0;
        const float a = even ? 0.04f : -0.04f, length = even ? 0.09f : 0.06f;
        for (const float theta : {a + 0.2353981f, a + 1.3353982f}) {
            b.with(Mat4::translation({r * ModelMath::cos(theta), y, r * ModelMath::sin(theta)}) *
                       ModelMath::rotationY(-theta),
                   [&] {
                       const float k = b.rand(0.85f, 1.08f);
                       b.withColor(Pal::stone * k, [&] {
                           b.box({0, 0, 0}, {0.026f, 0.036f, length}, 0.008f, 0.003f);
                       });
                   });
        }
    }
    b.withColor(Pal::timber, [&] { b.cylinder({0, 0.75f, 0}, 0.215f, 0.03f, 12, std::nullopt, true, 0); });
    b.with(ModelMath::rotationY(quarter) * Mat4::translation({0, 0, 0.268f}),
           [&] { b.doorHood(0, 0.285f, 0.17f, Pal::roofRed, 0.1f); });
    b.withColor(Pal::roofRed, [&] {
        b.shingled([&] { b.cone({0, 0.77f, 0}, 0.26f, 0.3f, 12, 0.03f, 0.01f); });
    });
    for (const Float3 at : {Float3(0.3f, 0.07f, 0.1f), Float3(0.36f, 0.07f, -0.02f)}) {
        const float k = b.rand(0.9f, 1.0f);
        b.withColor(Pal::cloth * k, [&] { b.blob(at, {0.05f, 0.07f, 0.045f}, 1, 0.1f, true, 0.08f, 0); });
    }
    def.points = {{PointName::hub, OMath::normalize(Float3(1, 0, 1)) * 0.27f + Float3(0, 0.72f, 0)}};
    return def;
}

ModelDef windmillSails() {
    ModelDef def(110, 3000);
    MeshBuilder& b = *def.builder;
    b.groundAO = false;
    b.withColor(Pal::timber, [&] {
        b.with(ModelMath::rotationX(ModelMath::pi / 2), [&] {
            b.cylinder({0, -0.04f, 0}, 0.035f, 0.09f, 8, std::nullopt, true, 0);
        });
    });
    for (const float angle : {0.0f, ModelMath::pi / 2, ModelMath::pi, 3 * ModelMath::pi / 2}) {
        b.with(ModelMath::rotationZ(angle), [&] {
            b.withColor(Pal::timber, [&] { b.box({0, 0.34f, 0.05f}, {0.025f, 0.66f, 0.02f}, 0.004f); });
            b.material = Material::cloth;
            b.withColor(Pal::cloth, [&] { b.box({0.07f, 0.4f, 0.045f}, {0.11f, 0.5f, 0.006f}, 0.002f); });
            b.material = Material::standard;
            b.withColor(Pal::timber * 1.2f, [&] {
                for (int k = 0; k < 7; ++k)
                    b.box({0.07f, 0.18f + 0.08f * static_cast<float>(k), 0.052f}, {0.13f, 0.008f, 0.006f},
                          0.001f);
                b.box({0.125f, 0.4f, 0.052f}, {0.008f, 0.5f, 0.006f}, 0.001f);
            });
        });
    }
    return def;
}

} // namespace om::BuildingModels
