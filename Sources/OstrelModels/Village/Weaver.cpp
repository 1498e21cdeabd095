// The weaver's workshop: a long, low, half-timbered house under a thatched hip roof with a blue door, a
// row of windows over a flower box, and a basket heaped with wool in the yard.
#include "OstrelModels/Village/VillageModels.hpp"

namespace om::VillageModels {

ModelDef weaver() {
    ModelDef def(801, 30000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.05f, 0, -0.1f}), [&] {
        b.stonePlinth(0.36f, 0.18f, 0.04f);
        b.walls(0.34f, 0.16f, 0.26f, hex(0xF1E6D2), 0.04f);
        for (const Face f : {Face::south, Face::east})
            b.onFace(f, 0.34f, 0.16f, [&] {
                b.with(Mat4::translation({0, 0.04f, 0}), [&] {
                    b.timberFrame(f == Face::south ? 0.68f : 0.32f, 0.26f, f == Face::south ? 6 : 2, false);
                });
            });
        b.onFace(Face::south, 0.34f, 0.16f, [&] {
            b.door(-0.23f, 0.04f, 0.1f, 0.2f, Pal::blue, false, false, DoorBrace::none, Pal::timber);
            for (const float x : {-0.06f, 0.08f, 0.22f})
                b.window(x, 0.19f, 0.11f, 0.1f, false);
            b.flowerBox(0.08f, 0.12f, 0.36f);
        });
        b.onFace(Face::east, 0.34f, 0.16f, [&] { b.window(0, 0.19f, 0.1f, 0.09f, true, Pal::red); });
        b.with(Mat4::translation({0, 0.3f, 0}),
               [&] { b.hipRoof(0.34f, 0.16f, 0.24f, 0.08f, Pal::thatch * 1.02f, std::nullopt, true); });
        b.chimney({-0.14f, 0.48f, -0.02f}, 0.16f, 0.07f);
    });
    b.withColor(Pal::woodLight, [&] { b.cylinder({-0.38f, 0, 0.24f}, 0.06f, 0.06f, 10, 0.07f); });
    b.withColor(woolCol, [&] {
        b.blob({-0.38f, 0.07f, 0.24f}, {0.06f, 0.035f, 0.06f}, 1, 0.25f, false, 0.08f, 0);
    });
    def.points = {{PointName::smoke, {-0.19f, 0.78f, -0.12f}}};
    return def;
}

} // namespace om::VillageModels
