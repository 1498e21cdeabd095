// The nature, creature, dressing, boat and goods models: variants and their refusals, the goods
// dispatch, the pig body, the skiff's strakes and the creatures' frames.
#include "OstrelModels/Boats/Skiff.hpp"
#include "OstrelModels/Crafts/CraftModels.hpp"
#include "OstrelModels/Creatures/CreatureModels.hpp"
#include "OstrelModels/Creatures/PigBody.hpp"
#include "OstrelModels/Dressing/DressingModels.hpp"
#include "OstrelModels/Mining/MiningModels.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"
#include "OstrelModels/Nature/NatureModels.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace om {
namespace {

std::uint64_t digest(const ModelDef& def) { return test::meshDigest(*def.builder); }

MeshBounds bounds(const ModelDef& def) { return *def.builder->meshData().bounds(); }

bool samePositions(const ModelDef& a, const ModelDef& b) {
    const auto& p = a.builder->vertices;
    const auto& q = b.builder->vertices;
    if (p.size() != q.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!(p[i].position == q[i].position)) return false;
    return true;
}

TEST(NatureModels, VariantsAreFixedAndBadOnesRefused) {
    EXPECT_EQ(digest(NatureModels::conifer(1)), digest(NatureModels::conifer(1)));
    EXPECT_NE(digest(NatureModels::conifer(3)), digest(NatureModels::conifer(0)));
    EXPECT_NEAR(bounds(NatureModels::conifer(3)).max.y, bounds(NatureModels::conifer(0)).max.y, 0.05f);
    // conifer(1) has six tiers and conifer(0) five, besides the tip.
    EXPECT_GT(NatureModels::conifer(1).builder->vertices.size(),
              NatureModels::conifer(0).builder->vertices.size());
    for (const auto make :
         {&NatureModels::conifer, &NatureModels::broadleaf, &NatureModels::rock, &NatureModels::grass,
          &NatureModels::crops, &NatureModels::lilyPads, &NatureModels::rushes, &DressingModels::wayside,
          &DressingModels::flowers, &DressingModels::yard})
        EXPECT_THROW(make(-1), std::invalid_argument);
    EXPECT_THROW(NatureModels::crops(3), std::invalid_argument);
    EXPECT_THROW(NatureModels::crag(-1, true), std::invalid_argument);
    // Trunks stay still; only foliage sways.
    const ModelDef stump = NatureModels::stump();
    for (const RenderVertex& v : stump.builder->vertices)
        EXPECT_EQ(v.params.y, 0);
    // yard(4) draws the props of yard(0) with its own seed.
    EXPECT_TRUE(samePositions(DressingModels::yard(4), DressingModels::yard(0)));
    EXPECT_NE(digest(DressingModels::yard(4)), digest(DressingModels::yard(0)));
}

TEST(NatureModels, WaypostsCarryTheirLight) {
    const ModelDef post = NatureModels::waypost(false), flag = NatureModels::waypost(true);
    for (const ModelDef* m : {&post, &flag}) {
        ASSERT_EQ(m->points.size(), 1u);
        EXPECT_EQ(m->points.at("light"), Float3(0.07f, 0.33f, 0.07f));
    }
    EXPECT_NE(digest(post), digest(flag));
}

TEST(Goods, DispatchHandsEveryGoodToItsFamily) {
    for (const Good g : allCases<Good>()) {
        const ModelDef m = NatureModels::good(g);
        EXPECT_TRUE(m.points.empty()) << rawValue(g);
        EXPECT_FALSE(m.builder->vertices.empty()) << rawValue(g);
    }
    // The families' goods come back unchanged, water is the water jug.
    EXPECT_EQ(digest(NatureModels::good(Good::clay)), digest(CraftModels::good(Good::clay)));
    EXPECT_EQ(digest(NatureModels::good(Good::cheese)), digest(VillageModels::good(Good::cheese)));
    EXPECT_EQ(digest(NatureModels::good(Good::saw)), digest(MiningModels::good(Good::saw)));
    EXPECT_EQ(digest(NatureModels::good(Good::coin)), digest(MusterModels::good(Good::coin)));
    EXPECT_EQ(digest(NatureModels::good(Good::water)), digest(VillageModels::waterJug()));
    EXPECT_THROW(NatureModels::good(static_cast<Good>(45)), std::invalid_argument);
    // The pig good is the pig body at three quarters of the animal's size.
    const MeshBounds animal = bounds(NatureModels::pigAnimal()), good = bounds(NatureModels::good(Good::pig));
    EXPECT_NEAR(good.max.x, 0.75f * animal.max.x, 0.004f);
    EXPECT_NEAR(good.min.y, 0, 1e-6f);
}

TEST(PigBody, StandsOnItsFrameAndKeepsTheColour) {
    for (const float scale : {0.5f, 0.75f, 0.95f, 1.0f}) {
        MeshBuilder b(7);
        b.color = {0.1f, 0.2f, 0.3f};
        NatureModels::pigBody(b, scale);
        EXPECT_EQ(b.color, Float3(0.1f, 0.2f, 0.3f));
        const MeshBounds box = *b.meshData().bounds();
        EXPECT_NEAR(box.min.y, 0, 1e-6f);
        EXPECT_NEAR(box.max.z, -box.min.z, 0.01f * scale);
    }
}

TEST(Skiff, StrakesOarsAndTheCallersBuilder) {
    const auto hull = [](int strakes, bool oars) {
        MeshBuilder b(840);
        b.groundAO = true;
        b.color = {0.3f, 0.3f, 0.3f};
        VillageModels::skiffHull(b, {0.1f, 0, 0}, 0.4f, 0.7f, strakes, oars);
        EXPECT_TRUE(b.groundAO);
        EXPECT_EQ(b.color, Float3(0.3f, 0.3f, 0.3f));
        EXPECT_EQ(b.stackDepth(), 1u);
        return test::meshDigest(b);
    };
    EXPECT_EQ(hull(5, false), hull(4, false));
    EXPECT_NE(hull(4, true), hull(4, false));
    EXPECT_NE(hull(2, false), hull(0, false));
    MeshBuilder b(1);
    EXPECT_THROW(VillageModels::skiffHull(b, {}, 0, 1, -1, false), std::invalid_argument);
    EXPECT_EQ(digest(VillageModels::skiff()), digest(VillageModels::skiff()));
    // The finished boat: keel at −0.03, stem heads up to 0.114 at x = ±0.27, the bow knob beyond.
    const MeshBounds box = bounds(VillageModels::skiff());
    EXPECT_NEAR(box.min.y, -0.03f, 0.001f);
    EXPECT_NEAR(box.max.x, 0.281f, 0.004f);
    EXPECT_NEAR(box.max.y, 0.114f + 0.013f, 0.006f);
    EXPECT_NEAR(box.max.z, 0.09f, 0.005f);
    // The oar reaches 0.09 inboard and about 0.25 outboard.
    const MeshBounds o = bounds(VillageModels::oar());
    EXPECT_NEAR(o.min.x, -0.09f, 0.002f);
    EXPECT_NEAR(o.max.x, 0.249f, 0.002f);
}

TEST(Creatures, LegsWingsAndBodies) {
    EXPECT_NEAR(bounds(CreatureModels::deer(true)).min.y, 0, 1e-5f);
    EXPECT_GT(bounds(CreatureModels::deer(false)).min.y, 0.09f);
    const MeshBounds leg = bounds(CreatureModels::deerLeg());
    EXPECT_NEAR(leg.min.y, -CreatureModels::deerHip, 1e-5f);
    EXPECT_LE(leg.max.y, 0.002f); // the tilted top of the upper leg
    for (const auto& [wing, corners] :
         {std::pair{CreatureModels::birdWing(), 4u}, {CreatureModels::butterflyWing(), 5u}}) {
        EXPECT_EQ(wing.builder->vertices.size(), 2 * corners);
        EXPECT_EQ(wing.builder->indices.size(), 2 * 3 * (corners - 2));
        EXPECT_GT(wing.builder->vertices.front().normal.y, 0.99f);
        EXPECT_LT(wing.builder->vertices.back().normal.y, -0.99f);
    }
}

} // namespace
} // namespace om
