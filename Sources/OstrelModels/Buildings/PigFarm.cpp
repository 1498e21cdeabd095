// The pig farm: a fenced yard of trampled earth and mud, a small stone sty with a shingled roof in the
// back-left corner, a walled pen with a gate and a wallow, three pigs, troughs, barrels, a sack and a
// straw heap with a pitchfork; "pen" is where the scene stands the farm's live pigs.
#include "OstrelModels/Creatures/PigBody.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

ModelDef pigFarm() {
    ModelDef def(113, 20500);
    MeshBuilder& b = *def.builder;
    const Float3 mud = rgb(74, 52, 36);
    b.material = Material::ground;
    b.withColor(rgb(126, 96, 64), [&] {
        b.blob({0.15f, -0.02f, 0.15f}, {0.62f, 0.04f, 0.55f}, 2, 0.08f, true, 0.08f, 0);
    });
    const std::pair<Float3, Float3> patches[] = {{{0.1f, 0.012f, 0.3f}, {0.14f, 0.014f, 0.112f}},
                                                 {{0.38f, 0.012f, 0.42f}, {0.1f, 0.014f, 0.08f}},
                                                 {{0.28f, 0.012f, 0.12f}, {0.08f, 0.014f, 0.064f}}};
    for (const auto& [at, radii] : patches) {
        const Float3 c = mud * b.rand(0.9f, 1.05f);
        b.withColor(c, [&] { b.blob(at, radii, 1, 0.15f, true, 0.08f, 0); });
    }
    b.material = Material::standard;
    b.with(Mat4::translation({-0.42f, 0, -0.38f}), [&] {
        b.stoneWalls(0.26f, 0.2f, 0.2f, Pal::stone);
        b.withColor(Pal::stoneDark, [&] { b.box({0, 0.206f, 0}, {0.54f, 0.016f, 0.42f}, 0.004f); });
        b.onFace(Face::south, 0.27f, 0.21f, [&] {
            b.door(0.1f, 0, 0.1f, 0.13f, Pal::woodDark, false, false, DoorBrace::diagonal, Pal::timber);
            b.withColor(Pal::timber, [&] { b.box({0.1f, 0.15f, 0.02f}, {0.16f, 0.025f, 0.035f}, 0.004f); });
            b.withColor(rgb(36, 26, 18), [&] {
                b.box({-0.12f, 0.13f, 0.004f}, {0.06f, 0.045f, 0.01f}, 0.002f);
            });
            b.withColor(Pal::timber, [&] {
                b.beam({-0.12f, 0.11f, 0.012f}, {-0.12f, 0.15f, 0.012f}, 0.004f, 3);
            });
        });
        b.gableEnds(0.26f, 0.2f, 0.21f, 0.17f, Pal::wood * 0.78f, true);
        b.with(Mat4::translation({0, 0.21f, 0}),
               [&] { b.shingledGable(0.52f, 0.4f, 0.17f, 0.06f, rgb(140, 90, 60), 4, 0.022f, 0.012f); });
    });
    const std::pair<Float3, Float2> penWalls[] = {{{-0.66f, 0, -0.04f}, {0.025f, 0.15f}},
                                                  {{-0.2f, 0, -0.04f}, {0.025f, 0.15f}},
                                                  {{-0.53f, 0, 0.1f}, {0.15f, 0.025f}}};
    for (const auto& [at, half] : penWalls)
        b.with(Mat4::translation(at), [&] { b.stoneWalls(half.x, half.y, 0.08f, Pal::stoneWarm); });
    b.withColor(Pal::woodDark, [&] {
        b.beam({-0.36f, 0, 0.1f}, {-0.36f, 0.1f, 0.1f}, 0.008f, 4);
        for (const float y : {0.03f, 0.065f, 0.095f})
            b.beam({-0.36f, y, 0.1f}, {-0.25f, y, 0.15f}, 0.006f, 3);
    });
    b.material = Material::ground;
    b.withColor(mud, [&] {
        b.blob({-0.46f, 0.006f, -0.04f}, {0.13f, 0.014f, 0.09f}, 1, 0.12f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.withColor(Pal::stone * 0.9f, [&] { b.box({-0.28f, 0.03f, 0.05f}, {0.1f, 0.05f, 0.05f}, 0.008f); });
    b.withColor(Pal::wheat * 0.7f, [&] { b.box({-0.28f, 0.052f, 0.05f}, {0.08f, 0.006f, 0.035f}, 0.002f); });
    b.with(Mat4::translation({-0.48f, -0.025f, -0.05f}) * ModelMath::rotationY(0.4f) *
               ModelMath::rotationX(0.5f),
           [&] { NatureModels::pigBody(b, 0.95f); });
    b.with(Mat4::translation({-0.34f, 0, 0.02f}) * ModelMath::rotationY(-1.4f),
           [&] { NatureModels::pigBody(b, 0.5f); });
    b.with(Mat4::translation({-0.27f, 0, -0.03f}) * ModelMath::rotationY(-2),
           [&] { NatureModels::pigBody(b, 0.5f); });
    b.withColor(Pal::woodDark, [&] { b.box({0.3f, 0.04f, -0.2f}, {0.3f, 0.07f, 0.1f}, 0.008f); });
    b.withColor(Pal::wheat * 0.8f, [&] { b.box({0.3f, 0.075f, -0.2f}, {0.26f, 0.01f, 0.07f}, 0.002f); });
    b.barrel({0.66f, 0, -0.22f}, 0.05f, 0.12f);
    b.barrel({0.62f, 0, -0.08f}, 0.045f, 0.1f);
    b.withColor(Pal::wood, [&] { b.cylinder({0.5f, 0, -0.14f}, 0.025f, 0.045f, 8, 0.03f, true, 0); });
    b.withColor(Pal::cloth * 0.85f, [&] {
        b.blob({0.56f, 0.05f, -0.32f}, {0.04f, 0.055f, 0.035f}, 1, 0.12f, true, 0.08f, 0);
    });
    b.withColor(Pal::thatch, [&] {
        b.blob({-0.02f, 0.04f, -0.52f}, {0.11f, 0.06f, 0.09f}, 1, 0.3f, true, 0.08f, 0);
    });
    b.withColor(Pal::timber, [&] { b.beam({0.02f, 0, -0.46f}, {0.06f, 0.2f, -0.56f}, 0.006f, 3); });
    b.fence({-0.8f, 0, 0.72f}, {0.78f, 0, 0.72f}, 10);
    b.fence({0.78f, 0, 0.72f}, {0.78f, 0, -0.7f}, 9);
    b.fence({-0.8f, 0, 0.72f}, {-0.8f, 0, -0.1f}, 5);
    b.fence({0.78f, 0, -0.7f}, {-0.1f, 0, -0.7f}, 5);
    def.points = {{PointName::pen, {0.2f, 0, 0.25f}}, {PointName::work, {0.45f, 0, 0.05f}}};
    return def;
}

} // namespace om::BuildingModels
