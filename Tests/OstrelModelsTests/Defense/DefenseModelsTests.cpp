// The wall pieces: no points, the extents the realm scene joins them by, and the gate of each kind.
#include "OstrelModels/Defense/DefenseModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(DefenseModels, PiecesReachTheirStatedExtentsAndHaveNoPoints) {
    struct Case {
        const char* name;
        ModelDef (*build)();
        float minX, maxX, maxY; // of the mesh, bevels and jitter included
    };
    const Case cases[] = {
        {"palisade centre", &DefenseModels::palisadeCenter, -0.13f, 0.13f, 0.68f},
        {"palisade half", &DefenseModels::palisadeHalf, -0.02f, 0.51f, 0.65f},
        {"stone centre", &DefenseModels::stoneCenter, -0.23f, 0.23f, 0.84f},
        {"stone half", &DefenseModels::stoneHalf, -0.02f, 0.52f, 0.69f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelDef def = c.build();
        EXPECT_TRUE(def.points.empty());
        const auto bounds = def.builder->meshData().bounds();
        ASSERT_TRUE(bounds);
        EXPECT_GE(bounds->min.x, c.minX);
        EXPECT_LE(bounds->max.x, c.maxX);
        EXPECT_LE(bounds->max.y, c.maxY + 1e-4f);
        EXPECT_GE(bounds->min.y, -1e-4f);
    }
    // The half pieces reach from the origin to the next centre.
    EXPECT_LT(DefenseModels::palisadeHalf().builder->meshData().bounds()->min.x, 0.001f);
    EXPECT_GT(DefenseModels::stoneHalf().builder->meshData().bounds()->max.x, 0.5f);
}

TEST(DefenseModels, GatesOfEachKindStandAcrossTheWay) {
    for (const WallKind kind : {WallKind::palisade, WallKind::stone}) {
        const ModelDef def = DefenseModels::gate(kind);
        EXPECT_TRUE(def.points.empty());
        const auto bounds = def.builder->meshData().bounds();
        ASSERT_TRUE(bounds);
        EXPECT_LT(bounds->min.z, -0.45f);
        EXPECT_GT(bounds->max.z, 0.45f);
    }
    EXPECT_NE(test::meshDigest(*DefenseModels::gate(WallKind::palisade).builder),
              test::meshDigest(*DefenseModels::gate(WallKind::stone).builder));
}

} // namespace
} // namespace om
