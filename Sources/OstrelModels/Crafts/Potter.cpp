// The pot and the potter's workshop.
#include "OstrelModels/Crafts/CraftModels.hpp"

#include <array>

namespace om::CraftModels {

void pot(MeshBuilder& b, Float3 p, float s, bool glazed) {
    const float r = b.rand(0.92f, 1.06f);
    b.withColor(potCol * r, [&] {
        b.cylinder(p, 0.022f * s, 0.018f * s, 10, 0.032f * s, true, 0);
        b.cylinder(p + Float3(0, 0.018f * s, 0), 0.032f * s, 0.022f * s, 10, 0.018f * s, true, 0);
        b.cylinder(p + Float3(0, 0.04f * s, 0), 0.017f * s, 0.014f * s, 10, 0.021f * s, true, 0);
    });
    if (glazed)
        b.withColor(glazeCol, [&] {
            b.cylinder(p + Float3(0, 0.014f * s, 0), 0.031f * s, 0.008f * s, 10, 0.031f * s, false, 0);
        });
}

ModelDef potter() {
    ModelDef def(705, 12000);
    MeshBuilder& b = *def.builder;
    const Float3 k{-0.2f, 0, -0.14f};
    b.bottleKiln(k, 0.19f, 0.72f, brickCol);
    b.withColor(hex(0x3A2A22), [&] { b.box(k + Float3(0.02f, 0.08f, 0.19f), {0.12f, 0.13f, 0.03f}, 0.01f); });
    b.emissive = 0.9f;
    b.withColor(hex(0xFF8A30), [&] {
        b.with(Mat4::translation(k + Float3(0.02f, 0.07f, 0.205f)) * ModelMath::rotationX(ModelMath::pi / 2),
               [&] {
                   b.cylinder({0, 0, 0}, 0.04f, 0.01f, 8);
               });
    });
    b.emissive = 0;
    const float w = 0.19f, d = 0.17f;
    b.with(Mat4::translation({0.17f, 0, -0.04f}), [&] {
        b.stonePlinth(w + 0.02f, d + 0.02f, 0.04f);
        b.walls(w, d, 0.22f, hex(0xEAD7B8), 0.04f);
        for (const Face f : {Face::south, Face::east})
            b.onFace(f, w, d, [&] {
                b.with(Mat4::translation({0, 0.04f, 0}),
                       [&] { b.timberFrame(f == Face::south ? 2 * w : 2 * d, 0.22f, 2, true); });
            });
        b.onFace(Face::south, w, d, [&] {
            b.door(-0.06f, 0.04f, 0.1f, 0.19f, hex(0x6E4A30), false, false, DoorBrace::none, Pal::timber);
            b.window(0.1f, 0.18f, 0.08f, 0.08f, true, glazeCol);
        });
        const std::array<Float2, 2> profile = {{{w + 0.07f, 0.25f}, {-w - 0.02f, 0.42f}}};
        b.with(ModelMath::rotationY(ModelMath::pi / 2), [&] {
            b.profileEnds(d, w, 0.26f, profile, hex(0xDDC8A6));
            b.profileRoof(d + 0.06f, profile, Pal::thatch, true, 0.024f);
        });
    });
    b.withColor(Pal::woodLight, [&] {
        b.cylinder({0.36f, 0, 0.3f}, 0.02f, 0.07f, 6);
        b.cylinder({0.36f, 0.07f, 0.3f}, 0.055f, 0.012f, 12);
    });
    b.withColor(clayCol, [&] { b.cylinder({0.36f, 0.082f, 0.3f}, 0.022f, 0.03f, 10, 0.018f, true, 0); });
    b.withColor(Pal::woodLight, [&] { b.box({0.12f, 0.1f, 0.27f}, {0.24f, 0.014f, 0.07f}, 0.003f); });
    b.withColor(Pal::woodDark, [&] {
        for (const float x : {0.02f, 0.22f})
            b.box({x, 0.05f, 0.27f}, {0.018f, 0.1f, 0.06f}, 0.003f);
    });
    for (int i = 0; i < 4; ++i)
        pot(b, {0.04f + 0.055f * static_cast<float>(i), 0.107f, 0.27f}, 0.85f, i % 2 == 1);
    b.withColor(clayCol * 0.85f, [&] {
        b.blob({-0.4f, 0.02f, 0.12f}, {0.07f, 0.035f, 0.06f}, 1, 0.2f, true, 0.08f, 0);
    });
    def.points = {{PointName::smoke, {-0.2f, 0.78f, -0.14f}}};
    return def;
}

} // namespace om::CraftModels
