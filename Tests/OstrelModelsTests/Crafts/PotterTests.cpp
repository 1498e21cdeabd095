// The pot as a prop and the potter's workshop.
#include "OstrelModels/Crafts/CraftModels.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(Potter, PotIsAPropOfItsStatedSize) {
    for (const bool glazed : {false, true}) {
        MeshBuilder b(9);
        b.push(Mat4::translation({0, 0.5f, 0}));
        b.color = {0.5f, 0.4f, 0.3f};
        CraftModels::pot(b, {0, 0, 0}, 2, glazed);
        EXPECT_EQ(b.stackDepth(), 2u);
        EXPECT_EQ(b.color, Float3(0.5f, 0.4f, 0.3f));
        const auto bounds = b.meshData().bounds();
        ASSERT_TRUE(bounds);
        EXPECT_NEAR(bounds->max.y - bounds->min.y, 0.108f, 1e-5f);
        EXPECT_NEAR(bounds->max.x - bounds->min.x, 0.128f, 1e-5f);
    }
}

TEST(Potter, OneSmokePointAndOneDoor) {
    const ModelDef def = BuildingModels::make(BuildingType::potter);
    EXPECT_EQ(def.points.size(), 1u);
    test::expectNear(def.points.at("smoke"), Float3(-0.2f, 0.78f, -0.14f) * 1.12f);
    EXPECT_EQ(def.builder->doors.size(), 1u);
}

} // namespace
} // namespace om
