#include "OstrelGame/Scene/RealmModels.hpp"
#include "OstrelGame/Scene/SceneMeshKit.hpp"
#include "OstrelModels/Figures/FigureModels.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace om {
namespace {

TEST(SceneMeshKit, PrimitiveSizes) {
    struct Case {
        std::string name;
        std::function<void(MeshKit&)> add;
        std::size_t vertices, indices;
    };
    const Float4 c{1, 1, 1, 1};
    const std::vector<Case> cases = {
        {"box",
         [&](MeshKit& k) {
             k.box({0, 0, 0}, {1, 1, 1}, c);
         },
         20, 30},
        {"blob 8×5",
         [&](MeshKit& k) {
             k.blob({0, 0, 0}, {1, 1, 1}, c, std::nullopt, 8, 5, false);
         },
         160, 240},
        {"blob 0 segments",
         [&](MeshKit& k) {
             k.blob({0, 0, 0}, {1, 1, 1}, c, std::nullopt, 0, 5, true);
         },
         0, 0},
        {"blob 0 rings",
         [&](MeshKit& k) {
             k.blob({0, 0, 0}, {1, 1, 1}, c, std::nullopt, 5, 0, true);
         },
         0, 0},
        {"cone 6",
         [&](MeshKit& k) {
             k.cone({0, 0, 0}, 1, 1, c, std::nullopt, 6);
         },
         18, 18},
        {"cone 0",
         [&](MeshKit& k) {
             k.cone({0, 0, 0}, 1, 1, c, std::nullopt, 0);
         },
         0, 0},
        {"prism 6",
         [&](MeshKit& k) {
             k.prism({0, 0, 0}, 1, 1, 1, c, 6);
         },
         24, 36},
        {"prism 0",
         [&](MeshKit& k) {
             k.prism({0, 0, 0}, 1, 1, 1, c, 0);
         },
         0, 0},
        {"flag cloth", [&](MeshKit& k) { k.flagCloth(c); }, 14, 36},
        {"roof", [&](MeshKit& k) { k.roof(0.5f, 0.5f, 0, 1, c, c); }, 14, 18},
    };
    for (const Case& t : cases) {
        MeshKit k;
        k.quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, c); // every primitive indexes from its own base
        t.add(k);
        EXPECT_EQ(k.vertices.size(), 4 + t.vertices) << t.name;
        EXPECT_EQ(k.indices.size(), 6 + t.indices) << t.name;
        for (std::size_t i = 6; i < k.indices.size(); ++i)
            EXPECT_GE(k.indices[i], 4u) << t.name;
    }
}

TEST(SceneMeshKit, FaceNormalsAndCarriedParameters) {
    EXPECT_EQ(MeshKit::faceNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, Float3{0, -1, 0}), (Float3{0, 1, 0}));
    EXPECT_EQ(MeshKit::faceNormal({0, 0, 0}, {0, 0, 1}, {1, 0, 0}), (Float3{0, 1, 0}));
    EXPECT_EQ(MeshKit::faceNormal({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), (Float3{0, 1, 0}));

    MeshKit k;
    k.box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    for (const RenderVertex& v : k.vertices)
        EXPECT_NE(v.normal, (Float3{0, -1, 0}));
    k.emissive = 1;
    k.quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {1, 1, 1, 1});
    k.flagCloth({1, 0, 0, 1});
    k.cone({0, 0, 0}, 1, 1, {1, 1, 1, 1}, std::nullopt, 3);
    for (std::size_t i = 20; i < k.vertices.size(); ++i) {
        const bool cloth = i >= 24 && i < 38;
        EXPECT_EQ(k.vertices[i].params.z, cloth ? 0 : 1) << i;
    }
    // The closing corner of the last segment uses the angle 0.
    MeshKit b;
    b.blob({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, std::nullopt, 4, 2, false);
    const RenderVertex& closing = b.vertices[(3 * 2) * 4 + 1]; // segment 3, ring 0, corner 1
    EXPECT_FLOAT_EQ(closing.position.z, 0);
}

TEST(RealmModels, MeshSizesAndMaterials) {
    struct Case {
        std::string_view key;
        std::size_t vertices, indices;
    };
    for (const Case& c :
         {Case{"box", 20, 30}, Case{"house", 156, 234}, Case{"roof", 34, 48}, Case{"tree", 504, 756},
          Case{"pine", 111, 123}, Case{"stump", 32, 48}, Case{"rock", 156, 234}, Case{"flag", 54, 96},
          Case{"tile", 4, 6}, Case{"ring", 16, 24}}) {
        const MeshData m = RealmModels::build(c.key);
        EXPECT_EQ(m.vertices.size(), c.vertices) << c.key;
        EXPECT_EQ(m.indices.size(), c.indices) << c.key;
    }
    EXPECT_FALSE(RealmModels::build("settler").isEmpty());
    EXPECT_TRUE(RealmModels::build("castle").isEmpty());

    const MeshData house = RealmModels::houseBody();
    for (std::size_t i = 0; i < house.vertices.size(); ++i)
        EXPECT_EQ(house.vertices[i].params.z, i >= 144 ? 1 : 0) << i;
    const MeshData roof = RealmModels::roof();
    for (std::size_t i = 0; i < roof.vertices.size(); ++i)
        EXPECT_EQ(roof.vertices[i].params.w, i < 14 ? 5 : 0) << i;
    const MeshData tree = RealmModels::tree();
    EXPECT_EQ(tree.vertices[0].params.w, 0);
    EXPECT_EQ(tree.vertices[30].params, (Float4{tree.vertices[30].params.x, 1, 0, 1}));
    const MeshData pine = RealmModels::pine();
    EXPECT_EQ(pine.vertices[0].params.y, 0);
    EXPECT_FLOAT_EQ(pine.vertices[30].params.y, 0.8f);
    const MeshData flag = RealmModels::flag();
    EXPECT_EQ(flag.vertices[0].params.w, 0);
    EXPECT_EQ(flag.vertices[20].params, (Float4{1, 0, 0, 2}));
    EXPECT_EQ(flag.vertices[26].params, (Float4{1, -1, 0, 2}));
    EXPECT_EQ(flag.vertices[40].params.w, 0);
}

// The settler is the library's low-detail figure put together: torso, far head, and two legs of thigh,
// shin and foot with an arm each, in the parts' own materials but for figure cloth, which becomes cloth
// (and so takes a realm's tint); it stands on the ground, its feet pointing along +z.
TEST(RealmModels, TheSettlerIsBuiltFromTheFigureParts) {
    std::size_t vertices = FigureModels::distant("torso").builder->vertices.size() +
                           FigureModels::head(0, true).builder->vertices.size();
    for (const char* part : {"leg", "shin", "foot", "arm"})
        vertices += 2 * FigureModels::distant(part).builder->vertices.size();
    const MeshData settler = RealmModels::settler();
    EXPECT_EQ(settler.vertices.size(), vertices);
    EXPECT_EQ(RealmModels::build("settler").vertices.size(), vertices);
    std::set<float> materials;
    for (const RenderVertex& v : settler.vertices)
        materials.insert(v.params.w);
    EXPECT_EQ(materials, (std::set<float>{2, 8, 10})); // cloth, skin, leather
    for (const std::uint32_t i : settler.indices)
        EXPECT_LT(i, settler.vertices.size());
    const MeshBounds b = *settler.bounds();
    EXPECT_NEAR(b.min.y, 0, 0.01f);
    EXPECT_NEAR(b.max.y, FigureModels::legLength + 0.105f + 0.058f * 0.88f, 0.01f); // the head's crown
    EXPECT_NEAR(b.max.x, -b.min.x, 0.001f);                                         // as wide to each side
    float toe = 0, heel = 0;
    for (const RenderVertex& v : settler.vertices)
        if (v.params.w == 10 && v.position.y < 0.01f) {
            toe = std::max(toe, v.position.z);
            heel = std::min(heel, v.position.z);
        }
    EXPECT_GT(toe, 2 * -heel); // the feet point along +z
}

} // namespace
} // namespace om
