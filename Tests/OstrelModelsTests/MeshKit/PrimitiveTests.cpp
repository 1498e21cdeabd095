// The solid primitives and the blob: vertex, index and draw counts, geometry and the order of their draws.
#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace om {
namespace {

using test::drawsBetween;

TEST(Primitives, CountsAndDraws) {
    struct Case {
        std::string name;
        std::function<void(MeshBuilder&)> call;
        std::size_t vertices, triangles;
        std::int64_t draws;
    };
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.box({0, 0, 0}, {1, 1, 1});
         },
         72, 36, 2},
        {"box without bevel",
         [](MeshBuilder& b) {
             b.box({0, 0, 0}, {1, 1, 1}, 0);
         },
         24, 12, 2},
        {"box with jitter",
         [](MeshBuilder& b) {
             b.box({0, 0, 0}, {1, 1, 1}, 0.012f, 0.01f);
         },
         72, 36, 22},
        {"cylinder",
         [](MeshBuilder& b) {
             b.cylinder({0, 0, 0}, 1, 1, 8);
         },
         48, 28, 10},
        {"cylinder with wobble",
         [](MeshBuilder& b) {
             b.cylinder({0, 0, 0}, 1, 1, 8, {}, true, 0.1f);
         },
         48, 28, 18},
        {"cylinder without caps",
         [](MeshBuilder& b) {
             b.cylinder({0, 0, 0}, 1, 1, 8, {}, false);
         },
         32, 16, 10},
        {"pointed cylinder",
         [](MeshBuilder& b) {
             b.cylinder({0, 0, 0}, 1, 1, 8, 0.0f);
         },
         40, 22, 10},
        {"beam",
         [](MeshBuilder& b) {
             b.beam({0, 0, 0}, {1, 1, 0}, 0.1f);
         },
         36, 20, 8},
        {"beam of no length",
         [](MeshBuilder& b) {
             b.beam({1, 1, 1}, {1, 1, 1.000001f}, 0.1f);
         },
         0, 0, 0},
        {"cone",
         [](MeshBuilder& b) {
             b.cone({0, 0, 0}, 1, 1, 8);
         },
         32, 14, 36},
        {"cone of no segments",
         [](MeshBuilder& b) {
             b.cone({0, 0, 0}, 1, 1, 0);
         },
         0, 0, 4},
        {"skirt",
         [](MeshBuilder& b) {
             b.skirt({0, 0, 0}, 1, 1, 14);
         },
         58, 112, 5 + 28 * 4},
        {"skirt of no spikes",
         [](MeshBuilder& b) {
             b.skirt({0, 0, 0}, 1, 1, 0);
         },
         2, 0, 5},
        {"blob",
         [](MeshBuilder& b) {
             b.blob({0, 0, 0}, {1, 1, 1});
         },
         42, 80, 89},
        {"blob of detail 0",
         [](MeshBuilder& b) {
             b.blob({0, 0, 0}, {1, 1, 1}, 0);
         },
         12, 20, 29},
    };
    for (const Case& c : cases) {
        MeshBuilder b(11);
        const SplitMix64 before = b.rng;
        c.call(b);
        EXPECT_EQ(b.vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(b.indices.size(), 3 * c.triangles) << c.name;
        EXPECT_EQ(drawsBetween(before, b.rng), c.draws) << c.name;
        for (const std::uint32_t i : b.indices)
            ASSERT_LT(i, b.vertices.size()) << c.name;
        EXPECT_EQ(b.stackDepth(), 1u) << c.name;
    }
}

TEST(Primitives, BoxGeometryAndFaceOrder) {
    MeshBuilder b(5);
    b.groundAO = false;
    b.box({0, 0, 0}, {1, 1, 1});
    // The front face first, bevelled to ±0.488 at z = 0.5; then back, right, left, top, bottom.
    EXPECT_EQ(b.vertices[0].position, Float3(-0.488f, -0.488f, 0.5f));
    const Float3 faceNormals[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(b.vertices[4 * f].normal, faceNormals[f]) << "face " << f;
    // Shading: the top face 1.03, the bottom 0.8, top edges 1.12 of the box colour.
    const float side = b.vertices[0].color.x;
    EXPECT_FLOAT_EQ(b.vertices[16].color.x / side, 1.03f);
    EXPECT_FLOAT_EQ(b.vertices[20].color.x / side, 0.8f);
    EXPECT_FLOAT_EQ(b.vertices[28].color.x / side, 1.12f);
    // Every bevel strip faces along its edge normal.
    for (std::size_t t = 12; t < b.indices.size() / 3; ++t) {
        const RenderVertex &p = b.vertices[b.indices[3 * t]], &q = b.vertices[b.indices[3 * t + 1]],
                           &r = b.vertices[b.indices[3 * t + 2]];
        EXPECT_GT(OMath::dot(OMath::cross(q.position - p.position, r.position - p.position), p.normal), 0);
    }

    MeshBuilder thin(5);
    thin.box({0, 0, 0}, {0.02f, 1, 1});
    const float hx = 0.5f * 0.02f;
    EXPECT_EQ(thin.vertices[0].position.x, -hx + 0.45f * hx); // the bevel is 0.45 of the thinnest half
    MeshBuilder square(5);
    square.box({0, 0, 0}, {0.02f, 1, 1}, 0);
    EXPECT_EQ(square.vertices[0].position.x, -hx);

    // A jittered box makes its 20 corner draws before its tint, and its bottom stays flat.
    MeshBuilder jittered(9), reference(9);
    jittered.box({0, 0.5f, 0}, {1, 1, 1}, 0.012f, 0.01f);
    for (int i = 0; i < 20; ++i)
        reference.rand(0, 1);
    reference.box({0, 0.5f, 0}, {1, 1, 1}, 0.012f, 0);
    EXPECT_EQ(jittered.vertices[0].color, reference.vertices[0].color);
    for (std::size_t v = 20; v < 24; ++v)
        EXPECT_EQ(jittered.vertices[v].position.y, 0) << v;
}

TEST(Primitives, CylinderBeamAndConeGeometry) {
    MeshBuilder frustum(1);
    frustum.cylinder({0, 0, 0}, 1, 1, 8, 0.5f);
    const Float3 lean = OMath::normalize({1, 0.5f, 0});
    EXPECT_FLOAT_EQ(frustum.vertices[0].normal.x, lean.x); // (cos a, 0.5, sin a) normalised, a = 0
    EXPECT_FLOAT_EQ(frustum.vertices[0].normal.y, lean.y);
    EXPECT_EQ(frustum.vertices[0].normal.z, 0);

    // A beam straight down is the cylinder turned by π about x; a slanted one ends at its end point.
    MeshBuilder down(1);
    down.beam({0, 1, 0}, {0, 0, 0}, 0.1f, 4);
    EXPECT_NEAR(down.vertices[2].position.y, 0, 1e-6f);
    EXPECT_NEAR(down.vertices[0].position.y, 1, 1e-6f);
    MeshBuilder slanted(1);
    slanted.beam({1, 0, 0}, {1, 2, 2}, 0.1f, 4);
    Float3 mean{0, 0, 0};
    for (std::size_t v = 16; v < 20; ++v) // the top cap ring
        mean = mean + slanted.vertices[v].position;
    EXPECT_NEAR(mean.x / 4, 1, 1e-5f);
    EXPECT_NEAR(mean.y / 4, 2, 1e-5f);
    EXPECT_NEAR(mean.z / 4, 2, 1e-5f);

    // Without wobble the cone's apex stays on its axis; its rim still jitters in angle.
    MeshBuilder cone(1);
    cone.cone({0, 0, 0}, 1, 2, 6, 0);
    EXPECT_EQ(cone.vertices[2].position, Float3(0, 2, 0));
    EXPECT_FLOAT_EQ(OMath::length(cone.vertices[0].position), 1);
}

TEST(Blob, NoiseFlatBottomAndShading) {
    MeshBuilder exact(3);
    exact.groundAO = false;
    exact.blob({0, 2, 0}, {1, 2, 3}, 1, 0);
    const MeshBuilder::Icosphere s = MeshBuilder::icosphere(1);
    for (std::size_t i = 0; i < s.vertices.size(); ++i) {
        const Float3 u = s.vertices[i];
        EXPECT_EQ(exact.vertices[i].position, Float3(0, 2, 0) + Float3(1, 2, 3) * u);
        const float t = u.y * 0.5f + 0.6f;
        EXPECT_EQ(exact.vertices[i].params.x, std::min(t, 1.0f) * 0.28f + 0.72f);
    }
    MeshBuilder flat(3);
    flat.blob({0, 0, 0}, {1, 1, 1}, 1, 0, true);
    EXPECT_FLOAT_EQ(flat.vertices[2].position.y, (s.vertices[2].y + 0.35f) * 0.3f - 0.35f);
    EXPECT_FLOAT_EQ(flat.vertices[0].position.y, s.vertices[0].y);

    MeshBuilder twice(3);
    twice.blob({0, 0, 0}, {1, 1, 1});
    twice.blob({0, 0, 0}, {1, 1, 1});
    EXPECT_NE(twice.vertices[0].position, twice.vertices[42].position);
}

} // namespace
} // namespace om
