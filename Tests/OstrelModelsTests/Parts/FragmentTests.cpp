// The small fragments of building models: each leaves the builder's stack, colour and material as it
// found them, and sits where its callers rely on.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace om {
namespace {

TEST(Fragments, LeaveTheBuilderAsTheyFoundIt) {
    const std::function<void(MeshBuilder&)> fragments[] = {
        [](MeshBuilder& b) {
            b.shingledSpire(Mat4::translation({0, 0.84f, 0.3f}) * ModelMath::rotationY(ModelMath::pi / 4),
                            0.2f, 0.26f, 0);
        },
        [](MeshBuilder& b) {
            b.centredRoll(Mat4::translation({-0.2f, 0.234f, -0.2f}));
        },
        [](MeshBuilder& b) {
            b.emblemDisc(Pal::red, {-0.4f, 0.62f, 0.37f}, 0.095f, 0.02f, 12);
        },
    };
    for (const auto& fragment : fragments) {
        MeshBuilder b(3);
        b.color = Pal::gold;
        b.material = Material::cloth;
        b.push(Mat4::translation({1, 0, 0}));
        fragment(b);
        EXPECT_FALSE(b.vertices.empty());
        EXPECT_EQ(b.stackDepth(), 2u);
        EXPECT_EQ(b.color, Pal::gold);
        EXPECT_EQ(b.material, Material::cloth);
    }
}

TEST(Fragments, SpireIsShingledAndRollAndDiscSitAsStated) {
    MeshBuilder spire(1);
    spire.shingledSpire(Mat4::identity(), 0.2f, 0.26f, 0);
    for (const RenderVertex& v : spire.vertices)
        EXPECT_EQ(v.params.w, materialCode(Material::shingle));

    MeshBuilder roll(1);
    roll.centredRoll(Mat4::identity());
    const MeshBounds r = *roll.meshData().bounds();
    EXPECT_NEAR(r.min.y, -0.025f, 1e-6f);
    EXPECT_NEAR(r.max.y, 0.025f, 1e-6f);

    MeshBuilder disc(1);
    const Float3 p{-0.38f, 0.22f, 0.38f};
    disc.emblemDisc(Pal::thatch, p, 0.11f, 0.05f, 10);
    const MeshBounds d = *disc.meshData().bounds();
    EXPECT_NEAR(d.min.z, p.z, 1e-5f);
    EXPECT_NEAR(d.max.z, p.z + 0.05f, 1e-5f);
    EXPECT_LE(d.max.x, p.x + 0.11f + 1e-5f);
    EXPECT_GE(d.min.y, p.y - 0.11f - 1e-5f);
}

} // namespace
} // namespace om
