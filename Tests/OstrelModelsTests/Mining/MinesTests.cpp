// The mines, the cart, the deposit markers and the smelter: points through the building dispatch, ore
// colours and what differs between kinds.
#include "OstrelModels/Library/BuildingModels.hpp"
#include "OstrelModels/Mining/MiningModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(Mines, PointsAreTheSameForEveryKindAndScaledByTheDispatch) {
    for (const BuildingType t : {BuildingType::coalMine, BuildingType::ironMine, BuildingType::goldMine,
                                 BuildingType::graniteMine}) {
        SCOPED_TRACE(std::string(rawValue(t)));
        const ModelDef def = BuildingModels::make(t);
        ASSERT_EQ(def.points.size(), 2u);
        EXPECT_EQ(def.points.at("cart"), Float3(0.028f, 0, 0.42f) * 1.25f);
        EXPECT_EQ(def.points.at("light"), Float3(0.238f, 0.322f, 0.378f) * 1.25f);
    }
    const ModelDef coal = MiningModels::mine(DepositKind::coal), iron = MiningModels::mine(DepositKind::iron);
    EXPECT_EQ(coal.builder->vertices.size(), iron.builder->vertices.size());
    EXPECT_NE(test::meshDigest(*coal.builder), test::meshDigest(*iron.builder));
}

TEST(Mines, SmelterPointsFollowTheStack) {
    const ModelDef def = MiningModels::smelter();
    ASSERT_EQ(def.points.size(), 3u);
    test::expectNear(def.points.at("smoke"), {-0.12f, 0.68f, -0.08f});
    test::expectNear(def.points.at("light"), {-0.12f, 0.1f, 0.14f});
    test::expectNear(def.points.at("work"), {0.26f, 0, 0.42f});
    EXPECT_EQ(BuildingModels::make(BuildingType::smelter).points.at("smoke"), def.points.at("smoke") * 1.3f);
}

TEST(Mines, OreColoursAndMarkers) {
    EXPECT_EQ(MiningModels::oreColor(DepositKind::none), Float3(1, 1, 1));
    EXPECT_EQ(MiningModels::oreColor(DepositKind::gold), Pal::gold);
    EXPECT_EQ(MiningModels::oreColor(DepositKind::iron), hex(0x9A5A3E));
    for (const DepositKind k :
         {DepositKind::coal, DepositKind::iron, DepositKind::gold, DepositKind::granite}) {
        const ModelDef def = MiningModels::marker(k);
        EXPECT_TRUE(def.points.empty());
        int glowing = 0;
        for (const RenderVertex& v : def.builder->vertices)
            glowing += v.params.z == 0.5f;
        // Only the gold marker's ore lumps glow.
        if (k == DepositKind::gold) {
            EXPECT_GT(glowing, 0);
        } else {
            EXPECT_EQ(glowing, 0);
        }
    }
    EXPECT_FALSE(MiningModels::cart().builder->groundAO);
    EXPECT_TRUE(MiningModels::cart().points.empty());
}

} // namespace
} // namespace om
