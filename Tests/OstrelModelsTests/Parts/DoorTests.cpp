// Face frames, door leaf keys and the door spots a model records.
#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

Float3 apply(const Mat4& m, Float3 p, float w = 1) { return (m * Float4(p, w)).xyz(); }

using test::expectNear;

TEST(FaceFrame, MapsLocalAxesOntoEachWall) {
    struct Case {
        Face face;
        Float3 point, outward;
    };
    const Case cases[] = {{Face::south, {0.1f, 0, 0.3f}, {0, 0, 1}},
                          {Face::east, {0.4f, 0, -0.1f}, {1, 0, 0}},
                          {Face::north, {-0.1f, 0, -0.3f}, {0, 0, -1}},
                          {Face::west, {-0.4f, 0, 0.1f}, {-1, 0, 0}}};
    for (const Case& c : cases) {
        const Mat4 m = MeshBuilder::faceFrame(c.face, 0.4f, 0.3f);
        expectNear(apply(m, {0.1f, 0, 0}), c.point);
        expectNear(apply(m, {0, 0, 1}, 0), c.outward);
    }
}

TEST(DoorLeafSpec, MeshKeys) {
    struct Case {
        DoorLeafSpec spec;
        const char* key;
    };
    const Case cases[] = {
        {{0.16f, 0.28f, Pal::wood, false, false, false, DoorBrace::none, Pal::timber},
         "door.0.160.0.280.A0714A.5E3E2A.0000"},
        {{0.15f, 0.28f, Pal::wood, true, true, true, DoorBrace::none, Pal::timber},
         "door.0.150.0.280.A0714A.5E3E2A.1110"},
        {{0.2f, 0.3f, {1, 1, 1}, false, false, false, DoorBrace::cross, Pal::iron},
         "door.0.200.0.300.FFFFFF.3F3B3A.0002"},
        {{0.1235f, 0.3f, Pal::wood, false, true, false, DoorBrace::diagonal, Pal::timber},
         "door.0.123.0.300.A0714A.5E3E2A.0101"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.spec.meshName(), c.key);
}

TEST(Door, RecordsLeavesInsteadOfDrawingThem) {
    MeshBuilder b(1);
    b.push(Mat4::translation({1, 0, 2}));
    b.door(0.1f, 0, 0.3f, 0.28f, Pal::wood, true, true);
    ASSERT_EQ(b.doors.size(), 2u);
    const DoorSpot &left = b.doors[0], &right = b.doors[1];
    EXPECT_EQ(left.leaf.w, 0.15f);
    EXPECT_FALSE(left.leaf.mirrored);
    EXPECT_EQ(left.swing, -1);
    EXPECT_TRUE(right.leaf.mirrored);
    EXPECT_EQ(right.swing, 1);
    expectNear(apply(left.frame, {0, 0, 0}), {1 + 0.1f - 0.15f, 0, 2 + 0.024f});
    expectNear(apply(right.frame, {0, 0, 0}), {1 + 0.1f + 0.15f, 0, 2 + 0.024f});
    EXPECT_EQ(left.front, right.front);
    expectNear(left.front, {1.1f, 0, 2 + 0.024f + 0.12f});
    // Surround, two jambs and four interior strips: seven boxes, no leaf.
    EXPECT_EQ(b.vertices.size(), 7u * 72);

    // Opening a leaf by swing × a positive angle moves its free edge out of the wall, for both leaves.
    for (const DoorSpot& spot : b.doors) {
        const float dir = spot.leaf.mirrored ? -1.0f : 1.0f;
        const Float3 edge =
            apply(spot.frame * ModelMath::rotationY(spot.swing * 0.5f), {dir * spot.leaf.w, 0, 0});
        EXPECT_GT(edge.z, apply(spot.frame, {0, 0, 0}).z);
    }

    MeshBuilder leavesOnly(1);
    leavesOnly.doorLeaves(0, 0, 0.16f, 0.28f, 0.024f, Pal::wood);
    EXPECT_TRUE(leavesOnly.vertices.empty());
    EXPECT_EQ(leavesOnly.doors.size(), 1u);
}

TEST(DoorLeaf, PlankCounts) {
    struct Case {
        float w;
        bool isDouble;
        std::size_t planks;
    };
    const Case cases[] = {{0.5f, false, 4}, {0.15f, true, 3}, {0.08f, true, 2}, {0.3f, true, 5}};
    for (const Case& c : cases) {
        MeshBuilder b(1);
        b.doorLeaf({c.w, 0.28f, Pal::wood, false, false, c.isDouble, DoorBrace::none, Pal::timber});
        // Planks and two strap hinges are boxes; the handle is a blob of 12 vertices.
        EXPECT_EQ(b.vertices.size(), (c.planks + 2) * 72 + 12) << c.w;
    }
}

} // namespace
} // namespace om
