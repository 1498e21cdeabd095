// The tavern: a jettied, half-timbered house under a red shingle roof with a dormer and a chimney, a
// taproom wing that turns its gable to the front, a porch, a bench, a barrel and a lantern.
#include "OstrelModels/Village/VillageModels.hpp"

#include <array>

namespace om::VillageModels {

namespace {

constexpr Float3 plaster = hex(0xF0E2C4);
constexpr Float3 gables = hex(0xE6D5B2);
constexpr Float3 shutters = hex(0x5E7F46);

void mainHouse(MeshBuilder& b) {
    b.stonePlinth(0.32f, 0.17f, 0.05f);
    b.walls(0.3f, 0.15f, 0.17f, plaster, 0.05f);
    b.walls(0.3f, 0.18f, 0.18f, plaster, 0.22f);
    for (const Face f : {Face::south, Face::west})
        b.onFace(f, 0.3f, 0.18f, [&] {
            b.with(Mat4::translation({0, 0.22f, 0}), [&] {
                b.timberFrame(f == Face::south ? 0.6f : 0.36f, 0.18f, f == Face::south ? 5 : 2, true);
            });
        });
    b.onFace(Face::south, 0.3f, 0.15f, [&] {
        b.jettyJoists(0.6f, 0.21f, 0.03f);
        b.door(-0.16f, 0.05f, 0.12f, 0.16f, hex(0x7A4E32), true);
        b.window(0.02f, 0.14f, 0.1f, 0.08f, true, shutters);
        b.flowerBox(0.02f, 0.085f, 0.12f);
    });
    b.onFace(Face::south, 0.3f, 0.18f, [&] {
        for (const float x : {-0.2f, 0.0f})
            b.window(x, 0.31f, 0.09f, 0.08f, true, shutters);
    });
    b.gableEnds(0.3f, 0.18f, 0.4f, 0.22f, gables, true);
    b.with(Mat4::translation({0, 0.4f, 0}), [&] {
        b.shingledGable(0.6f, 0.36f, 0.22f, 0.06f, Pal::roofRed, 5, 0.022f, 0.012f);
        b.dormer(-0.12f, 0.18f, 0.06f, 0.22f, 0.11f, Pal::roofRed, plaster);
    });
    b.chimney({-0.23f, 0.5f, -0.04f}, 0.26f, 0.09f);
}

void taproomWing(MeshBuilder& b) {
    b.stonePlinth(0.17f, 0.21f, 0.05f);
    b.walls(0.15f, 0.19f, 0.17f, plaster, 0.05f);
    b.walls(0.18f, 0.22f, 0.18f, plaster, 0.22f);
    for (const Face f : {Face::south, Face::east}) {
        const bool front = f == Face::south;
        b.onFace(f, 0.18f, 0.22f, [&] {
            b.with(Mat4::translation({0, 0.22f, 0}),
                   [&] { b.timberFrame(front ? 0.36f : 0.44f, 0.18f, 2, true); });
        });
        b.onFace(f, 0.15f, 0.19f, [&] { b.jettyJoists(front ? 0.3f : 0.38f, 0.21f, 0.03f); });
    }
    b.onFace(Face::south, 0.15f, 0.19f, [&] { b.window(0, 0.14f, 0.14f, 0.09f, false); });
    b.onFace(Face::east, 0.15f, 0.19f, [&] { b.window(0, 0.14f, 0.1f, 0.08f, true, shutters); });
    b.onFace(Face::south, 0.18f, 0.22f, [&] { b.window(0, 0.31f, 0.1f, 0.08f, true, shutters); });
    b.onFace(Face::east, 0.18f, 0.22f, [&] { b.window(0.05f, 0.31f, 0.08f, 0.08f, true, shutters); });
    const std::array<Float2, 3> profile = {{{0.24f, 0.38f}, {0, 0.67f}, {-0.24f, 0.38f}}};
    b.with(ModelMath::rotationY(ModelMath::pi / 2), [&] {
        b.profileEnds(0.22f, 0.18f, 0.4f, profile, gables);
        b.profileRoof(0.27f, profile, Pal::roofRed, false, 0.024f);
    });
    b.onFace(Face::south, 0.18f, 0.22f, [&] {
        b.withColor(Pal::timber, [&] {
            b.box({0, 0.41f, 0.012f}, {0.36f, 0.03f, 0.024f}, 0.004f);
            b.beam({0, 0.4f, 0.012f}, {0, 0.64f, 0.012f}, 0.011f, 4);
        });
    });
    b.chimney({0.08f, 0.5f, -0.12f}, 0.24f, 0.08f);
}

} // namespace

ModelDef tavern() {
    ModelDef def(806, 60000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.08f, 0, -0.14f}), [&] { mainHouse(b); });
    b.with(Mat4::translation({0.22f, 0, 0.06f}), [&] { taproomWing(b); });
    b.withColor(Pal::timber, [&] {
        for (const float x : {-0.34f, -0.14f})
            b.box({x, 0.11f, 0.16f}, {0.025f, 0.22f, 0.025f}, 0.004f);
        b.with(Mat4::translation({-0.24f, 0.23f, 0.1f}) * ModelMath::rotationX(0.3f), [&] {
            b.box({0, 0, 0}, {0.28f, 0.02f, 0.16f}, 0.004f, 0);
        });
    });
    b.withColor(Pal::wood, [&] { b.box({-0.02f, 0.05f, 0.32f}, {0.24f, 0.02f, 0.06f}, 0.004f); });
    b.withColor(Pal::woodDark, [&] {
        for (const float x : {-0.11f, 0.07f})
            b.box({x, 0.025f, 0.32f}, {0.02f, 0.05f, 0.05f}, 0.002f);
    });
    b.barrel({-0.42f, 0, 0.12f}, 0.05f, 0.11f);
    b.lantern({-0.14f, 0.2f, 0.18f});
    def.points = {{PointName::smoke, {-0.31f, 0.88f, -0.18f}}, {PointName::light, {0.22f, 0.14f, 0.27f}}};
    return def;
}

} // namespace om::VillageModels
