// The cattle pasture: a fenced meadow with a thatched byre (a cow looks out of its stall), a haystack, a
// muck heap with a fork, a stone trough, a cow, a milking stool with two pails, grass and flowers.
#include "OstrelModels/Village/VillageModels.hpp"

namespace om::VillageModels {

namespace {

// The byre in its own frame: boarded walls with corner posts, a double door, a stall with a cow's head,
// a hay loft door on the east gable and a thatched roof.
void byre(MeshBuilder& b) {
    const float hw = 0.38f, hd = 0.19f, p = 0.07f, wh = 0.24f, e = 0.31f, r = 0.22f;
    const Float3 c = Pal::wood * 0.88f;
    b.stonePlinth(hw + 0.02f, hd + 0.02f, p);
    b.walls(hw, hd, wh, c, p);
    for (const Face f : allFaces) {
        const float w = f == Face::south || f == Face::north ? 2 * hw : 2 * hd;
        b.onFace(f, hw, hd, [&] {
            b.boarding(w, wh, p, c);
            b.withColor(Pal::timber, [&] {
                for (const float x : {-(w / 2 - 0.018f), w / 2 - 0.018f})
                    b.box({x, p + wh / 2, 0.016f}, {0.036f, wh, 0.03f}, 0.005f);
                b.box({0, e - 0.018f, 0.016f}, {w + 0.02f, 0.036f, 0.03f}, 0.005f);
            });
        });
    }
    b.onFace(Face::south, hw + 0.012f, hd + 0.012f, [&] {
        b.door(-0.1f, p, 0.22f, 0.2f, hex(0x8A4632), false, true, DoorBrace::cross, Pal::cloth);
        b.withColor(openingDark, [&] { b.box({0.2f, p + 0.16f, 0.004f}, {0.12f, 0.09f, 0.01f}, 0.002f); });
        b.withColor(Pal::woodDark, [&] {
            b.box({0.2f, p + 0.055f, 0.012f}, {0.12f, 0.11f, 0.016f}, 0.004f);
        });
        b.withColor(Pal::timber, [&] { b.box({0.2f, p + 0.21f, 0.016f}, {0.16f, 0.02f, 0.03f}, 0.003f); });
        b.withColor(cowPatch, [&] {
            b.blob({0.2f, p + 0.14f, 0.05f}, {0.034f, 0.03f, 0.045f}, 1, 0.03f, false, 0.08f, 0);
            for (const float dx : {-0.04f, 0.04f})
                b.blob({0.2f + dx, p + 0.16f, 0.035f}, {0.018f, 0.008f, 0.012f}, 0, 0, false, 0.08f, 0);
        });
        b.withColor(hex(0xF2EEE4), [&] {
            b.blob({0.2f, p + 0.155f, 0.075f}, {0.014f, 0.018f, 0.01f}, 0, 0, false, 0.08f, 0);
        });
        b.withColor(hex(0xE8B8A8), [&] {
            b.blob({0.2f, p + 0.125f, 0.09f}, {0.026f, 0.02f, 0.016f}, 1, 0, false, 0.08f, 0);
        });
        b.withColor(hex(0xE6DCC4), [&] {
            b.beam({0.18f, p + 0.165f, 0.04f}, {0.155f, p + 0.19f, 0.04f}, 0.005f, 3);
            b.beam({0.22f, p + 0.165f, 0.04f}, {0.245f, p + 0.19f, 0.04f}, 0.005f, 3);
        });
        b.window(-0.3f, p + 0.15f, 0.08f, 0.06f, false);
        b.lantern({0.06f, p + 0.17f, 0.04f});
    });
    b.onFace(Face::east, hw + 0.006f, hd, [&] {
        b.withColor(Pal::timber, [&] { b.box({0, e + 0.08f, 0.004f}, {0.12f, 0.12f, 0.012f}, 0.003f); });
        b.withColor(openingDark, [&] { b.box({0, e + 0.075f, 0.008f}, {0.09f, 0.09f, 0.008f}, 0.002f); });
        b.withColor(Pal::wheat * 0.92f, [&] {
            b.blob({0, e + 0.04f, 0.02f}, {0.045f, 0.022f, 0.02f}, 0, 0.3f, false, 0.08f, 0);
        });
    });
    b.gableEnds(hw, hd, e, r, c * 0.85f, true);
    b.with(Mat4::translation({0, e, 0}),
           [&] { b.thatchGable(2 * hw, 2 * hd, r, 0.08f, Pal::thatch * 0.96f); });
}

} // namespace

ModelDef cattlePasture() {
    ModelDef def(830, 40000);
    MeshBuilder& b = *def.builder;
    b.material = Material::grass;
    b.withColor(hex(0x7FA84E), [&] {
        b.blob({0, -0.02f, 0.26f}, {0.7f, 0.035f, 0.42f}, 2, 0.05f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.with(Mat4::translation({-0.3f, 0, -0.44f}), [&] { byre(b); });
    b.material = Material::foliage;
    b.withColor(Pal::wheat * 0.92f, [&] {
        b.blob({0.36f, 0.1f, -0.5f}, {0.14f, 0.14f, 0.12f}, 2, 0.2f, true, 0.08f, 0);
    });
    b.material = Material::ground;
    b.withColor(hex(0x5E4632), [&] {
        b.blob({0.62f, 0, -0.46f}, {0.1f, 0.06f, 0.08f}, 1, 0.25f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.withColor(Pal::timber, [&] { b.beam({0.6f, 0.02f, -0.44f}, {0.66f, 0.22f, -0.5f}, 0.006f, 3); });
    b.withColor(Pal::stone, [&] { b.box({0.42f, 0.045f, -0.12f}, {0.26f, 0.09f, 0.1f}, 0.012f); });
    b.withColor(hex(0x6A8FA0), [&] { b.box({0.42f, 0.088f, -0.12f}, {0.21f, 0.008f, 0.06f}, 0.002f); });
    b.with(Mat4::translation({0.44f, 0, 0.06f}) * ModelMath::rotationY(ModelMath::pi / 2),
           [&] { cowBody(b, 1.05f); });
    b.withColor(Pal::woodLight, [&] {
        b.cylinder({0.12f, 0.06f, 0.02f}, 0.035f, 0.012f, 8);
        for (const float a : {0.0f, 2.1f, 4.2f}) {
            const float c = ModelMath::cos(a), s = ModelMath::sin(a);
            b.beam({0.12f + 0.022f * c, 0, 0.02f + 0.022f * s},
                   {0.12f + 0.015f * c, 0.06f, 0.02f + 0.015f * s}, 0.005f, 3);
        }
    });
    milkPail(b, {0.2f, 0, 0.06f}, 0.9f);
    milkPail(b, {0.22f, 0, -0.04f}, 0.9f);
    b.fence({-0.74f, 0, -0.2f}, {-0.74f, 0, 0.7f}, 6);
    b.fence({-0.74f, 0, 0.7f}, {0.72f, 0, 0.7f}, 6);
    b.fence({0.72f, 0, 0.7f}, {0.72f, 0, -0.26f}, 6);
    b.grassClump({-0.36f, 0, 0.34f}, 0.1f, Pal::leaf3);
    b.grassClump({0.4f, 0, 0.42f}, 0.08f, Pal::leaf2);
    b.grassClump({-0.05f, 0, 0.58f}, 0.08f, Pal::leaf3);
    for (const auto& [c, x, z] :
         {std::tuple{hex(0xF3D26B), -0.3f, 0.5f}, std::tuple{hex(0xFFFFFF), 0.3f, 0.6f},
          std::tuple{hex(0xE9A0C8), -0.55f, 0.3f}})
        b.withColor(c, [&] { b.blob({x, 0.03f, z}, {0.012f, 0.012f, 0.012f}, 0, 0.1f, false, 0.08f, 0); });
    def.points = {{PointName::pen, {0, 0, 0.26f}}, {PointName::smoke, {-0.3f, 0.6f, -0.44f}}};
    return def;
}

} // namespace om::VillageModels
