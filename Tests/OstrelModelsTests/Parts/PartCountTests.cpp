// How many pieces the parts lay down at the boundaries of their loops and conditions, read from the
// vertex counts (a bevelled box has 72 vertices) and the number of draws.
#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace om {
namespace {

constexpr std::size_t box = 72;

TEST(Parts, PieceCountsAtTheirLimits) {
    // Cylinders: n segments give 4n side vertices plus n per cap.
    const auto cylinder = [](std::size_t n, int caps) { return 4 * n + n * caps; };
    struct Case {
        std::string name;
        std::function<void(MeshBuilder&)> build;
        std::size_t vertices;
    };
    const Case cases[] = {
        {"walls too narrow for trim", [](MeshBuilder& b) { b.walls(0.15f, 0.3f, 0.4f, Pal::plaster); }, box},
        {"walls with band and 4+2+4+2 patches",
         [](MeshBuilder& b) { b.walls(0.45f, 0.25f, 0.4f, Pal::plaster); }, 14 * box},
        {"timber frame, 5 posts, braced bays 0 and 2",
         [](MeshBuilder& b) { b.timberFrame(1, 0.4f, 4, true); }, 8 * box + 4 * cylinder(4, 2)},
        {"timber frame with a door gap",
         [](MeshBuilder& b) {
             b.timberFrame(1, 0.4f, 4, true, {{0, 0.2f}});
         },
         11 * box + 2 * cylinder(4, 2)},
        {"gap past the left end",
         [](MeshBuilder& b) {
             b.timberFrame(1, 0.4f, 4, false, {{-0.5f, 0.2f}});
         },
         (1 + 1 + 1 + 4 + 2) * box},
        {"log walls of 4 rows", [](MeshBuilder& b) { b.logWalls(0.4f, 0.3f, 0.32f); },
         8 * cylinder(6, 2) + box},
        {"log walls of 2 rows", [](MeshBuilder& b) { b.logWalls(0.4f, 0.3f, 0.225f); },
         4 * cylinder(6, 2) + box},
        {"log walls without rows", [](MeshBuilder& b) { b.logWalls(0.4f, 0.3f, 0.07f); }, box},
        {"stone walls too low for courses", [](MeshBuilder& b) { b.stoneWalls(0.4f, 0.3f, 0.035f); }, box},
        {"kiln",
         [](MeshBuilder& b) {
             b.bottleKiln({0, 0, 0}, 0.2f, 0.6f, Pal::brick);
         },
         9 * cylinder(14, 0) + 2 * 14 + cylinder(14, 2) + 2 * cylinder(14, 0)},
        {"round walls",
         [](MeshBuilder& b) {
             b.roundWalls({0, 0, 0}, 0.3f, 0.35f, Pal::plaster);
         },
         cylinder(10, 2) + cylinder(10, 0)},
        {"round walls with posts",
         [](MeshBuilder& b) {
             b.roundWalls({0, 0, 0}, 0.3f, 0.35f, Pal::plaster, 10, 4);
         },
         cylinder(10, 2) + 2 * cylinder(10, 0) + 4 * box},
        {"crow steps without steps", [](MeshBuilder& b) { b.crowSteps(0.5f, 0.35f, 0.4f, 0.3f, 0); },
         2 * box},
        {"crow steps", [](MeshBuilder& b) { b.crowSteps(0.5f, 0.35f, 0.4f, 0.3f); }, 18 * box},
        {"tapered tower of 3 courses",
         [](MeshBuilder& b) {
             b.taperedTower({0, 0, 0}, 0.3f, 0.2f, 0.15f, Pal::stone);
         },
         3 * box},
        {"tapered tower of 7 courses",
         [](MeshBuilder& b) {
             b.taperedTower({0, 0, 0}, 0.3f, 0.2f, 0.5f, Pal::stone);
         },
         7 * box},
        {"chimney without courses",
         [](MeshBuilder& b) {
             b.chimney({0, 0, 0}, 0);
         },
         3 * box + 4 * cylinder(8, 2)},
        {"chimney of 8 courses",
         [](MeshBuilder& b) {
             b.chimney({0, 0, 0}, 0.42f);
         },
         11 * box + 4 * cylinder(8, 2)},
        {"narrow chimney, one pot",
         [](MeshBuilder& b) {
             b.chimney({0, 0, 0}, 0, 0.08f);
         },
         3 * box + 2 * cylinder(8, 2)},
        {"log pile of 4",
         [](MeshBuilder& b) {
             b.logPile({0, 0, 0}, 4);
         },
         8 * cylinder(7, 2)},
        {"log pile of 8 builds 6",
         [](MeshBuilder& b) {
             b.logPile({0, 0, 0}, 8);
         },
         12 * cylinder(7, 2)},
        {"fence of 3 bays",
         [](MeshBuilder& b) {
             b.fence({0, 0, 0}, {1, 0, 0}, 3);
         },
         4 * box + 2 * cylinder(4, 2)},
        {"flower box of 6 plants", [](MeshBuilder& b) { b.flowerBox(0, 0.3f, 0.2f); }, box + 12 * 12},
        {"flower box without plants", [](MeshBuilder& b) { b.flowerBox(0, 0.3f, 0.02f); }, box},
        {"grass clump",
         [](MeshBuilder& b) {
             b.grassClump({0, 0, 0}, 0.1f);
         },
         21},
        {"square hip roof without ridge beam",
         [](MeshBuilder& b) { b.hipRoof(0.5f, 0.5f, 0.4f, 0.1f, Pal::roofRed); },
         14 + 4 + 12 * cylinder(4, 2) + 8 * cylinder(5, 2) + 2 * 12},
        {"hip roof with ridge", [](MeshBuilder& b) { b.hipRoof(0.7f, 0.4f, 0.4f, 0.1f, Pal::roofRed); },
         14 + 4 + 12 * cylinder(4, 2) + 8 * cylinder(5, 2) + cylinder(6, 2) + 2 * 12},
        {"flat roof", [](MeshBuilder& b) { b.flatRoof(0.5f, 0.4f, 0.6f); }, 6 * box},
        {"thatched cone roof",
         [](MeshBuilder& b) {
             b.coneRoof({0, 0, 0}, 0.3f, 0.4f, Pal::thatch, true, 14, Pal::gold);
         },
         56 + cylinder(14, 0) + 14 * cylinder(5, 2) + 12},
        {"shingled cone roof",
         [](MeshBuilder& b) {
             b.coneRoof({0, 0, 0}, 0.3f, 0.4f, Pal::roofRed);
         },
         56 + cylinder(14, 0)},
        {"boarding 1 wide", [](MeshBuilder& b) { b.boarding(1, 0.3f, 0, Pal::wood); }, 17 * box},
        {"boarding too narrow", [](MeshBuilder& b) { b.boarding(0.03f, 0.3f, 0, Pal::wood); }, 0},
        {"joists 1 wide", [](MeshBuilder& b) { b.jettyJoists(1, 0.4f, 0.08f); }, 15 * box},
        {"joists too narrow", [](MeshBuilder& b) { b.jettyJoists(0.03f, 0.4f, 0.08f); }, box},
        {"thatched gable of half length 0.5: 9 ridge bands",
         [](MeshBuilder& b) { b.thatchGable(0.8f, 0.8f, 0.5f, 0.1f, Pal::thatch); },
         6 * box + 3 * cylinder(7, 2) + 9 * cylinder(7, 0) + 2 * cylinder(4, 2)},
        {"lean-to: slab, 16 course lines, verge rods and eave trims, no ridge rod",
         [](MeshBuilder& b) {
             const Float2 leanTo[] = {{0.5f, 0.3f}, {-0.5f, 0.6f}};
             b.profileRoof(0.5f, leanTo, Pal::roofRed);
         },
         16 + (16 + 2 + 2) * cylinder(4, 2)},
        {"gambrel ends past the wall: 7-point outlines",
         [](MeshBuilder& b) {
             b.profileEnds(0.6f, 0.4f, 0.5f, MeshBuilder::gambrel(0.4f, 0.5f, 0.25f, 0.45f, 0.06f),
                           Pal::plaster);
         },
         14},
        {"gambrel ends without overhang: 7-point outlines",
         [](MeshBuilder& b) {
             b.profileEnds(0.6f, 0.4f, 0.5f, MeshBuilder::gambrel(0.4f, 0.5f, 0.25f, 0.45f, 0), Pal::plaster);
         },
         14},
        {"profile roof of one point",
         [](MeshBuilder& b) { b.profileRoof(0.5f, std::span<const Float2>(), Pal::thatch); }, 0},
    };
    for (const Case& c : cases) {
        MeshBuilder b(5);
        c.build(b);
        EXPECT_EQ(b.vertices.size(), c.vertices) << c.name;
    }
}

TEST(Parts, ReturnedPointsAndOwnDraws) {
    MeshBuilder b(5);
    const Float3 top = b.roundTower({-0.72f, 0, 0.46f}, 0.15f, 0.86f, Pal::roofSlate);
    EXPECT_EQ(top.x, -0.72f);
    EXPECT_NEAR(top.y, 1.568f, 1e-5f);
    EXPECT_EQ(top.z, 0.46f);
    EXPECT_EQ(b.coneRoof({1, 2, 3}, 0.3f, 0.4f, Pal::roofRed), Float3(1, 2.4f, 3));
    EXPECT_EQ(b.taperedTower({1, 2, 3}, 0.3f, 0.2f, 0.5f, Pal::stone), Float3(1, 2.5f, 3));

    // A flat roof draws one tone per parapet besides its six boxes' tints; a plank stack of 5 tops out
    // at 0.118; a log pile of no logs draws nothing.
    struct Case {
        std::string name;
        std::function<void(MeshBuilder&)> build;
        std::int64_t draws;
    };
    const Case cases[] = {
        {"flat roof", [](MeshBuilder& m) { m.flatRoof(0.5f, 0.4f, 0.6f); }, 4 + 6 * 2},
        {"empty log pile",
         [](MeshBuilder& m) {
             m.logPile({0, 0, 0}, 0);
         },
         0},
        {"walls too small for trim", [](MeshBuilder& m) { m.walls(0.15f, 0.3f, 0.4f, Pal::plaster); }, 22},
        {"boarding of 17 boards", [](MeshBuilder& m) { m.boarding(1, 0.3f, 0, Pal::wood); },
         17 * (1 + 20 + 2)},
    };
    for (const Case& c : cases) {
        MeshBuilder m(5);
        const SplitMix64 before = m.rng;
        c.build(m);
        EXPECT_EQ(test::drawsBetween(before, m.rng), c.draws) << c.name;
    }
    MeshBuilder planks(5);
    planks.plankStack({0, 0, 0}, 5);
    EXPECT_FLOAT_EQ(planks.meshData().bounds()->max.y, 0.118f);
}

} // namespace
} // namespace om
