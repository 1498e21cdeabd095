// The builder: seeding and draws, tint, ground occlusion, the transform stack and normals, polygons,
// the palette, materials and the float maths.
#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace om {
namespace {

using test::drawsBetween;

TEST(MeshBuilder, SameSeedSameMeshAndOneExtraDrawShiftsTheRest) {
    const auto build = [](bool extraDraw) {
        MeshBuilder b(42);
        b.box({0, 0, 0}, {1, 1, 1});
        if (extraDraw) b.rand(0, 1);
        b.cone({0, 1, 0}, 0.5f, 1);
        return b.meshData();
    };
    const MeshData first = build(false), again = build(false), shifted = build(true);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first.vertices.size(), shifted.vertices.size());
    EXPECT_NE(first.vertices.back().color, shifted.vertices.back().color);
}

TEST(MeshBuilder, RandAndTint) {
    MeshBuilder b(7);
    SplitMix64 reference(7);
    const float t = static_cast<float>(reference.nextDouble());
    EXPECT_EQ(b.rand(2, 4), (4.0f - 2.0f) * t + 2.0f);
    const SplitMix64 before = b.rng;
    b.rand(3, 3); // still one step
    EXPECT_EQ(drawsBetween(before, b.rng), 1);

    b.variation = 0;
    b.color = {1.5f, 0.5f, -0.25f};
    EXPECT_EQ(b.tint(), Float3(1.2f, 0.5f, 0));
    EXPECT_EQ(drawsBetween(before, b.rng), 3);
    b.variation = 5;
    b.color = {1, 1, 1};
    for (int i = 0; i < 200; ++i) {
        const Float3 c = b.tint();
        for (const float ch : {c.x, c.y, c.z}) {
            EXPECT_GE(ch, 0);
            EXPECT_LE(ch, 1.2f);
        }
    }
}

TEST(MeshBuilder, GroundOcclusion) {
    struct Case {
        float height;
        std::optional<float> occlusion;
        bool groundAO;
        float expected;
    };
    const Case cases[] = {
        {0.11f, std::nullopt, true, 0.62f + 0.38f * (0.11f / 0.22f)}, // 0.81
        {0.22f, std::nullopt, true, 1},
        {5, std::nullopt, true, 1},
        {-1, std::nullopt, true, 0.62f},
        {0, 0.5f, true, 0.31f},
        {-1, std::nullopt, false, 1},
        {0, 0.5f, false, 0.5f},
    };
    for (const Case& c : cases) {
        MeshBuilder b(1);
        b.groundAO = c.groundAO;
        b.vertex({0, c.height, 0}, {0, 1, 0}, {1, 1, 1}, c.occlusion);
        EXPECT_FLOAT_EQ(b.vertices[0].params.x, c.expected) << "height " << c.height;
    }
    MeshBuilder b(1);
    b.with(Mat4::translation({0, 1, 0}), [&] { b.vertex({0, 0, 0}, {0, 1, 0}, {1, 1, 1}); });
    EXPECT_EQ(b.vertices[0].position, Float3(0, 1, 0));
    EXPECT_EQ(b.vertices[0].params.x, 1);
}

TEST(MeshBuilder, BaseScaleAndMirroredNormals) {
    MeshBuilder::baseScale = 2;
    MeshBuilder scaled(1);
    MeshBuilder::baseScale = 1;
    scaled.vertex({1, 1, 1}, {0, 0, 1}, {1, 1, 1});
    EXPECT_EQ(scaled.vertices[0].position, Float3(2, 2, 2));
    EXPECT_FLOAT_EQ(OMath::length(scaled.vertices[0].normal), 1);
    EXPECT_EQ(MeshBuilder(1).transform(), Mat4::identity());

    // A face pointing out of the +x side stays pointing out of the surface under mirroring and
    // non-uniform scales; the normal follows the cofactor rule, not the matrix itself.
    struct Case {
        Mat4 m;
        Float3 n, expected;
    };
    const Case cases[] = {
        {Mat4::scale({-1, 1, 1}), {1, 0, 0}, {-1, 0, 0}},
        {Mat4::scale({1, -1, 1}), {0, 1, 0}, {0, -1, 0}},
        {Mat4::scale({4, 1, 1}), {1, 1, 0}, OMath::normalize({1, 4, 0})},
        {Mat4::scale({-4, 1, 1}), {1, 1, 0}, OMath::normalize({-1, 4, 0})},
        {Mat4::translation({5, 6, 7}), {0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        MeshBuilder b(1);
        b.with(c.m, [&] { b.vertex({0, 0, 0}, c.n, {1, 1, 1}); });
        const Float3 got = b.vertices[0].normal;
        EXPECT_NEAR(got.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-6f);
        EXPECT_EQ(got, ModelMath::transformNormal(c.m, c.n));
    }
    // A mirrored box still has every face normal pointing away from its centre.
    MeshBuilder mirrored(3);
    mirrored.with(Mat4::scale({-1, 1, 1}), [&] { mirrored.box({0, 1, 0}, {1, 1, 1}); });
    for (std::size_t f = 0; f < 24; ++f) {
        const RenderVertex& v = mirrored.vertices[f];
        EXPECT_GT(OMath::dot(v.normal, v.position - Float3(0, 1, 0)), 0) << "face vertex " << f;
    }
}

TEST(MeshBuilder, PolygonsAndGableEnds) {
    MeshBuilder b(1);
    b.vertex({0, 0, 0}, {0, 1, 0}, {1, 1, 1});
    const SplitMix64 before = b.rng;
    b.poly({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(b.vertices.size(), 1u);
    EXPECT_EQ(drawsBetween(before, b.rng), 0);
    b.poly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5f, 1.5f, 0}, {0, 1, 0}});
    EXPECT_EQ(b.vertices.size(), 6u);
    EXPECT_EQ(b.indices, (std::vector<std::uint32_t>{1, 2, 3, 1, 3, 4, 1, 4, 5}));
    EXPECT_EQ(drawsBetween(before, b.rng), 2);

    for (const float facing : {1.0f, 0.0f, -1.0f}) {
        MeshBuilder g(1);
        g.gableEnd(2, 1, 0, facing);
        EXPECT_EQ(g.vertices[0].normal, Float3(0, 0, facing > 0 ? 1.0f : -1.0f));
    }
    for (const Float3 facing : {Float3(0, 0, 1), Float3(0, 0, -1)}) {
        MeshBuilder g(1);
        g.polyFacing({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, facing);
        EXPECT_EQ(g.vertices[0].normal, facing);
    }
}

TEST(MeshBuilder, ScopedValuesAreRestoredAndMeshDataStaysAsTaken) {
    MeshBuilder b(1);
    b.color = {0.1f, 0.2f, 0.3f};
    b.withColor({1, 0, 0}, [&] { b.color = {0, 1, 0}; });
    EXPECT_EQ(b.color, Float3(0.1f, 0.2f, 0.3f));
    b.material = Material::metal;
    b.shingled([&] {
        EXPECT_EQ(b.material, Material::shingle);
        b.material = Material::grass;
    });
    EXPECT_EQ(b.material, Material::metal);
    const MeshData taken = b.meshData();
    b.box({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(taken.vertices.empty());
    EXPECT_EQ(b.takeMeshData().vertices.size(), 72u);
    EXPECT_TRUE(b.vertices.empty());
}

TEST(MeshKit, MaterialsPaletteAndHex) {
    EXPECT_EQ(materialCode(Material::skin), 8);
    EXPECT_EQ(materialCode(Material::metal), 11);
    EXPECT_EQ(materialFromCode(7), std::nullopt);
    EXPECT_EQ(materialFromCode(6), Material::thatch);
    EXPECT_EQ(materialFromCode(0.5f), std::nullopt);

    EXPECT_EQ(hex(0xFFFFFF), Float3(1, 1, 1));
    EXPECT_EQ(hex(0), Float3(0, 0, 0));
    EXPECT_EQ(hex(0xFF000000), Float3(0, 0, 0));
    EXPECT_EQ(hex(0x5E3E2A), Float3(0.36862746f, 0.24313726f, 0.16470589f));
    EXPECT_EQ(Pal::glassLit.x, 1);
    for (const Float3 c : {Pal::plaster, Pal::timber, Pal::stone, Pal::gold, Pal::skin, Pal::wheat})
        for (const float ch : {c.x, c.y, c.z})
            EXPECT_EQ(std::round(ch * 255) / 255, ch);
}

TEST(ModelMath, FloatFunctionsAndConstants) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ModelMath::pi), 0x40490FDAu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ModelMath::phi), 0x3FCF1BBDu);
    // Within one float step of the host's functions over a sweep of arguments.
    const auto near = [](float got, double exact) {
        return std::fabs(static_cast<double>(got) - exact) <=
               std::fabs(static_cast<double>(std::nextafter(static_cast<float>(exact), 10.0f)) -
                         static_cast<double>(static_cast<float>(exact))) +
                   1e-30;
    };
    for (int i = -400; i <= 400; ++i) {
        const float x = static_cast<float>(i) * 0.0173f;
        EXPECT_TRUE(near(ModelMath::sin(x), std::sin(static_cast<double>(x)))) << x;
        EXPECT_TRUE(near(ModelMath::cos(x), std::cos(static_cast<double>(x)))) << x;
        EXPECT_TRUE(near(ModelMath::atan2(x, 0.7f), std::atan2(static_cast<double>(x), 0.7))) << x;
        const float c = static_cast<float>(i) / 400;
        EXPECT_TRUE(near(ModelMath::acos(c), std::acos(static_cast<double>(c)))) << c;
    }
    EXPECT_TRUE(std::isnan(ModelMath::acos(1.5f)));
    EXPECT_EQ(ModelMath::acos(1), 0);
    EXPECT_EQ(ModelMath::roundHalfAway(2.5f), 3);
    EXPECT_EQ(ModelMath::roundHalfAway(-2.5f), -3);
    EXPECT_EQ(ModelMath::mix3({1, 2, 3}, {3, 2, 1}, 0.5f), Float3(2, 2, 2));
}

TEST(Icosphere, LevelsCountsAndMidpoints) {
    for (const int level : {0, 1, 2}) {
        const MeshBuilder::Icosphere s = MeshBuilder::icosphere(level);
        const std::size_t quarter = std::size_t{1} << (2 * level);
        EXPECT_EQ(s.vertices.size(), 10 * quarter + 2);
        EXPECT_EQ(s.faces.size(), 20 * quarter);
        for (std::size_t i = 0; i < s.vertices.size(); ++i) {
            EXPECT_NEAR(OMath::length(s.vertices[i]), 1, 1e-6f);
            for (std::size_t j = 0; j < i; ++j)
                ASSERT_NE(s.vertices[i], s.vertices[j]);
        }
        // Every triangle faces the centre.
        for (const auto& [a, b, c] : s.faces) {
            const Float3 n = OMath::cross(s.vertices[b] - s.vertices[a], s.vertices[c] - s.vertices[a]);
            EXPECT_LT(OMath::dot(n, s.vertices[a]), 0);
        }
    }
    const MeshBuilder::Icosphere s0 = MeshBuilder::icosphere(0);
    EXPECT_EQ(s0.faces[0], (std::array<std::uint32_t, 3>{0, 5, 11}));
    const MeshBuilder::Icosphere s1 = MeshBuilder::icosphere(1);
    const auto midpoint = [&](std::uint32_t i, std::uint32_t j) {
        return OMath::normalize((s1.vertices[j] + s1.vertices[i]) * 0.5f);
    };
    EXPECT_EQ(s1.vertices[12], midpoint(0, 11));
    EXPECT_EQ(s1.vertices[13], midpoint(11, 5));
    EXPECT_EQ(s1.vertices[14], midpoint(5, 0));
    using Tri = std::array<std::uint32_t, 3>;
    EXPECT_EQ(s1.faces[0], (Tri{0, 14, 12}));
    EXPECT_EQ(s1.faces[1], (Tri{11, 12, 13}));
    EXPECT_EQ(s1.faces[2], (Tri{5, 13, 14}));
    EXPECT_EQ(s1.faces[3], (Tri{12, 14, 13}));
}

} // namespace
} // namespace om
