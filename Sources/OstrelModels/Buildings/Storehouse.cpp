// The storehouse: a long board-clad hall on a low stone plinth with a slate roof, a wide double cart
// door, a dormer, a loft hatch with a hoist beam on the east gable, and crates, barrels and planks.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

namespace {

// Vertical boards across a face of width w from the sill up h, then timber corner boards and a top board.
void cladding(MeshBuilder& b, float w, float base, float h) {
    ModelLoops::boards(w, [&](float x) {
        const float k = b.rand(0.82f, 1.08f);
        b.withColor(Pal::wood * k, [&] {
            b.box({x, base + h / 2, 0.01f}, {0.065f, h, 0.018f}, 0.004f, 0.003f);
        });
    });
    b.withColor(Pal::timber, [&] {
        b.box({0.02f - w / 2, base + h / 2, 0.022f}, {0.04f, h, 0.03f}, 0.005f, 0);
        b.box({w / 2 - 0.02f, base + h / 2, 0.022f}, {0.04f, h, 0.03f}, 0.005f, 0);
        b.box({0, base + h - 0.02f, 0.022f}, {w, 0.04f, 0.03f}, 0.005f, 0);
    });
}

} // namespace

ModelDef storehouse() {
    ModelDef def(102, 42000);
    MeshBuilder& b = *def.builder;
    constexpr float halfW = 0.72f, halfD = 0.56f, base = 0.07f, y0 = 0.57f;
    b.stonePlinth(0.74f, 0.58f, 0.07f);
    b.walls(halfW, halfD, 0.5f, Pal::wood * 0.8f, base);
    for (const Face face : allFaces) {
        const float w = face == Face::south || face == Face::north ? 1.44f : 1.12f;
        b.onFace(face, halfW, halfD, [&] { cladding(b, w, base, 0.5f); });
    }
    b.onFace(Face::south, halfW, halfD, [&] {
        b.with(Mat4::translation({0.1f, 0, 0.03f}), [&] {
            b.door(0, base, 0.46f, 0.4f, Pal::woodLight, false, true, DoorBrace::diagonal, Pal::timber);
        });
        b.window(-0.5f, 0.41f, 0.11f, 0.1f, false);
    });
    b.onFace(Face::east, halfW, halfD, [&] { b.window(0, 0.41f, 0.11f, 0.1f, false); });
    b.gableEnds(halfW, halfD, y0, 0.42f, Pal::wood * 0.75f, false);
    b.with(Mat4::translation({0, y0, 0}),
           [&] { b.shingledGable(1.44f, 1.12f, 0.42f, 0.09f, Pal::roofSlate, 6, 0.022f, 0.012f); });
    b.onFace(Face::east, halfW, halfD, [&] {
        b.withColor(Pal::timber, [&] { b.box({0, y0 + 0.1f, 0.012f}, {0.18f, 0.2f, 0.02f}, 0.004f, 0); });
        b.withColor(Pal::woodLight, [&] {
            for (const float x : {-0.05f, 0.0f, 0.05f})
                b.box({x, y0 + 0.1f, 0.024f}, {0.046f, 0.18f, 0.01f}, 0.002f, 0);
        });
        b.withColor(Pal::iron, [&] {
            for (const float dy : {0.04f, 0.16f})
                b.box({0, y0 + dy, 0.03f}, {0.15f, 0.01f, 0.004f}, 0.001f, 0);
        });
    });
    b.with(Mat4::translation({0, y0, 0}),
           [&] { b.dormer(-0.3f, halfD, 0.09f, 0.42f, 0.16f, Pal::roofSlate, Pal::wood * 0.8f); });
    b.withColor(Pal::timber, [&] { b.beam({0.67f, 0.82f, 0}, {0.92f, 0.82f, 0}, 0.02f, 5); });
    b.withColor(rgb(201, 181, 138), [&] { b.beam({0.9f, 0.81f, 0}, {0.9f, 0.52f, 0}, 0.004f, 3); });
    b.crate({0.9f, 0.41f, 0}, 0.08f, 0);
    b.crate({-0.62f, 0, 0.7f}, 0.11f, 0.2f);
    b.crate({-0.48f, 0, 0.72f}, 0.09f, -0.4f);
    b.crate({-0.56f, 0.11f, 0.7f}, 0.08f, 0.6f);
    b.barrel({0.82f, 0, 0.62f}, 0.06f, 0.14f);
    b.barrel({0.82f, 0, 0.46f}, 0.06f, 0.14f);
    b.plankStack({0.86f, 0, -0.3f}, 3, ModelMath::pi / 2);
    return def;
}

} // namespace om::BuildingModels
