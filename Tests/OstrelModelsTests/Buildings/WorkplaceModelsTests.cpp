// The workplace and village models of the craft, mining, muster and village chains, the masons' lodge,
// the donkey farm and the trade post: their anchor points through `make`, their doors, what each builder
// leaves of its builder, and the models built from other models (the great hall, the smithies, the well).
#include "OstrelModels/Buildings/BuildingIdentity.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace om {
namespace {

using Points = std::map<std::string, Float3, std::less<>>;

TEST(WorkplaceModels, AnchorPointsThroughMakeAreScaledByType) {
    struct Case {
        BuildingType type;
        Points points; // as the builder writes them
    };
    const Case cases[] = {
        {BuildingType::cattlePasture, {{"pen", {0, 0, 0.26f}}, {"smoke", {-0.3f, 0.6f, -0.44f}}}},
        {BuildingType::dairy, {{"smoke", {-0.34f, 0.63f, -0.1f}}}},
        {BuildingType::goldsmith, {{"smoke", {-0.17f, 0.87f, -0.17f}}}},
        {BuildingType::toolmaker, {{"smoke", {-0.16f, 1.06f, -0.2f}}, {"light", {-0.16f, 0.15f, 0}}}},
        {BuildingType::weaponsmith, {{"smoke", {0.24f, 0.66f, -0.03f}}, {"light", {0.42f, 0.08f, -0.12f}}}},
        {BuildingType::clayPit, {}},
        {BuildingType::brickKiln, {{"smoke", {-0.02f, 0.62f, -0.04f}}, {"light", {-0.02f, 0.1f, 0.27f}}}},
        {BuildingType::charcoalBurner, {{"smoke", {0.05f, 0.32f, 0.05f}}}},
        {BuildingType::apiary, {{"bees", {0, 0.25f, -0.1f}}}},
        {BuildingType::meadery, {{"smoke", {-0.11f, 0.73f, -0.09f}}}},
        {BuildingType::sheepfold, {{"pen", {0, 0, 0.25f}}, {"smoke", {0.54f, 0.4f, -0.35f}}}},
        {BuildingType::weaver, {{"smoke", {-0.19f, 0.78f, -0.12f}}}},
        {BuildingType::villageGreen, {{"pole", {0, 0.98f, 0}}, {"light", {0.55f, 0.42f, -0.45f}}}},
        {BuildingType::orchard, {{"smoke", {-0.42f, 0.4f, -0.44f}}}},
        {BuildingType::cidery, {{"smoke", {-0.05f, 0.75f, -0.07f}}}},
        {BuildingType::paver, {{"smoke", {0.04f, 0.48f, -0.22f}}}},
        {BuildingType::tavern, {{"smoke", {-0.31f, 0.88f, -0.18f}}, {"light", {0.22f, 0.14f, 0.27f}}}},
        {BuildingType::shrine, {{"light", {0, 0.12f, 0.32f}}}},
        {BuildingType::garden, {}},
        {BuildingType::well, FigureStyle::WellParts::points()},
        {BuildingType::statue, {{"light", {0.12f, 0.68f, 0.02f}}}},
        {BuildingType::masonry, {{"smoke", {-0.16f, 0.7f, -0.12f}}}},
        {BuildingType::hunterCamp, {{"smoke", {-0.1f, 0.1f, 0.28f}}, {"light", {-0.1f, 0.05f, 0.28f}}}},
        {BuildingType::brewery, {{"smoke", {0.24f, 1.0f, -0.06f}}}}, // 0.16 above the kiln roof's apex
        {BuildingType::bowyer, {{"work", {0, 0, 0.26f}}}},
        {BuildingType::leatherworks, {{"smoke", {0, 0.62f, -0.1f}}}},
        {BuildingType::ostrelwardKeep, {{"light", {0, 0.5f, 0.45f}}}},
        {BuildingType::donkeyFarm, {{"pen", {0.1f, 0, 0.3f}}, {"work", {-0.22f, 0, 0.12f}}}},
        {BuildingType::tradePost, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.type)));
        const float scale = BuildingIdentity::scale(c.type);
        const ModelDef def = BuildingModels::make(c.type);
        ASSERT_EQ(def.points.size(), c.points.size());
        for (const auto& [name, p] : c.points) {
            SCOPED_TRACE(name);
            test::expectNear(def.points.at(name), p * scale);
        }
    }
    // The brick kiln at its factor 1.12, and the well's points are the figures' well parts, the pulley
    // included.
    test::expectNear(BuildingModels::make(BuildingType::brickKiln).points.at("light"),
                     {-0.0224f, 0.112f, 0.3024f});
    EXPECT_EQ(VillageModels::well().points.at("pulley"), FigureStyle::WellParts::pulley);
}

TEST(WorkplaceModels, ModelsWithoutPoints) {
    const std::function<ModelDef()> builders[] = {
        &CraftModels::clayPit,      &VillageModels::garden,
        &BuildingModels::tradePost, &VillageModels::tradeRider,
        &VillageModels::bunting,    &DefenseModels::palisadeCenter,
        &DefenseModels::stoneHalf,  [] { return DefenseModels::gate(WallKind::stone); },
    };
    for (const auto& build : builders)
        EXPECT_TRUE(build().points.empty());
}

TEST(WorkplaceModels, DoorsOpenToTheFront) {
    struct Case {
        BuildingType type;
        int spots;
        bool pair;
    };
    const Case cases[] = {
        {BuildingType::masonry, 1, false},       {BuildingType::donkeyFarm, 1, false},
        {BuildingType::clayPit, 1, false},       {BuildingType::potter, 1, false},
        {BuildingType::brickKiln, 0, false},     {BuildingType::charcoalBurner, 0, false},
        {BuildingType::weaponsmith, 2, true},    {BuildingType::brewery, 2, true},
        {BuildingType::ostrelwardKeep, 2, true}, {BuildingType::cattlePasture, 2, true},
        {BuildingType::cidery, 2, true},         {BuildingType::weaver, 1, false},
        {BuildingType::tavern, 1, false},        {BuildingType::tradePost, 0, false},
        {BuildingType::garden, 0, false},        {BuildingType::hunterCamp, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.type)));
        const ModelDef def = BuildingModels::make(c.type);
        const auto& doors = def.builder->doors;
        ASSERT_EQ(static_cast<int>(doors.size()), c.spots);
        for (const DoorSpot& spot : doors)
            EXPECT_GT(spot.front.z - spot.frame.c3.z, 0.005f) << "the door opens to the front";
        if (c.pair) {
            EXPECT_EQ(doors[0].swing, -doors[1].swing);
        }
    }
}

TEST(WorkplaceModels, BuildersLeaveTheirBuilderAtItsDefaults) {
    const std::function<ModelDef()> builders[] = {
        &DefenseModels::masonsLodge,   &VillageModels::donkeyFarm,    &BuildingModels::tradePost,
        &VillageModels::tradeRider,    &CraftModels::greatHall,       &CraftModels::clayPit,
        &CraftModels::brickKiln,       &CraftModels::charcoalBurner,  &CraftModels::apiary,
        &CraftModels::meadery,         &CraftModels::orchard,         &CraftModels::cidery,
        &MiningModels::weaponsmith,    &MiningModels::goldsmith,      &MiningModels::toolmaker,
        &MusterModels::hunterCamp,     &MusterModels::brewery,        &MusterModels::bowyer,
        &MusterModels::leatherworks,   &MusterModels::ostrelwardKeep, &VillageModels::well,
        &VillageModels::cattlePasture, &VillageModels::sheepfold,     &VillageModels::dairy,
        &VillageModels::paversHut,     &VillageModels::tavern,        &VillageModels::shrine,
        &VillageModels::garden,        &VillageModels::statue,        &VillageModels::weaver,
        &VillageModels::villageGreen,
    };
    for (const auto& build : builders) {
        const ModelDef def = build();
        const MeshBuilder& b = *def.builder;
        EXPECT_EQ(b.stackDepth(), 1u);
        EXPECT_EQ(b.color, Float3(1, 1, 1));
        EXPECT_EQ(b.material, Material::standard);
        EXPECT_EQ(b.sway, 0);
        EXPECT_EQ(b.emissive, 0);
        EXPECT_TRUE(b.groundAO);
        EXPECT_FALSE(b.vertices.empty());
    }
    // The bunting is left in cloth, its two faces one white triangle each.
    const ModelDef bunting = VillageModels::bunting();
    EXPECT_EQ(bunting.builder->material, Material::cloth);
    ASSERT_EQ(bunting.builder->vertices.size(), 6u);
    for (const RenderVertex& v : bunting.builder->vertices)
        EXPECT_EQ(v.color, Float4(1, 1, 1, 1));
}

TEST(WorkplaceModels, TheGreatHallContinuesTheHall) {
    const ModelDef hall = BuildingModels::ostrelHall();
    const ModelDef great = CraftModels::greatHall();
    const auto& h = hall.builder->vertices;
    const auto& g = great.builder->vertices;
    ASSERT_GT(g.size(), h.size());
    EXPECT_TRUE(std::equal(h.begin(), h.end(), g.begin(), [](const RenderVertex& a, const RenderVertex& b) {
        return a.position == b.position && a.normal == b.normal && a.color == b.color && a.params == b.params;
    }));
    EXPECT_EQ(great.points, hall.points);
    EXPECT_EQ(great.builder->doors.size(), hall.builder->doors.size());
    EXPECT_EQ(test::meshDigest(*BuildingModels::make(BuildingType::ostrelHall, 0).builder),
              test::meshDigest(*hall.builder));
}

TEST(WorkplaceModels, SmithyOfAnyOtherTypeIsTheToolmaker) {
    const std::uint64_t toolmaker = test::meshDigest(*MiningModels::toolmaker().builder);
    for (const BuildingType t : {BuildingType::toolmaker, BuildingType::farm, BuildingType::shipwright})
        EXPECT_EQ(test::meshDigest(*MiningModels::smithy(t).builder), toolmaker) << rawValue(t);
    EXPECT_EQ(test::meshDigest(*MiningModels::smithy(BuildingType::goldsmith).builder),
              test::meshDigest(*MiningModels::goldsmith().builder));
    EXPECT_EQ(test::meshDigest(*MiningModels::smithy(BuildingType::weaponsmith).builder),
              test::meshDigest(*MiningModels::weaponsmith().builder));
    // The goldsmith's gold piece and ball glow weakly (0.4 and 0.35); only the forges glow at 1 besides
    // the kit's window panes.
    const auto glowing = [](const ModelDef& def, float emissive) {
        return std::count_if(def.builder->vertices.begin(), def.builder->vertices.end(),
                             [&](const RenderVertex& v) { return v.params.z == emissive; });
    };
    const ModelDef goldsmith = MiningModels::goldsmith();
    EXPECT_GT(glowing(goldsmith, 0.4f), 0);
    EXPECT_GT(glowing(goldsmith, 0.35f), 0);
    EXPECT_EQ(glowing(MiningModels::toolmaker(), 0.4f), 0);
}

TEST(WorkplaceModels, TheWellsRollerFollowsTheAxle) {
    // The crank stub, an iron beam from x 0.15 to 0.19 at the axle's height, ends on the axle point.
    const ModelDef well = VillageModels::well();
    int atStub = 0;
    for (const RenderVertex& v : well.builder->vertices)
        if (std::fabs(v.position.x - FigureStyle::WellParts::axle.x) < 1e-5f &&
            std::fabs(v.position.y - FigureStyle::WellParts::axle.y) < 0.006f)
            ++atStub;
    EXPECT_GT(atStub, 0);
}

} // namespace
} // namespace om
