// The well's moving parts: their origins and axes as the realm scene animates them.
#include "OstrelModels/Village/VillageModels.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(WellParts, RopeCrankAndBucketHangFromTheirOrigins) {
    const auto rope = VillageModels::wellRope().builder->meshData().bounds();
    ASSERT_TRUE(rope);
    EXPECT_NEAR(rope->max.y, 0, 1e-6f);
    EXPECT_EQ(rope->min.y, -1);
    EXPECT_NEAR(rope->max.x, 0.003f, 1e-6f);
    const auto crank = VillageModels::wellCrank().builder->meshData().bounds();
    ASSERT_TRUE(crank);
    EXPECT_NEAR(crank->min.y, -0.068f, 1e-5f); // the handle's radius below the arm's end at −0.06
    EXPECT_NEAR(crank->max.x, 0.03f, 1e-5f);
    const auto bucket = VillageModels::wellBucket().builder->meshData().bounds();
    ASSERT_TRUE(bucket);
    EXPECT_NEAR(bucket->min.y, 0, 1e-6f);
    EXPECT_NEAR(bucket->max.y, 0.045f, 1e-6f);
    for (const ModelDef& def :
         {VillageModels::wellCrank(), VillageModels::wellBucket(), VillageModels::wellRope()}) {
        EXPECT_FALSE(def.builder->groundAO);
        EXPECT_TRUE(def.points.empty());
    }
}

} // namespace
} // namespace om
