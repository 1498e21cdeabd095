// The roadwatch lodge: a log hut with a porch, a log lookout tower with a railed platform and a lantern,
// an alarm bell on a post, barrels and a straw bundle.
#include "OstrelModels/Defense/DefenseModels.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"

namespace om::MusterModels {

ModelDef roadwatchLodge() {
    ModelDef def(1005, 16000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.02f, 0, -0.06f}), [&] {
        b.stonePlinth(0.26f, 0.22f, 0.06f);
        b.with(Mat4::translation({0, 0.06f, 0}), [&] { b.logWalls(0.24f, 0.2f, 0.26f); });
        b.onFace(Face::south, 0.25f, 0.21f, [&] {
            b.door(0.06f, 0.06f, 0.11f, 0.19f, Pal::woodDark);
            b.window(-0.13f, 0.22f, 0.08f, 0.07f, true, Pal::red * 0.8f);
        });
        b.gableEnds(0.24f, 0.2f, 0.32f, 0.18f, Pal::wood * 0.85f, false);
        b.with(Mat4::translation({0, 0.32f, 0}),
               [&] { b.shingledGable(0.48f, 0.4f, 0.18f, 0.06f, Pal::roofSlate, 4, 0.022f, 0.012f); });
        b.withColor(Pal::timber, [&] {
            b.box({-0.16f, 0.13f, 0.34f}, {0.025f, 0.26f, 0.025f}, 0.004f);
            b.box({0.2f, 0.13f, 0.34f}, {0.025f, 0.26f, 0.025f}, 0.004f);
            b.with(Mat4::translation({0.02f, 0.28f, 0.28f}) * ModelMath::rotationX(0.28f), [&] {
                b.box({0, 0, 0}, {0.46f, 0.02f, 0.18f}, 0.004f, 0);
            });
        });
    });
    b.with(Mat4::translation({-0.26f, 0, -0.28f}), [&] {
        b.stonePlinth(0.12f, 0.12f, 0.06f);
        b.with(Mat4::translation({0, 0.06f, 0}), [&] { b.logWalls(0.1f, 0.1f, 0.46f); });
        b.withColor(Pal::timber, [&] {
            b.box({0, 0.52f, 0}, {0.28f, 0.025f, 0.28f}, 0.004f);
            for (const auto& [x, z] :
                 {std::pair{-0.12f, -0.12f}, {-0.12f, 0.12f}, {0.12f, -0.12f}, {0.12f, 0.12f}})
                b.box({x, 0.595f, z}, {0.025f, 0.15f, 0.025f}, 0.004f);
        });
        b.withColor(Pal::woodLight * 0.85f, [&] {
            for (const Face f : allFaces)
                b.onFace(f, 0.12f, 0.12f, [&] { b.box({0, 0.58f, 0}, {0.24f, 0.018f, 0.014f}, 0.002f); });
        });
        b.with(Mat4::translation({0, 0.67f, 0}),
               [&] { b.hipRoof(0.12f, 0.12f, 0.15f, 0.04f, Pal::roofSlate, 0.0f, false); });
        b.lantern({0, 0.55f, 0});
    });
    b.withColor(Pal::woodDark, [&] {
        b.beam({0.34f, 0, 0.18f}, {0.34f, 0.46f, 0.18f}, 0.013f, 5);
        b.beam({0.34f, 0.44f, 0.18f}, {0.26f, 0.44f, 0.18f}, 0.009f, 4);
    });
    b.withColor(Pal::gold * 0.6f + DefenseModels::wallStone * 0.4f, [&] {
        b.cylinder({0.27f, 0.34f, 0.18f}, 0.035f, 0.08f, 10, 0.018f, true, 0);
    });
    b.barrel({-0.36f, 0, 0.16f}, 0.05f, 0.1f);
    b.barrel({-0.36f, 0, 0.28f}, 0.045f, 0.09f);
    b.withColor(Pal::thatch, [&] {
        b.blob({-0.24f, 0.05f, 0.3f}, {0.05f, 0.05f, 0.045f}, 1, 0.1f, true, 0.08f, 0);
    });
    def.points = {{PointName::smoke, {-0.02f, 0.7f, -0.06f}}, {PointName::light, {-0.26f, 0.57f, -0.28f}}};
    return def;
}

} // namespace om::MusterModels
