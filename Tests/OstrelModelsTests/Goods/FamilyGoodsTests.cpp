// The goods of the craft, village, mining and muster families: their seeds, the goods a family does not
// handle, the pottery's own builder, and the props the goods share with the buildings.
#include "OstrelModels/Crafts/CraftModels.hpp"
#include "OstrelModels/Mining/MiningModels.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <set>

namespace om {
namespace {

struct Family {
    const char* name;
    ModelDef (*good)(Good);
    std::uint64_t base;
    std::set<Good> goods;
};

const Family families[] = {
    {"craft",
     &CraftModels::good,
     720,
     {Good::clay, Good::bricks, Good::honey, Good::mead, Good::fruit, Good::cider, Good::pottery}},
    {"village", &VillageModels::good, 820, {Good::wool, Good::cloth, Good::milk, Good::cheese}},
    {"mining",
     &MiningModels::good,
     540,
     {Good::coal, Good::ironOre, Good::goldOre, Good::iron, Good::gold, Good::tools, Good::weapons, Good::axe,
      Good::pickaxe, Good::hammer, Good::scythe, Good::saw, Good::shears, Good::cleaver}},
    {"muster",
     &MusterModels::good,
     1020,
     {Good::leather, Good::bow, Good::leatherArmor, Good::sword, Good::armor, Good::beer, Good::spear,
      Good::crossbow, Good::coin}},
};

// Whether the builder's stream was seeded with `seed`: it then stands a modest number of draws on.
bool seededWith(const MeshBuilder& b, std::uint64_t seed) {
    const std::int64_t draws = test::drawsBetween(SplitMix64(seed), b.rng);
    return draws >= 0 && draws < 100000;
}

TEST(FamilyGoods, SeedsAreTheBasePlusTheGoodsPositionAndOtherGoodsAreEmpty) {
    for (const Family& f : families)
        for (const Good g : allCases<Good>()) {
            SCOPED_TRACE(std::string(f.name) + " " + std::string(rawValue(g)));
            const ModelDef def = f.good(g);
            EXPECT_TRUE(def.points.empty());
            if (!f.goods.contains(g)) {
                EXPECT_TRUE(def.builder->vertices.empty());
                continue;
            }
            EXPECT_FALSE(def.builder->vertices.empty());
            if (g == Good::pottery) {
                EXPECT_TRUE(seededWith(*def.builder, 744));
                EXPECT_TRUE(def.builder->groundAO);
            } else {
                EXPECT_TRUE(seededWith(*def.builder, f.base + static_cast<std::uint64_t>(sortIndex(g))));
                EXPECT_FALSE(def.builder->groundAO);
            }
            EXPECT_EQ(test::meshDigest(*f.good(g).builder), test::meshDigest(*def.builder));
        }
    EXPECT_TRUE(seededWith(*MiningModels::good(Good::coal).builder, 549));
    EXPECT_TRUE(seededWith(*MusterModels::good(Good::coin).builder, 1063));
    EXPECT_FALSE(seededWith(*MusterModels::good(Good::coin).builder, 1062));
}

TEST(FamilyGoods, PropsOfTheStatedSizes) {
    const MeshBounds milk = *VillageModels::good(Good::milk).builder->meshData().bounds();
    EXPECT_NEAR(milk.max.y, 0.096f, 0.003f); // the handle's apex, give or take the handle's radius
    MeshBuilder b(1);
    VillageModels::cheeseWheel(b, {0, 0, 0}, 0.045f);
    const MeshBounds wheel = *b.meshData().bounds();
    EXPECT_NEAR(wheel.max.y, 0.0315f, 1e-6f);
    EXPECT_NEAR(wheel.max.x, 0.04545f, 1e-5f); // the rind band stands out by a hundredth
}

TEST(FamilyGoods, PropsLeaveTheCallersBuilderAsTheyFoundIt) {
    const auto prepared = [] {
        auto b = std::make_unique<MeshBuilder>(5);
        b->push(Mat4::translation({1, 0, 2}));
        b->color = {0.2f, 0.3f, 0.4f};
        b->material = Material::leather;
        b->sway = 0.25f;
        return b;
    };
    {
        const auto b = prepared();
        VillageModels::milkPail(*b, {0, 0, 0}, 1);
        VillageModels::cheeseWheel(*b, {0, 0, 0}, 0.03f);
        CraftModels::pot(*b, {0, 0, 0}, 1, true);
        EXPECT_EQ(b->stackDepth(), 2u);
        EXPECT_EQ(b->color, Float3(0.2f, 0.3f, 0.4f));
        EXPECT_EQ(b->material, Material::leather);
        EXPECT_EQ(b->sway, 0.25f);
    }
    {
        // The fruit tree sets sway and material back to 0 and standard, not to what they were.
        const auto b = prepared();
        CraftModels::fruitTree(*b, {0, 0, 0}, 1, false);
        EXPECT_EQ(b->stackDepth(), 2u);
        EXPECT_EQ(b->color, Float3(0.2f, 0.3f, 0.4f));
        EXPECT_EQ(b->material, Material::standard);
        EXPECT_EQ(b->sway, 0);
        const MeshBounds tree = *b->meshData().bounds();
        EXPECT_NEAR(tree.min.y, 0, 1e-6f);
        EXPECT_NEAR(tree.min.x, 1 - 0.12f, 0.06f); // moved with the caller's frame
    }
}

} // namespace
} // namespace om
