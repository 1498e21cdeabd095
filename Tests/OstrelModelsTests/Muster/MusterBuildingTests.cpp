// The barracks and the roadwatch lodge through the building dispatch.
#include "OstrelModels/Library/BuildingModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(Barracks, OneModelAtEveryLevelWithItsSmokePoint) {
    const ModelDef def = BuildingModels::make(BuildingType::barracks, 0);
    EXPECT_EQ(def.points.size(), 1u);
    EXPECT_EQ(def.points.at("smoke"), Float3(-0.42f, 1, -0.42f));
    EXPECT_EQ(def.builder->stackDepth(), 1u);
    EXPECT_EQ(def.builder->material, Material::standard);
    EXPECT_EQ(def.builder->doors.size(), 1u);
    EXPECT_EQ(test::meshDigest(*def.builder),
              test::meshDigest(*BuildingModels::make(BuildingType::barracks, 2).builder));
}

TEST(RoadwatchLodge, PointsScaledByTheLodgesFactor) {
    const ModelDef def = BuildingModels::make(BuildingType::roadwatchLodge, 1);
    ASSERT_EQ(def.points.size(), 2u);
    EXPECT_EQ(def.points.at("smoke"), Float3(-0.02f, 0.7f, -0.06f) * 1.18f);
    EXPECT_EQ(def.points.at("light"), Float3(-0.26f, 0.57f, -0.28f) * 1.18f);
    EXPECT_EQ(def.builder->doors.size(), 1u);
}

} // namespace
} // namespace om
