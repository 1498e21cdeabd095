// The keep: a square stone tower block with a brick band, an arched double door and small windows, a
// timber deck ringed by merlons with a roof hut on it, a red pennant, and a barrel and a crate before it.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Defense/DefenseModels.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"

namespace om::MusterModels {

ModelDef ostrelwardKeep() {
    ModelDef def(1010, 40000);
    MeshBuilder& b = *def.builder;
    using DefenseModels::wallStone;
    b.with(Mat4::translation({0, 0, -0.12f}), [&] {
        b.stonePlinth(0.65f, 0.57f, 0.1f);
        b.with(Mat4::translation({0, 0.1f, 0}), [&] { b.stoneWalls(0.6f, 0.52f, 0.78f, wallStone); });
        b.withColor(Pal::brick, [&] { b.box({0, 0.78f, 0}, {1.23f, 0.06f, 1.07f}, 0.006f); });
        for (const Face f : {Face::south, Face::east, Face::west, Face::north})
            b.onFace(f, 0.615f, 0.535f, [&] {
                if (f == Face::south) {
                    b.door(0, 0.1f, 0.2f, 0.34f, Pal::woodDark, true, true);
                    for (const float x : {-0.3f, 0.3f})
                        b.window(x, 0.6f, 0.07f, 0.12f, false);
                } else {
                    b.window(0, 0.6f, 0.07f, 0.12f, false);
                }
            });
        b.withColor(Pal::woodDark, [&] { b.box({0, 0.9f, 0}, {1.28f, 0.04f, 1.12f}, 0.008f); });
        for (const Face f : allFaces) {
            const float length = f == Face::south || f == Face::north ? 1.28f : 1.12f;
            b.onFace(f, 0.64f, 0.56f, [&] {
                for (float x = -length / 2 + 0.06f; x < length / 2 - 0.03f; x += 0.17f) {
                    ModelLoops::trace("keep.merlon");
                    const float s = b.rand(0.85f, 1.05f);
                    b.withColor(wallStone * s, [&] {
                        b.box({x, 0.98f, -0.03f}, {0.09f, 0.13f, 0.07f}, 0.01f, 0.003f);
                    });
                }
            });
        }
        b.walls(0.2f, 0.17f, 0.18f, Pal::plasterShade, 0.92f);
        b.with(Mat4::translation({0, 1.1f, 0}),
               [&] { b.shingledGable(0.46f, 0.4f, 0.16f, 0.04f, Pal::roofSlate, 4, 0.022f, 0.012f); });
        b.pennant({0.52f, 0.92f, 0.44f}, 0.5f, Pal::red);
    });
    b.barrel({-0.5f, 0, 0.62f}, 0.05f, 0.11f);
    b.crate({-0.34f, 0, 0.66f}, 0.09f, 0.3f);
    def.points = {{PointName::light, {0, 0.5f, 0.45f}}};
    return def;
}

} // namespace om::MusterModels
