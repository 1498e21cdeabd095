// The barracks through the building dispatch.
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

} // namespace
} // namespace om
