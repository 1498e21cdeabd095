// The sawmill: an open timber shed on a deck with plank walls at the back and west, a saw bench and a saw
// gantry in front, also built as the build-menu picture with the blade and a log on the bench; and the
// separate saw blade.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

namespace {
const Float3 bladeSteel = rgb(208, 204, 196);
} // namespace

ModelDef sawmill(bool preview) {
    ModelDef def(106, 24500);
    MeshBuilder& b = *def.builder;
    constexpr float W = 0.72f, D = 0.52f, H = 0.48f;
    b.withColor(Pal::woodLight * 0.8f, [&] { b.box({0, 0.02f, 0}, {1.44f, 0.04f, 1.04f}, 0.01f, 0.004f); });
    for (const auto& [face, length] : {std::pair{Face::north, 1.44f}, std::pair{Face::west, 1.04f}}) {
        b.onFace(face, W, D, [&] {
            ModelLoops::plankWall(length, [&](float x) {
                const float k = b.rand(0.7f, 0.95f);
                b.withColor(Pal::wood * k, [&] {
                    b.box({x, 0.5f * H + 0.04f, -0.01f}, {0.065f, H, 0.018f}, 0.004f, 0.003f);
                });
            });
        });
    }
    b.withColor(Pal::timber, [&] {
        for (const float x : {-W, 0.0f, W})
            for (const float z : {-D, D})
                b.box({x, 0.5f * H + 0.04f, z}, {0.06f, H, 0.06f}, 0.01f, 0.004f);
        for (const float z : {D, -D})
            b.box({0, H + 0.04f, z}, {2 * W + 0.06f, 0.05f, 0.06f}, 0.008f);
        for (const float x : {-W, W})
            b.box({x, H + 0.04f, 0}, {0.06f, 0.05f, 2 * D}, 0.008f);
        b.beam({-W, 0.1f, D}, {-W + 0.2f, H - 0.02f, D}, 0.015f, 4);
        b.beam({W, 0.1f, D}, {W - 0.2f, H - 0.02f, D}, 0.015f, 4);
    });
    b.with(Mat4::translation({0, 0, 0.88f}) * Mat4::scale({1.25f, 1.25f, 1}), [&] {
        b.withColor(Pal::timber * 1.2f, [&] {
            b.box({0.05f, 0.14f, 0.05f}, {0.7f, 0.04f, 0.14f}, 0.008f);
            for (const float x : {-0.25f, 0.35f})
                for (const float z : {-0.01f, 0.11f})
                    b.box({x, 0.08f, z}, {0.03f, 0.12f, 0.03f}, 0.004f);
        });
        b.withColor(Pal::timber, [&] {
            b.box({0.08f, 0.34f, 0.05f}, {0.03f, 0.34f, 0.03f}, 0.004f);
            b.box({0.08f, 0.5f, 0.05f}, {0.16f, 0.025f, 0.03f}, 0.004f);
        });
    });
    b.withColor(Pal::woodLight, [&] {
        for (const float x : {-0.17f, 0.24f})
            b.box({x, 0.42f, 0.93f}, {0.035f, 0.62f, 0.04f}, 0.005f);
        b.box({0.035f, 0.73f, 0.93f}, {0.47f, 0.04f, 0.04f}, 0.005f);
    });
    if (preview) {
        b.withColor(bladeSteel, [&] { b.box({0.1f, 0.39f, 0.93f}, {0.025f, 0.32f, 0.08f}, 0.003f); });
        b.withColor(Pal::bark, [&] {
            b.with(Mat4::translation({-0.32f, 0.25f, 0.93f}) * ModelMath::rotationZ(-ModelMath::pi / 2), [&] {
                b.cylinder({0, 0, 0}, 0.075f, 0.65f, 8, std::nullopt, true, 0);
            });
        });
    }
    b.with(Mat4::translation({0, 0.54f, 0}),
           [&] { b.shingledGable(1.44f, 1.04f, 0.4f, 0.12f, rgb(140, 90, 60), 6, 0.022f, 0.012f); });
    b.gableEnds(W, D, 0.54f, 0.4f, Pal::wood * 0.7f, false);
    b.logPile({-0.92f, 0, 0.1f}, 6, ModelMath::pi / 2);
    b.plankStack({0.88f, 0, 0.12f}, 5, ModelMath::pi / 2);
    b.withColor(rgb(224, 195, 142), [&] {
        b.blob({0.3f, 0.02f, 0.77f}, {0.1f, 0.03f, 0.08f}, 0, 0.2f, true, 0.08f, 0);
    });
    def.points = {{PointName::work, {0.5f, 0, 0.85f}}};
    return def;
}

ModelDef sawBlade() {
    ModelDef def(1106, 150);
    MeshBuilder& b = *def.builder;
    b.withColor(bladeSteel, [&] { b.box({0, 0, 0}, {0.02f, 0.29f, 0.085f}, 0.003f); });
    b.withColor(Pal::woodLight, [&] { b.box({0, 0.16f, 0}, {0.04f, 0.03f, 0.18f}, 0.005f); });
    return def;
}

} // namespace om::BuildingModels
