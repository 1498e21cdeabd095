// The great hall: the hall with a brick wing behind it and a square stone tower with a spire and a
// pennant at its back right corner, drawn on the hall's own builder after the hall's last part.
#include "OstrelModels/Crafts/CraftModels.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::CraftModels {

ModelDef greatHall() {
    ModelDef def = BuildingModels::ostrelHall();
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.2f, 0, -0.62f}), [&] {
        b.stoneWalls(0.46f, 0.2f, 0.46f, brickCol);
        b.onFace(Face::east, 0.47f, 0.21f, [&] { b.window(0, 0.28f, 0.1f, 0.12f, false); });
        b.gableEnds(0.46f, 0.2f, 0.46f, 0.3f, brickCol * 0.9f, false);
        b.with(Mat4::translation({0, 0.46f, 0}),
               [&] { b.shingledGable(0.92f, 0.4f, 0.3f, 0.06f, Pal::roofSlate, 4, 0.022f, 0.012f); });
    });
    b.with(Mat4::translation({0.62f, 0, -0.5f}), [&] {
        b.stoneWalls(0.13f, 0.13f, 1.05f, Pal::stone);
        for (const Face f : {Face::south, Face::east})
            b.onFace(f, 0.14f, 0.14f, [&] { b.window(0, 0.8f, 0.06f, 0.1f, false); });
        b.withColor(Pal::roofRed, [&] {
            b.with(Mat4::translation({0, 1.05f, 0}) * ModelMath::rotationY(ModelMath::pi / 4), [&] {
                b.shingled([&] { b.cone({0, 0, 0}, 0.22f, 0.4f, 4, 0.02f, 0.02f); });
            });
        });
        b.pennant({0, 1.42f, 0}, 0.3f, Pal::gold);
    });
    return def;
}

} // namespace om::CraftModels
