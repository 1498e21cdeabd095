// The building-model frame: make's scale guard, levels and enlargement shed, the turn, polyFacing,
// gableEnds and the door-leaf meshes.
#include "OstrelModels/Library/BuildingModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace om {
namespace {

TEST(BuildingFrame, ScaleGuardResetsToOneEvenWhenTheBuildThrows) {
    MeshBuilder::baseScale = 1;
    try {
        const BaseScaleGuard guard(1.3f);
        EXPECT_EQ(MeshBuilder(1).transform(), Mat4::diagonal({1.3f, 1.3f, 1.3f, 1}));
        throw std::runtime_error("a builder failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(MeshBuilder::baseScale, 1.0f);
    EXPECT_EQ(MeshBuilder(1).transform(), Mat4::identity());
}

TEST(BuildingFrame, NoTypeValueThrowsAndLeavesTheScaleAtOne) {
    EXPECT_THROW(BuildingModels::make(static_cast<BuildingType>(200)), std::invalid_argument);
    EXPECT_EQ(MeshBuilder::baseScale, 1.0f);
}

TEST(BuildingFrame, TurnByZeroChangesNothingAndAQuarterTurnTakesXToZ) {
    ModelDef def = BuildingModels::make(BuildingType::ostrelHall);
    const MeshData before = def.builder->meshData();
    const auto doors = def.builder->doors;
    const auto points = def.points;
    BuildingModels::turn(def, 0);
    EXPECT_EQ(def.builder->meshData(), before);
    ASSERT_EQ(def.builder->doors.size(), doors.size());
    for (std::size_t i = 0; i < doors.size(); ++i) {
        EXPECT_EQ(def.builder->doors[i].frame, doors[i].frame);
        EXPECT_EQ(def.builder->doors[i].front, doors[i].front);
    }
    EXPECT_EQ(def.points, points);

    ModelDef probe(1);
    probe.points = {{"p", {1, 0, 0}}};
    probe.builder->vertex({1, 0, 0}, {1, 0, 0}, {1, 1, 1});
    BuildingModels::turn(probe, -1.5707963f);
    for (const Float3 p :
         {probe.points.at("p"), probe.builder->vertices[0].position, probe.builder->vertices[0].normal}) {
        EXPECT_NEAR(p.x, 0, 1e-6f);
        EXPECT_EQ(p.y, 0);
        EXPECT_NEAR(p.z, 1, 1e-6f);
    }
}

TEST(BuildingFrame, PolyFacingWindsTowardsItsFacing) {
    MeshBuilder b(1);
    const Float3 a{0, 0, 0}, c{1, 0, 0}, d{0, 1, 0};
    b.polyFacing({a, c, d}, {0, 0, 1}, Pal::wood);
    b.polyFacing({a, c, d}, {0, 0, -1}, Pal::wood);
    ASSERT_EQ(b.vertices.size(), 6u);
    EXPECT_EQ(b.vertices[0].position, a);
    EXPECT_EQ(b.vertices[3].position, d);
    EXPECT_EQ(b.vertices[0].normal, Float3(0, 0, 1));
    EXPECT_EQ(b.vertices[3].normal, Float3(0, 0, -1));
}

TEST(BuildingFrame, GableEndsAreFourTrianglesAndTimberAddsSixBeams) {
    MeshBuilder plain(7), timbered(7), beams(7);
    plain.gableEnds(0.5f, 0.4f, 0.3f, 0.2f, Pal::plaster, false);
    EXPECT_EQ(plain.indices.size(), 4u * 3);
    EXPECT_EQ(plain.vertices[0].position, Float3(-0.5f, 0.3f, -0.4f));
    EXPECT_EQ(plain.vertices[0].normal, Float3(-1, 0, 0));
    EXPECT_EQ(plain.vertices[3].normal, Float3(1, 0, 0)); // the inner face of the west end
    timbered.gableEnds(0.5f, 0.4f, 0.3f, 0.2f, Pal::plaster, true);
    beams.beam({0, 0, 0}, {0, 1, 0}, 0.016f, 4);
    EXPECT_EQ(timbered.vertices.size(), plain.vertices.size() + 6 * beams.vertices.size());
    EXPECT_EQ(timbered.color, Float3(1, 1, 1));
}

TEST(BuildingFrame, LevelsAndTheEnlargementShed) {
    const auto digest = [](BuildingType t, std::int64_t level) {
        return test::meshDigest(*BuildingModels::make(t, level).builder);
    };
    EXPECT_EQ(digest(BuildingType::ostrelHall, 3), digest(BuildingType::ostrelHall, 0));
    for (const BuildingType t : {BuildingType::farm, BuildingType::pigFarm, BuildingType::cattlePasture}) {
        EXPECT_EQ(digest(t, -1), digest(t, 0));
        EXPECT_EQ(digest(t, 2), digest(t, 1));
    }
    // The shed alone, at its place: plinth, walls, door panel, gable ends and thatch.
    MeshBuilder none(5), shed(5);
    BuildingModels::enlarge(BuildingType::storehouse, none);
    EXPECT_TRUE(none.vertices.empty());
    BuildingModels::enlarge(BuildingType::pigFarm, shed);
    const MeshBounds box = *shed.meshData().bounds();
    EXPECT_NEAR((box.min.x + box.max.x) / 2, 0.36f, 0.01f);
    EXPECT_NEAR((box.min.z + box.max.z) / 2, -0.5f, 0.01f);
    EXPECT_NEAR(box.max.x - box.min.x, 2 * (0.2f + 0.05f), 0.03f); // the thatch overhangs the walls
    EXPECT_GT(box.max.y, 0.24f + 0.13f);                           // the ridge, under the thatch
    EXPECT_LT(box.max.y, 0.24f + 0.13f + 0.08f);
    EXPECT_EQ(shed.stackDepth(), 1u);
}

TEST(BuildingFrame, DoorLeafMeshesFollowTheirSpec) {
    const DoorLeafSpec leaf{0.12f, 0.21f, Pal::wood, false, false, false, DoorBrace::none, Pal::timber};
    EXPECT_EQ(leaf.meshName(), "door.0.120.0.210.A0714A.5E3E2A.0000");
    EXPECT_EQ(BuildingModels::djb2(""), 5381u);
    EXPECT_EQ(BuildingModels::djb2("a"), 5381u * 33 + 97);
    const ModelDef a = BuildingModels::doorLeaf(leaf), b = BuildingModels::doorLeaf(leaf);
    EXPECT_NE(a.builder, b.builder);
    EXPECT_EQ(a.builder->meshData(), b.builder->meshData());
    EXPECT_FALSE(a.builder->vertices.empty());
    EXPECT_TRUE(a.points.empty());
    EXPECT_FALSE(a.builder->groundAO);
    DoorLeafSpec other = leaf;
    other.mirrored = true;
    EXPECT_NE(test::meshDigest(*BuildingModels::doorLeaf(other).builder), test::meshDigest(*a.builder));
}

} // namespace
} // namespace om
