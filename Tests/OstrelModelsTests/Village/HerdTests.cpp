// Sheep and cow bodies: exact scaling, the caller's builder left as it was, and the village colours.
#include "OstrelModels/Village/VillageModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(Herd, BodiesScaleExactlyAndLeaveTheCallersBuilderAsItWas) {
    for (auto body : {&VillageModels::sheepBody, &VillageModels::cowBody}) {
        MeshBuilder whole(12), half(12);
        half.push(Mat4::translation({0, 0, 1}));
        half.color = {0.2f, 0.2f, 0.2f};
        half.material = Material::foliage;
        half.sway = 0.1f;
        body(whole, 1);
        body(half, 0.5f);
        EXPECT_EQ(half.stackDepth(), 2u);
        EXPECT_EQ(half.color, Float3(0.2f, 0.2f, 0.2f));
        EXPECT_EQ(half.material, Material::foliage);
        EXPECT_EQ(half.sway, 0.1f);
        ASSERT_EQ(whole.vertices.size(), half.vertices.size());
        for (std::size_t i = 0; i < whole.vertices.size(); i += 7)
            test::expectNear(half.vertices[i].position, whole.vertices[i].position * 0.5f + Float3(0, 0, 1));
    }
    EXPECT_TRUE(VillageModels::sheepAnimal().points.empty());
    EXPECT_TRUE(VillageModels::cowAnimal().points.empty());
    EXPECT_EQ(VillageModels::clothCols[1], hex(0x4E7FA8));
}

} // namespace
} // namespace om
