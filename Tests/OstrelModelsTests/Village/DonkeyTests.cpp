// The donkey body as a prop, the pack donkey's separate legs, the water jug and the wolf's glowing eyes.
#include "OstrelModels/Defense/DefenseModels.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace om {
namespace {

TEST(Donkeys, BodyIsAPropThatMovesAndTurnsAndRestoresTheBuilder) {
    MeshBuilder here(4), there(4);
    there.push(Mat4::translation({0, 1, 0}));
    there.color = {0.3f, 0.3f, 0.3f};
    VillageModels::donkey(here, {0, 0, 0}, 0, true, true);
    VillageModels::donkey(there, {0.5f, 0, -0.2f}, 1.5707963f, true, true);
    EXPECT_EQ(there.stackDepth(), 2u);
    EXPECT_EQ(there.color, Float3(0.3f, 0.3f, 0.3f));
    ASSERT_EQ(here.vertices.size(), there.vertices.size());
    for (std::size_t i = 0; i < here.vertices.size(); i += 31) {
        const Float3 p = here.vertices[i].position;
        // A quarter turn carries +x onto −z.
        test::expectNear(there.vertices[i].position, Float3(0.5f + p.z, 1 + p.y, -0.2f - p.x));
    }
}

TEST(Donkeys, LegsPlacedAtTheHipsStandOnTheGround) {
    const auto leg = VillageModels::donkeyLeg().builder->meshData().bounds();
    ASSERT_TRUE(leg);
    EXPECT_NEAR(leg->min.y + VillageModels::donkeyHip, 0, 1e-6f);
    EXPECT_LE(leg->max.y, 1e-6f);
    const auto body = VillageModels::packDonkey().builder->meshData().bounds();
    ASSERT_TRUE(body);
    EXPECT_GT(body->min.y, 0.04f); // no legs of its own
}

TEST(Donkeys, OnlyTheWolfsEyesGlow) {
    int glowing = 0;
    const ModelDef wolf = DefenseModels::wolf();
    for (const RenderVertex& v : wolf.builder->vertices) {
        EXPECT_TRUE(v.params.z == 0 || v.params.z == 0.9f);
        glowing += v.params.z == 0.9f;
    }
    EXPECT_GT(glowing, 0);
    for (const ModelDef& def :
         {VillageModels::packDonkey(), VillageModels::donkeyLeg(), VillageModels::waterJug()})
        for (const RenderVertex& v : def.builder->vertices)
            EXPECT_EQ(v.params.z, 0);
}

} // namespace
} // namespace om
