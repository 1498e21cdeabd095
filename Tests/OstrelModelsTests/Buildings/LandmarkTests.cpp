// The workplace landmarks: the size table, which types get one, what each leaves of the builder and
// draws from its stream, and the geometry of the sign post and the banner.
#include "OstrelModels/Buildings/BuildingIdentity.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace om {
namespace {

using T = BuildingType;

TEST(Landmarks, SizeTable) {
    const std::map<T, float> factors = {
        {T::tavern, 1.4f},       {T::brewery, 1.35f},  {T::smelter, 1.3f},       {T::coalMine, 1.25f},
        {T::ironMine, 1.25f},    {T::goldMine, 1.25f}, {T::graniteMine, 1.25f},  {T::toolmaker, 1.25f},
        {T::weaponsmith, 1.25f}, {T::dairy, 1.2f},     {T::goldsmith, 1.2f},     {T::meadery, 1.2f},
        {T::masonry, 1.2f},      {T::bakery, 1.18f},   {T::butcher, 1.18f},      {T::weaver, 1.18f},
        {T::cidery, 1.18f},      {T::shrine, 1.18f},   {T::leatherworks, 1.18f}, {T::roadwatchLodge, 1.18f},
        {T::woodcutter, 1.12f},  {T::forester, 1.12f}, {T::quarry, 1.12f},       {T::fishery, 1.12f},
        {T::brickKiln, 1.12f},   {T::potter, 1.12f},   {T::bowyer, 1.12f},
    };
    for (const T t : allCases<T>()) {
        const auto it = factors.find(t);
        EXPECT_EQ(BuildingIdentity::scale(t), it == factors.end() ? 1.0f : it->second) << rawValue(t);
    }
}

// Adds a type's landmark to a builder in a state of its own and checks what it leaves; returns the
// vertices it added.
std::size_t landmarkOf(T t) {
    MeshBuilder b(77);
    b.push(Mat4::translation({1, 0, 0}));
    b.color = {0.1f, 0.2f, 0.3f};
    b.material = Material::metal;
    b.sway = 0.25f;
    b.emissive = 0.5f;
    const SplitMix64 before = b.rng;
    BuildingIdentity::addLandmark(t, b);
    EXPECT_EQ(b.vertices.empty(), b.rng.state == before.state); // no landmark, no draw
    EXPECT_EQ(b.stackDepth(), 2u);
    EXPECT_EQ(b.transform(), Mat4::translation({1, 0, 0}));
    EXPECT_EQ(b.color, Float3(0.1f, 0.2f, 0.3f));
    if (b.vertices.empty()) {
        EXPECT_EQ(b.material, Material::metal);
        EXPECT_EQ(b.sway, 0.25f);
        EXPECT_EQ(b.emissive, 0.5f);
    } else {
        EXPECT_TRUE(b.material == Material::metal || b.material == Material::standard);
        EXPECT_TRUE(b.sway == 0.25f || b.sway == 0);
        EXPECT_TRUE(b.emissive == 0.5f || b.emissive == 0);
    }
    return b.vertices.size();
}

TEST(Landmarks, TheTwentyFiveWorkplacesGetOneAndLeaveTheBuilderAsTheyFoundIt) {
    const std::set<T> marked = {
        T::woodcutter, T::forester,  T::bakery,    T::fishery,      T::butcher,
        T::dairy,      T::coalMine,  T::ironMine,  T::goldMine,     T::graniteMine,
        T::smelter,    T::goldsmith, T::toolmaker, T::weaponsmith,  T::brickKiln,
        T::potter,     T::meadery,   T::weaver,    T::cidery,       T::tavern,
        T::masonry,    T::brewery,   T::bowyer,    T::leatherworks, T::roadwatchLodge};
    ASSERT_EQ(marked.size(), 25u);
    int without = 0;
    for (const T t : allCases<T>()) {
        SCOPED_TRACE(std::string(rawValue(t)));
        const std::size_t added = landmarkOf(t);
        EXPECT_EQ(added > 0, marked.contains(t));
        without += added == 0;
    }
    EXPECT_EQ(without, 28);
}

TEST(Landmarks, TheMinesDifferOnlyInTheOreColour) {
    const auto mesh = [](T t) {
        MeshBuilder b(3);
        BuildingIdentity::addLandmark(t, b);
        return b.meshData();
    };
    const MeshData coal = mesh(T::coalMine), gold = mesh(T::goldMine);
    ASSERT_EQ(coal.vertices.size(), gold.vertices.size());
    int differ = 0;
    for (std::size_t i = 0; i < coal.vertices.size(); ++i) {
        EXPECT_EQ(coal.vertices[i].position, gold.vertices[i].position);
        differ += coal.vertices[i].color != gold.vertices[i].color;
    }
    EXPECT_GT(differ, 0);
}

TEST(Landmarks, SignPostHangsItsBoardAndHandsTheEmblemItsPoint) {
    struct Case {
        Float3 at;
        float h, arm;
        Float3 emblem;
    };
    const Case cases[] = {{{0.4f, 0, 0.36f}, 0.62f, -0.2f, {0.236f, 0.52f, 0.378f}},
                          {{-0.4f, 0, 0.36f}, 0.64f, 0.2f, {-0.236f, 0.54f, 0.378f}},
                          {{0.4f, 0, 0.34f}, 0.62f, -0.22f, {0.2196f, 0.52f, 0.358f}}};
    for (const Case& c : cases) {
        MeshBuilder b(1);
        Float3 got{};
        Float3 colour{};
        BuildingIdentity::signPost(b, c.at, c.h, c.arm, Pal::gold, {0.2f, 0.15f}, [&](Float3 e) {
            got = e;
            colour = b.color;
        });
        test::expectNear(got, c.emblem);
        EXPECT_EQ(colour, Float3(1, 1, 1)); // the caller's colour, not the board's
    }
}

TEST(Landmarks, BannerClothEndsInAPointAndResetsTheCloth) {
    MeshBuilder b(1);
    b.material = Material::leather;
    b.sway = 0.9f;
    BuildingIdentity::banner(b, {0, 0, 0}, 0.98f, 0.17f, Pal::blue);
    EXPECT_EQ(b.material, Material::standard);
    EXPECT_EQ(b.sway, 0);
    float clothTop = -1, clothBottom = 9;
    for (const RenderVertex& v : b.vertices)
        if (v.params.w == materialCode(Material::cloth)) {
            clothTop = std::max(clothTop, v.position.y);
            clothBottom = std::min(clothBottom, v.position.y);
            EXPECT_EQ(v.params.y, 0.5f);
        }
    EXPECT_NEAR(clothTop, 0.96f, 1e-6f);
    EXPECT_NEAR(clothBottom, 0.688f, 1e-6f);
}

TEST(Landmarks, SameLandmarkAtEveryLevel) {
    // The cattle pasture's shed aside, the dispatch adds the landmark whatever the level.
    EXPECT_EQ(test::meshDigest(*BuildingModels::make(T::butcher, 0).builder),
              test::meshDigest(*BuildingModels::make(T::butcher, 3).builder));
}

} // namespace
} // namespace om
