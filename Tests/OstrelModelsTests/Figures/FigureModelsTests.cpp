// The figure part models: the lathe surface's counts and normals, skin indices, and the part keys.
#include "OstrelModels/Figures/FigureModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace om {
namespace {

using FigureModels::Ring;

TEST(LatheSurface, CountsAndOutwardNormals) {
    const Ring rings[] = {{-0.05f, 0.02f, 0.03f, 0}, {0, 0.03f, 0.02f, 0.01f}, {0.05f, 0.01f, 0.01f, 0}};
    for (const int segments : {3, 10, 24}) {
        MeshBuilder b(1);
        b.vertex({0, 0, 0}, {0, 1, 0}, {1, 1, 1}); // the surface indexes from the builder's count
        FigureModels::surface(b, rings, segments, 0.06f);
        EXPECT_EQ(b.vertices.size(), 1u + 3u * static_cast<std::size_t>(segments));
        EXPECT_EQ(b.indices.size(), 3u * 2u * 2u * static_cast<std::size_t>(segments));
        for (std::size_t i = 1; i < b.vertices.size(); ++i) {
            const RenderVertex& v = b.vertices[i];
            const Float3 out{v.position.x - (i > static_cast<std::size_t>(segments) &&
                                                     i <= 2 * static_cast<std::size_t>(segments)
                                                 ? 0.01f
                                                 : 0),
                             0, v.position.z};
            EXPECT_GT(OMath::dot(out, v.normal), 0) << segments << " " << i;
        }
        for (const std::uint32_t k : b.indices)
            EXPECT_GE(k, 1u);
    }
    MeshBuilder empty(1);
    FigureModels::surface(empty, {}, 12, 0);
    FigureModels::surface(empty, rings, 0, 0);
    EXPECT_TRUE(empty.vertices.empty() && empty.indices.empty());

    // Folds act fully below y = −0.03 and not at all from 0.03 up.
    const Ring folded[] = {{-0.04f, 0.03f, 0.03f, 0}, {0.03f, 0.03f, 0.03f, 0}};
    MeshBuilder f(1);
    FigureModels::surface(f, folded, 20, 0.1f);
    EXPECT_NEAR(f.vertices[0].position.x, 0.033f, 1e-6f); // cos(10·0) = 1: 1 + 0.1
    EXPECT_NEAR(f.vertices[20].position.x, 0.03f, 1e-6f);
}

TEST(FigureParts, SkinIndicesWrapAndNegativesAreRefused) {
    EXPECT_EQ(test::meshDigest(*FigureModels::forearm(5).builder),
              test::meshDigest(*FigureModels::forearm(1).builder));
    EXPECT_NE(test::meshDigest(*FigureModels::forearm(2).builder),
              test::meshDigest(*FigureModels::forearm(1).builder));
    // head(6) looks like head(2) (colours and style) but draws from seed 409.
    const ModelDef sixDef = FigureModels::head(6), twoDef = FigureModels::head(2);
    const MeshBuilder &six = *sixDef.builder, &two = *twoDef.builder;
    EXPECT_EQ(six.vertices.size(), two.vertices.size());
    EXPECT_NE(test::meshDigest(six), test::meshDigest(two));
    EXPECT_THROW(FigureModels::forearm(-1), std::invalid_argument);
    EXPECT_THROW(FigureModels::head(-4, true), std::invalid_argument);
    EXPECT_THROW(FigureModels::distant("arm", -1), std::invalid_argument);
    EXPECT_NO_THROW(FigureModels::distant("leg", -1)); // the variant matters only for the arm

    // The far arm's hand is in the skin colour of its variant.
    const ModelDef armDef = FigureModels::distant("arm", 2);
    const MeshBuilder& arm = *armDef.builder;
    const Float3 hand = arm.vertices.back().color.xyz();
    EXPECT_NEAR(hand.x / hand.y, HumanFigure::skinColors[2].x / HumanFigure::skinColors[2].y, 0.05f);
    EXPECT_EQ(test::meshDigest(*FigureModels::distant("hat").builder),
              test::meshDigest(*FigureModels::distant("torso").builder));
}

TEST(FigureParts, HatsToolsAndTheCuirass) {
    EXPECT_EQ(test::meshDigest(*FigureModels::hat("cast").builder),
              test::meshDigest(*FigureModels::hat("helm").builder));
    EXPECT_TRUE(FigureModels::tool("bow").builder->vertices.empty());
    EXPECT_TRUE(FigureModels::tool("bow").builder->indices.empty());
    // The rod ends at its tip.
    float reach = 0;
    const ModelDef rod = FigureModels::tool("rod");
    for (const RenderVertex& v : rod.builder->vertices)
        reach = std::max(reach, v.position.x);
    EXPECT_NEAR(reach, FigureModels::rodTip.x, 0.005f);
    // The far cuirass: 5 × 10 surface vertices, an 8-segment open band, no straps.
    const ModelDef farDef = FigureModels::armor(true), nearDef = FigureModels::armor(false);
    const MeshBuilder &far = *farDef.builder, &near = *nearDef.builder;
    EXPECT_EQ(far.vertices[0].params.w, materialCode(Material::metal));
    EXPECT_LT(far.vertices.size(), near.vertices.size());
    EXPECT_EQ(near.vertices.back().params.w, materialCode(Material::leather));
}

} // namespace
} // namespace om
