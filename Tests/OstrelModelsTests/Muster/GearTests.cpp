// Helmets, weapons and rank gear: seeds by the name's length, the fall-back case of an unknown name, the
// great helm's stretch, colour-only pairs, and the bow shape as a prop on a caller's builder.
#include "OstrelModels/Muster/MusterModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

std::uint64_t gearDigest(const ModelDef& def) { return test::meshDigest(*def.builder); }

TEST(Gear, SeedsAreTheBasePlusTheNameLength) {
    struct Case {
        std::uint64_t base;
        const char* name;
        std::uint64_t seed;
    };
    const Case cases[] = {{1060, "kettle", 1066},   {1060, "greathelm", 1069}, {1040, "bow", 1043},
                          {1040, "crossbow", 1048}, {1080, "cape", 1084},      {1080, "pauldron2", 1089},
                          {1080, "", 1080},         {1040, "bögen", 1045}};
    for (const Case& c : cases)
        EXPECT_EQ(MusterModels::nameSeed(c.base, c.name), c.seed) << c.name;
}

TEST(Gear, UnknownNamesTakeTheLastCase) {
    // Same length, so same seed: the fall-back case draws exactly like the named one.
    EXPECT_EQ(gearDigest(MusterModels::gear("shield")), gearDigest(MusterModels::gear("target")));
    EXPECT_EQ(gearDigest(MusterModels::rankGear("cape")), gearDigest(MusterModels::rankGear("robe")));
    EXPECT_NE(gearDigest(MusterModels::gear("sword")), gearDigest(MusterModels::gear("swore")));
    // An unknown name of the great helm's length builds its parts without the stretch.
    const auto tall = MusterModels::helmet("greathelm").builder->meshData().bounds();
    const auto plain = MusterModels::helmet("greathelx").builder->meshData().bounds();
    ASSERT_TRUE(tall && plain);
    EXPECT_NEAR(tall->max.y, plain->max.y * 1.190476f, 1e-5f);
    EXPECT_NEAR(tall->min.y, plain->min.y * 1.190476f, 1e-5f);
    EXPECT_EQ(MusterModels::helmet("greathelm").builder->stackDepth(), 2u);
    EXPECT_EQ(MusterModels::rankGear("cape").builder->stackDepth(), 2u);
}

TEST(Gear, PairsDifferOnlyInColour) {
    for (const auto& [a, b] : {std::pair{"pauldron1", "pauldron2"}, {"plume1", "plume2"}}) {
        const ModelDef x = MusterModels::rankGear(a), y = MusterModels::rankGear(b);
        ASSERT_EQ(x.builder->vertices.size(), y.builder->vertices.size());
        int colours = 0;
        for (std::size_t i = 0; i < x.builder->vertices.size(); ++i) {
            EXPECT_EQ(x.builder->vertices[i].position, y.builder->vertices[i].position);
            colours += x.builder->vertices[i].color != y.builder->vertices[i].color;
        }
        EXPECT_GT(colours, 0);
    }
}

TEST(Gear, BowShapeLeavesTheCallersBuilderAsItFoundIt) {
    MeshBuilder b(5);
    b.color = {0.2f, 0.3f, 0.4f};
    b.material = Material::leather;
    MusterModels::bowShape(b, {0, 0, 0}, 0);
    EXPECT_TRUE(b.vertices.empty());
    MusterModels::bowShape(b, {0.1f, 0, 0}, 0.26f);
    EXPECT_EQ(b.color, Float3(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(b.material, Material::leather);
    EXPECT_EQ(b.stackDepth(), 1u);
    const auto bounds = b.meshData().bounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->min.x, 0.1f - 0.16f * 0.26f, 0.007f); // the belly toward −x
    EXPECT_NEAR(bounds->max.y, 0.26f, 0.007f);
}

} // namespace
} // namespace om
