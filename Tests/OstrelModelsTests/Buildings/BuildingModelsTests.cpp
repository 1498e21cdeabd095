// The building models of the first chapters: their anchor points and door spots through `make`, the
// float loops their counts depend on, and what each builder leaves of its builder.
#include "OstrelModels/Buildings/BuildingIdentity.hpp"
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace om {
namespace {

using Points = std::map<std::string, Float3, std::less<>>;

TEST(BuildingModels, AnchorPointsThroughMakeAreScaledByType) {
    struct Case {
        BuildingType type;
        float scale;
        Points points; // as the builder writes them
    };
    const Case cases[] = {
        {BuildingType::ostrelHall, 1, {{"smoke", {0.36f, 1.4f, -0.12f}}, {"light", {0.2f, 0.39f, 0.61f}}}},
        {BuildingType::storehouse, 1, {}},
        {BuildingType::watchtower, 1, {{"light", {0, 1.03f, 0.31f}}}},
        {BuildingType::woodcutter, 1.12f, {{"smoke", {-0.44f, 0.86f, -0.04f}}}},
        {BuildingType::forester, 1.12f, {{"smoke", {-0.1f, 0.78f, -0.14f}}}},
        {BuildingType::sawmill, 1, {{"work", {0.5f, 0, 0.85f}}}},
        {BuildingType::quarry, 1.12f, {}},
        {BuildingType::farm, 1, {}},
        {BuildingType::windmill, 1, {{"hub", {0.19091883f, 0.72f, 0.19091883f}}}},
        {BuildingType::bakery, 1.18f, {{"smoke", {-0.29f, 0.76f, -0.02f}}, {"work", {0.3f, 0, 0.32f}}}},
        {BuildingType::fishery, 1.12f, {}},
        {BuildingType::pigFarm, 1, {{"pen", {0.2f, 0, 0.25f}}, {"work", {0.45f, 0, 0.05f}}}},
        {BuildingType::butcher, 1.18f, {{"smoke", {-0.32f, 0.88f, -0.14f}}, {"work", {0.3f, 0, 0.3f}}}},
        {BuildingType::shipwright, 1, {{"work", {0.05f, 0, 0.36f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.type)));
        EXPECT_EQ(BuildingIdentity::scale(c.type), c.scale);
        const ModelDef def = BuildingModels::make(c.type);
        ASSERT_EQ(def.points.size(), c.points.size());
        for (const auto& [name, p] : c.points) {
            const Float3 got = def.points.at(name);
            if (c.scale == 1) {
                EXPECT_EQ(got, p) << name;
            } else {
                EXPECT_EQ(got, p * c.scale) << name;
            }
        }
    }
    const ModelDef woodcutter = BuildingModels::make(BuildingType::woodcutter);
    EXPECT_NEAR(woodcutter.points.at("smoke").x, -0.4928f, 1e-6f);
    EXPECT_NEAR(woodcutter.points.at("smoke").y, 0.9632f, 1e-6f);
    const ModelDef stone = BuildingModels::stoneWatchtower();
    EXPECT_EQ(stone.points, (Points{{"light", {0, 0.62f, 0.25f}}}));
    EXPECT_TRUE(BuildingModels::windmillSails().points.empty());
}

TEST(BuildingModels, ScaleIsOneTableOverTheTypes) {
    std::map<float, int> counts;
    for (const BuildingType t : allCases<BuildingType>())
        ++counts[BuildingIdentity::scale(t)];
    EXPECT_EQ(
        counts,
        (std::map<float, int>{
            {1.0f, 26}, {1.12f, 7}, {1.18f, 7}, {1.2f, 4}, {1.25f, 6}, {1.3f, 1}, {1.35f, 1}, {1.4f, 1}}));
    EXPECT_EQ(BuildingIdentity::scale(BuildingType::tavern), 1.4f);
    EXPECT_EQ(BuildingIdentity::scale(BuildingType::ostrelwardKeep), 1.0f);
    EXPECT_EQ(BuildingIdentity::scale(static_cast<BuildingType>(99)), 1.0f);
}

TEST(BuildingModels, ScaledModelsAreScaledAboutTheOrigin) {
    // The quarry has a size factor and no landmark.
    const MeshData plain = BuildingModels::quarry().builder->meshData();
    const MeshData scaled = BuildingModels::make(BuildingType::quarry).builder->meshData();
    ASSERT_EQ(plain.vertices.size(), scaled.vertices.size());
    for (std::size_t i = 0; i < plain.vertices.size(); i += 97) {
        const Float3 p = plain.vertices[i].position * 1.12f, q = scaled.vertices[i].position;
        EXPECT_NEAR(p.x, q.x, 1e-5f);
        EXPECT_NEAR(p.y, q.y, 1e-5f);
        EXPECT_NEAR(p.z, q.z, 1e-5f);
    }
}

struct DoorCase {
    const char* key;
    std::function<ModelDef()> build;
    int spots;
    DoorLeafSpec leaf; // of the first spot (the left leaf of a pair)
};

TEST(BuildingModels, DoorSpotsOfEachModelOpenToTheFront) {
    const auto leaf = [](float w, float h, Float3 c, bool arch, bool pair, DoorBrace brace,
                         Float3 braceColor) {
        return DoorLeafSpec{w, h, c, false, arch, pair, brace, braceColor};
    };
    const DoorCase cases[] = {
        {"ostrelHall", [] { return BuildingModels::make(BuildingType::ostrelHall); }, 2,
         leaf(0.12f, 0.34f, rgb(122, 78, 50), false, true, DoorBrace::none, Pal::timber)},
        {"storehouse", [] { return BuildingModels::make(BuildingType::storehouse); }, 2,
         leaf(0.23f, 0.4f, Pal::woodLight, false, true, DoorBrace::diagonal, Pal::timber)},
        {"woodcutter", [] { return BuildingModels::make(BuildingType::woodcutter); }, 1,
         leaf(0.12f, 0.21f, Pal::wood, false, false, DoorBrace::none, Pal::timber)},
        {"forester", [] { return BuildingModels::make(BuildingType::forester); }, 1,
         leaf(0.12f, 0.2f, rgb(94, 127, 70), true, false, DoorBrace::none, Pal::timber)},
        {"quarry", [] { return BuildingModels::make(BuildingType::quarry); }, 1,
         leaf(0.1f, 0.17f, Pal::woodDark, false, false, DoorBrace::none, Pal::timber)},
        {"windmill", [] { return BuildingModels::make(BuildingType::windmill); }, 1,
         leaf(0.12f, 0.2f, Pal::wood, true, false, DoorBrace::none, Pal::timber)},
        {"farm", [] { return BuildingModels::make(BuildingType::farm); }, 2,
         leaf(0.21f, 0.36f, Pal::plaster, false, true, DoorBrace::cross, rgb(162, 73, 58))},
        {"farm.large", [] { return BuildingModels::make(BuildingType::farm, 1); }, 2,
         leaf(0.21f, 0.36f, Pal::plaster, false, true, DoorBrace::cross, rgb(162, 73, 58))},
        {"bakery", [] { return BuildingModels::make(BuildingType::bakery); }, 1,
         leaf(0.12f, 0.21f, rgb(110, 74, 48), true, false, DoorBrace::none, Pal::timber)},
        {"fishery", [] { return BuildingModels::make(BuildingType::fishery); }, 1,
         leaf(0.13f, 0.27f, Pal::woodDark, false, false, DoorBrace::none, Pal::timber)},
        {"pigFarm", [] { return BuildingModels::make(BuildingType::pigFarm); }, 1,
         leaf(0.1f, 0.13f, Pal::woodDark, false, false, DoorBrace::diagonal, Pal::timber)},
        {"butcher", [] { return BuildingModels::make(BuildingType::butcher); }, 1,
         leaf(0.1f, 0.17f, rgb(110, 58, 48), false, false, DoorBrace::none, Pal::timber)},
        {"shipwright", [] { return BuildingModels::make(BuildingType::shipwright); }, 1,
         leaf(0.11f, 0.17f, Pal::woodDark, false, false, DoorBrace::none, Pal::timber)},
        {"stoneWatchtower", [] { return BuildingModels::stoneWatchtower(); }, 1,
         leaf(0.12f, 0.22f, rgb(122, 78, 50), false, false, DoorBrace::none, Pal::timber)},
        {"watchtower", [] { return BuildingModels::make(BuildingType::watchtower); }, 0, {}},
        {"sawmill", [] { return BuildingModels::make(BuildingType::sawmill); }, 0, {}},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.key);
        const ModelDef def = c.build();
        const auto& doors = def.builder->doors;
        ASSERT_EQ(static_cast<int>(doors.size()), c.spots);
        if (doors.empty()) continue;
        EXPECT_EQ(doors[0].leaf.meshName(), c.leaf.meshName());
        for (const DoorSpot& spot : doors) {
            const Float3 hinge = spot.frame.c3.xyz();
            EXPECT_GT(spot.front.z - hinge.z, 0.01f) << "the door opens to the front";
        }
        if (c.spots == 2) {
            EXPECT_EQ(doors[0].swing, -doors[1].swing);
        }
    }
    // The hall's pair hangs on the south face about x = 0.
    const ModelDef hall = BuildingModels::ostrelHall();
    EXPECT_NEAR(hall.builder->doors[0].frame.c3.x, -0.12f, 1e-5f);
    EXPECT_NEAR(hall.builder->doors[1].frame.c3.x, 0.12f, 1e-5f);
    EXPECT_NEAR(hall.builder->doors[0].frame.c3.z, 0.56f + 0.012f, 1e-5f);
}

TEST(BuildingModels, FloatLoopCounts) {
    const auto count = [](auto loop) {
        int n = 0;
        float last = 0;
        loop([&](float x) {
            ++n;
            last = x;
        });
        return std::pair{n, last};
    };
    EXPECT_EQ(count([](auto f) { ModelLoops::boards(1.44f, f); }).first, 21);
    EXPECT_NEAR(count([](auto f) { ModelLoops::boards(1.44f, f); }).second, 0.715f, 1e-5f);
    EXPECT_EQ(count([](auto f) { ModelLoops::boards(1.12f, f); }).first, 16);
    EXPECT_NEAR(count([](auto f) { ModelLoops::boards(1.12f, f); }).second, 0.525f, 1e-5f);
    EXPECT_EQ(count([](auto f) { ModelLoops::boards(1.0f, f); }).first, 14);
    EXPECT_EQ(count([](auto f) { ModelLoops::boards(1.24f, f); }).first, 18);
    EXPECT_EQ(count([](auto f) { ModelLoops::plankWall(1.44f, f); }).first, 21);
    EXPECT_EQ(count([](auto f) { ModelLoops::plankWall(1.04f, f); }).first, 15);
    EXPECT_EQ(count([](auto f) { ModelLoops::rungs(0.95f, f); }).first, 10);
    EXPECT_NEAR(count([](auto f) { ModelLoops::rungs(0.95f, f); }).second, 0.89f, 1e-5f);
    EXPECT_EQ(count([](auto f) { ModelLoops::rafters(0.28f, 0.28f, f); }).first, 3);
    EXPECT_EQ(count([](auto f) { ModelLoops::rafters(0.68f, 0.34f, f); }).first, 5);
    EXPECT_NEAR(count([](auto f) { ModelLoops::rafters(0.68f, 0.34f, f); }).second, 0.68f, 1e-5f);
}

TEST(BuildingModels, ConstructionStagesBySize) {
    for (const auto& stage : {&BuildingModels::stakes, &BuildingModels::foundation, &BuildingModels::frame}) {
        const std::uint64_t large = test::meshDigest(*stage(2).builder);
        EXPECT_NE(test::meshDigest(*stage(1).builder), large);
        for (const std::int64_t size : {0, 3, -1})
            EXPECT_EQ(test::meshDigest(*stage(size).builder), large);
        EXPECT_TRUE(stage(1).points.empty());
    }
    // The plinth stands a little proud of its half-width.
    const MeshBounds small = *BuildingModels::foundation(1).builder->meshData().bounds();
    const MeshBounds large = *BuildingModels::foundation(2).builder->meshData().bounds();
    EXPECT_GT(small.max.x, 0.3f);
    EXPECT_LT(small.max.x, 0.36f);
    EXPECT_GT(large.max.x, 0.72f);
    EXPECT_LT(large.max.x, 0.78f);
}

TEST(BuildingModels, BuildersLeaveTheirBuilderAtItsDefaults) {
    const std::function<ModelDef()> builders[] = {
        &BuildingModels::ostrelHall,    &BuildingModels::storehouse,
        &BuildingModels::watchtower,    &BuildingModels::woodcutter,
        &BuildingModels::forester,      [] { return BuildingModels::sawmill(true); },
        &BuildingModels::quarry,        [] { return BuildingModels::farm(true); },
        &BuildingModels::windmill,      &BuildingModels::bakery,
        &BuildingModels::fishery,       &BuildingModels::pigFarm,
        &BuildingModels::butcher,       &BuildingModels::sawBlade,
        &BuildingModels::windmillSails, &BuildingModels::stoneWatchtower,
        &VillageModels::shipwright,
    };
    for (const auto& build : builders) {
        const ModelDef def = build();
        const MeshBuilder& b = *def.builder;
        EXPECT_EQ(b.stackDepth(), 1u);
        EXPECT_EQ(b.color, Float3(1, 1, 1));
        EXPECT_EQ(b.material, Material::standard);
        EXPECT_EQ(b.sway, 0);
        EXPECT_EQ(b.emissive, 0);
        EXPECT_FALSE(b.vertices.empty());
    }
}

TEST(BuildingModels, PropsAndPicture) {
    const ModelDef sails = BuildingModels::windmillSails();
    for (const RenderVertex& v : sails.builder->vertices)
        EXPECT_EQ(v.params.x, 1) << "no ground occlusion on the sails";
    const ModelDef blade = BuildingModels::sawBlade();
    const MeshBounds b = *blade.builder->meshData().bounds();
    EXPECT_NEAR(b.min.y, -0.145f, 0.002f);
    EXPECT_NEAR(b.max.y, 0.175f, 0.002f);
    const std::size_t inWorld = BuildingModels::sawmill(false).builder->vertices.size();
    EXPECT_GT(BuildingModels::sawmill(true).builder->vertices.size(), inWorld);
    EXPECT_EQ(test::meshDigest(*BuildingModels::make(BuildingType::sawmill).builder),
              test::meshDigest(*BuildingModels::sawmill(false).builder));
}

} // namespace
} // namespace om
