// The butcher's shop: a plastered house with a jettied, half-timbered upper floor under a slate roof
// whose ridge runs front to back, a shop window with a striped awning and cuts of meat, a chimney beside
// the west wall and a work block east of the house.
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

ModelDef butcher() {
    ModelDef def(114, 15000);
    MeshBuilder& b = *def.builder;
    const Float3 trim = rgb(110, 58, 48);
    constexpr float hw = 0.18f, hd = 0.24f, uw = 0.22f, ud = 0.28f;
    b.with(Mat4::translation({-0.05f, 0, -0.05f}), [&] {
        b.stonePlinth(0.2f, 0.26f, 0.05f);
        b.walls(hw, hd, 0.2f, Pal::plaster, 0.05f);
        b.onFace(Face::south, hw, hd, [&] {
            b.door(0.08f, 0.05f, 0.1f, 0.17f, trim, false, false, DoorBrace::none, Pal::timber);
            b.window(-0.08f, 0.15f, 0.12f, 0.08f, false);
            for (int k = 0; k < 2; ++k)
                b.withColor(rgb(200, 106, 90), [&] {
                    b.blob({-0.11f + 0.06f * static_cast<float>(k), 0.15f, 0.03f}, {0.02f, 0.028f, 0.012f}, 0,
                           0.1f, false, 0.08f, 0);
                });
            for (int i = 0; i < 5; ++i)
                b.withColor(i % 2 == 0 ? Pal::red : Pal::cloth, [&] {
                    b.with(Mat4::translation({-0.15f + 0.034f * static_cast<float>(i), 0.215f, 0.06f}) *
                               ModelMath::rotationX(0.5f),
                           [&] {
                               b.box({0, 0, 0}, {0.034f, 0.008f, 0.12f}, 0.001f, 0);
                           });
                });
        });
        b.onFace(Face::east, hw, hd, [&] { b.window(0, 0.17f, 0.08f, 0.08f, true, trim); });
        b.walls(uw, ud, 0.2f, Pal::plaster, 0.25f);
        for (const Face face : allFaces) {
            const float w = face == Face::south || face == Face::north ? 0.44f : 0.56f;
            b.with(MeshBuilder::faceFrame(face, uw, ud) * Mat4::translation({0, 0.25f, 0}),
                   [&] { b.timberFrame(w, 0.2f, 2, true, std::nullopt); });
        }
        b.withColor(Pal::timber, [&] {
            b.onFace(Face::south, hw, hd, [&] { b.jettyJoists(0.36f, 0.24f, 0.04f); });
            b.onFace(Face::east, hw, hd, [&] { b.jettyJoists(0.48f, 0.24f, 0.04f); });
        });
        b.onFace(Face::south, uw, ud, [&] { b.window(0, 0.35f, 0.1f, 0.08f, true, trim); });
        b.onFace(Face::east, uw, ud, [&] { b.window(-0.06f, 0.35f, 0.08f, 0.08f, true, trim); });
        const Float2 roof[] = {{0.28f, 0.43f}, {0, 0.79f}, {-0.28f, 0.43f}};
        b.with(ModelMath::rotationY(ModelMath::pi / 2), [&] {
            b.profileEnds(0.28f, 0.22f, 0.45f, roof, Pal::plasterShade);
            b.profileRoof(0.33f, roof, Pal::roofSlate, false, 0.024f);
        });
        b.withColor(Pal::timber, [&] {
            b.onFace(Face::south, uw, ud, [&] {
                b.box({0, 0.46f, 0.012f}, {0.44f, 0.03f, 0.024f}, 0.004f, 0);
                b.beam({0, 0.45f, 0.012f}, {0, 0.75f, 0.012f}, 0.012f, 4);
                b.beam({-0.12f, 0.45f, 0.012f}, {0, 0.63f, 0.012f}, 0.01f, 4);
                b.beam({0.12f, 0.45f, 0.012f}, {0, 0.63f, 0.012f}, 0.01f, 4);
            });
        });
    });
    b.chimney({-0.32f, 0, -0.14f}, 0.76f, 0.08f);
    b.withColor(Pal::woodDark, [&] { b.box({0.3f, 0.06f, 0.12f}, {0.1f, 0.12f, 0.14f}, 0.01f, 0); });
    def.points = {{PointName::smoke, {-0.32f, 0.88f, -0.14f}}, {PointName::work, {0.3f, 0, 0.3f}}};
    return def;
}

} // namespace om::BuildingModels
