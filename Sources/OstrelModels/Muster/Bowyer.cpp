// The bowyer: a log workshop under a long roof reaching forward over an open porch, bows against a rail,
// a workbench with arrow shafts, a rack of staves, a plank stack and a chimney.
#include "OstrelModels/Muster/MusterModels.hpp"

#include <array>

namespace om::MusterModels {

ModelDef bowyer() {
    ModelDef def(1002, 20000);
    MeshBuilder& b = *def.builder;
    const std::array<Float2, 3> profile = {{{0.26f, 0.21f}, {0, 0.51f}, {-0.26f, 0.21f}}};
    constexpr Float3 shutters = hex(0x7A5A2A);
    b.with(Mat4::translation({0, 0, -0.18f}), [&] {
        b.logWalls(0.18f, 0.18f, 0.24f);
        b.onFace(Face::south, 0.22f, 0.22f, [&] {
            b.door(0.05f, 0, 0.11f, 0.19f, Pal::woodDark, false, false, DoorBrace::none);
            b.window(-0.09f, 0.16f, 0.06f, 0.06f, false);
        });
    });
    b.with(Mat4::translation({0, 0, -0.025f}) * ModelMath::rotationY(ModelMath::pi / 2),
           [&] { b.profileRoof(0.385f, profile, Pal::thatch * 0.85f, false, 0.024f); });
    b.with(Mat4::translation({0, 0, -0.18f}) * ModelMath::rotationY(ModelMath::pi / 2),
           [&] { b.profileEnds(0.22f, 0.22f, 0.24f, profile, Pal::wood * 0.85f); });
    const float hw = 0.18f, h = 0.24f, zp = 0.33f;
    b.withColor(Pal::timber, [&] {
        for (const float x : {-hw, hw})
            b.box({x, h / 2, zp}, {0.035f, h, 0.035f}, 0.005f);
        b.box({0, h - 0.015f, zp}, {2 * hw + 0.06f, 0.03f, 0.035f}, 0.005f);
        b.beam({0, h, zp}, {0, h + 0.25f, zp}, 0.012f, 4);
        for (const float x : {-hw, hw})
            b.beam({x, h - 0.01f, zp}, {0, h + 0.25f, zp}, 0.011f, 4);
        b.box({0, 0.2f, 0.12f}, {2 * hw, 0.018f, 0.018f}, 0.003f);
    });
    for (const float x : {-0.12f, -0.04f, 0.04f, 0.12f}) {
        const float r = b.rand(0.85f, 1.05f);
        b.withColor(Pal::woodLight * r, [&] { bowShape(b, {x, 0.02f, 0.14f}, 0.17f); });
    }
    b.withColor(Pal::woodDark, [&] {
        b.box({-0.04f, 0.07f, 0.25f}, {0.22f, 0.03f, 0.05f}, 0.004f);
        for (const float x : {-0.12f, 0.04f})
            b.box({x, 0.035f, 0.25f}, {0.02f, 0.07f, 0.04f}, 0.003f);
    });
    b.plankStack({-0.3f, 0, -0.32f}, 3, 0.3f);
    b.with(Mat4::translation({0, 0, -0.18f}), [&] {
        const float a = 0.18f, d = 0.18f;
        b.withColor(Pal::stoneDark, [&] {
            b.box({0, 0.02f, 0}, {2 * a + 0.05f, 0.04f, 2 * d + 0.05f}, 0.008f, 0.004f);
        });
        b.onFace(Face::east, a + 0.04f, d + 0.04f,
                 [&] { b.window(0, 0.15f, 0.07f, 0.065f, true, shutters); });
        b.onFace(Face::west, a + 0.04f, d + 0.04f,
                 [&] { b.window(0.02f, 0.15f, 0.06f, 0.06f, true, shutters); });
    });
    b.chimney({-0.09f, 0.32f, -0.28f}, 0.2f, 0.07f);
    b.withColor(Pal::timber, [&] {
        for (const float z : {-0.3f, -0.06f})
            b.box({-0.25f, 0.1f, z}, {0.02f, 0.2f, 0.02f}, 0.003f);
        b.box({-0.25f, 0.19f, -0.18f}, {0.025f, 0.018f, 0.27f}, 0.003f);
    });
    for (int k = 0; k < 5; ++k) {
        const float r = b.rand(0.8f, 1.05f);
        const float z = -0.28f + 0.05f * static_cast<float>(k);
        b.withColor(Pal::woodLight * r, [&] { b.beam({-0.27f, 0, z}, {-0.235f, 0.21f, z}, 0.006f, 3); });
    }
    b.withColor(Pal::woodLight, [&] {
        for (int k = 0; k < 5; ++k) {
            const float fk = static_cast<float>(k);
            b.beam({-0.12f, 0.09f, 0.235f + 0.006f * fk}, {0.04f, 0.095f, 0.24f + 0.005f * fk}, 0.0025f, 3);
        }
    });
    b.withColor(Pal::red, [&] { b.box({0.04f, 0.095f, 0.247f}, {0.025f, 0.012f, 0.03f}, 0.002f); });
    def.points = {{PointName::work, {0, 0, 0.26f}}};
    return def;
}

} // namespace om::MusterModels
