// The shipwright's yard: a small boat shed, a slipway gantry with a half-planked hull on its cradle, a
// pitch pot over a fire, a stack of planks and a finished boat with its oars drawn up on the shore.
#include "OstrelModels/Boats/Skiff.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::VillageModels {

ModelDef shipwright() {
    ModelDef def(841, 11500);
    MeshBuilder& b = *def.builder;
    const Float3 rope = rgb(200, 180, 138), roof = rgb(126, 82, 54);
    constexpr float twoPi = 2 * ModelMath::pi;
    b.material = Material::ground;
    b.withColor(rgb(154, 138, 100), [&] {
        b.blob({0, -0.02f, 0.1f}, {0.42f, 0.035f, 0.4f}, 2, 0.08f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.with(Mat4::translation({0, 0, -0.18f}), [&] {
        constexpr float halfW = 0.3f, halfD = 0.16f;
        b.stonePlinth(halfW, halfD, 0.04f);
        b.walls(halfW, halfD, 0.24f, Pal::wood * 0.95f, 0.04f);
        for (const Face face : {Face::east, Face::west})
            b.onFace(face, halfW, halfD, [&] { b.boarding(0.3f, 0.23f, 0.04f, Pal::wood * 0.88f); });
        b.onFace(Face::south, halfW, halfD, [&] {
            b.with(Mat4::translation({0, 0.04f, 0}), [&] {
                b.timberFrame(0.6f, 0.24f, 4, true, MeshBuilder::Gap{-0.12f, 0.13f});
            });
            b.door(-0.12f, 0.04f, 0.11f, 0.17f, Pal::woodDark, false, false, DoorBrace::none, Pal::timber);
            b.doorHood(-0.12f, 0.215f, 0.15f, roof, 0.09f);
            b.window(0.12f, 0.17f, 0.08f, 0.07f, true, Pal::blue);
        });
        b.onFace(Face::east, halfW, halfD, [&] {
            for (const float tilt : {-0.6f, 0.6f})
                b.with(Mat4::translation({0, 0.17f, 0.02f}) * ModelMath::rotationZ(tilt) *
                           Mat4::diagonal({0.7f, 0.7f, 0.7f, 1}),
                       [&] { oarShape(b); });
        });
        const Float2 profile[] = {{0.26f, 0.25f}, {0, 0.41f}, {-0.26f, 0.25f}};
        b.profileEnds(halfW, halfD, 0.28f, profile, Pal::wood * 0.95f);
        b.profileRoof(0.38f, profile, roof, false, 0.024f);
        b.chimney({0.18f, 0.32f, -0.05f}, 0.14f, 0.07f);
    });
    b.withColor(Pal::timber, [&] {
        for (const float x : {-0.25f, 0.25f}) {
            b.beam({x, 0, 0.12f}, {0.92f * x, 0.4f, 0.225f}, 0.009f, 4);
            b.beam({x, 0, 0.33f}, {0.92f * x, 0.4f, 0.225f}, 0.009f, 4);
            b.beam({x, 0.14f, 0.15f}, {x, 0.14f, 0.3f}, 0.006f, 3);
        }
        b.beam({-0.25f, 0.405f, 0.225f}, {0.25f, 0.405f, 0.225f}, 0.011f, 5);
    });
    b.withColor(Pal::woodDark, [&] { b.box({0.06f, 0.36f, 0.225f}, {0.02f, 0.04f, 0.03f}, 0.004f); });
    b.withColor(rope, [&] {
        b.beam({0.06f, 0.4f, 0.225f}, {0.06f, 0.34f, 0.225f}, 0.0025f, 3);
        b.beam({0.06f, 0.34f, 0.225f}, {0.08f, 0.15f, 0.24f}, 0.0025f, 3);
    });
    b.withColor(Pal::stoneDark, [&] {
        for (int k = 0; k < 5; ++k) {
            const float a = static_cast<float>(k) * twoPi / 5;
            b.blob({0.4f + 0.05f * ModelMath::cos(a), 0.012f, 0.36f + 0.05f * ModelMath::sin(a)},
                   {0.022f, 0.022f, 0.022f}, 0, 0.2f, false, 0.08f, 0);
        }
    });
    b.emissive = 0.8f;
    b.withColor(rgb(255, 138, 48), [&] {
        b.blob({0.4f, 0.012f, 0.36f}, {0.03f, 0.012f, 0.03f}, 0, 0.2f, false, 0.08f, 0);
    });
    b.emissive = 0;
    b.withColor(Pal::iron, [&] {
        b.cylinder({0.4f, 0.03f, 0.36f}, 0.032f, 0.05f, 10, 0.036f, true, 0);
        for (int k = 0; k < 3; ++k) {
            const float a = static_cast<float>(k) * twoPi / 3 + 0.4f;
            const float c = ModelMath::cos(a), s = ModelMath::sin(a);
            b.beam({0.4f + 0.035f * c, 0, 0.36f + 0.035f * s}, {0.4f + 0.03f * c, 0.04f, 0.36f + 0.03f * s},
                   0.004f, 3);
        }
    });
    b.withColor(rgb(30, 26, 24), [&] {
        b.cylinder({0.4f, 0.074f, 0.36f}, 0.03f, 0.004f, 10, std::nullopt, true, 0);
    });
    b.withColor(Pal::timber, [&] {
        for (const float x : {-0.14f, 0.14f}) {
            b.beam({x, 0, 0.22f}, {x, 0.08f, 0.22f}, 0.01f, 4);
            b.box({x, 0.085f, 0.22f}, {0.025f, 0.012f, 0.16f}, 0.003f);
        }
    });
    skiffHull(b, {0, 0.106f, 0.22f}, 0, 0.7f, 2, false);
    b.plankStack({0.36f, 0, 0.12f}, 4, 1.4f);
    skiffHull(b, {-0.3f, 0.0195f, 0.36f}, 0.5f, 0.65f, 4, true);
    def.points = {{PointName::work, {0.05f, 0, 0.36f}}};
    return def;
}

} // namespace om::VillageModels
