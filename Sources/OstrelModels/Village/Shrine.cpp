// The shrine: a small stone chapel with an arched door, an apse, a steep slate roof, a bell-cote with a
// gold bell and a spire, two lit candles before the door and a tuft of grass.
#include "OstrelModels/Village/VillageModels.hpp"

#include <array>

namespace om::VillageModels {

ModelDef shrine() {
    ModelDef def(807, 24000);
    MeshBuilder& b = *def.builder;
    const float hw = 0.14f, hd = 0.2f, h = 0.3f;
    constexpr Float3 t = hex(0xC8C0B0);
    b.with(Mat4::translation({0, 0, 0.02f}), [&] {
        b.stonePlinth(hw + 0.05f, hd + 0.05f, 0.06f);
        b.stoneWalls(hw, hd, h, t);
        b.onFace(Face::south, hw + 0.01f, hd + 0.01f, [&] {
            b.door(0, 0.06f, 0.1f, 0.19f, Pal::timber, true, false, DoorBrace::none, Pal::timber);
        });
        for (const Face f : {Face::east, Face::west})
            b.onFace(f, hw + 0.01f, hd + 0.01f, [&] {
                for (const float x : {-0.08f, 0.08f})
                    b.window(x, 0.2f, 0.04f, 0.11f, false);
            });
        b.roundWalls({0, 0, -hd}, hw - 0.01f, h - 0.04f, t * 0.95f, 12, 0);
        b.coneRoof({0, h - 0.04f, -hd}, hw + 0.03f, 0.2f, Pal::roofSlate, false, 12, std::nullopt);
        const std::array<Float2, 3> profile = {
            {{hw + 0.05f, h - 0.02f}, {0, h + 0.3f}, {-hw - 0.05f, h - 0.02f}}};
        b.with(ModelMath::rotationY(ModelMath::pi / 2), [&] {
            b.profileEnds(hd, hw, h, profile, t * 0.94f);
            b.profileRoof(hd + 0.05f, profile, Pal::roofSlate, false, 0.024f);
        });
        const Float3 p{0, h + 0.22f, hd - 0.05f};
        b.withColor(t, [&] {
            for (const float dx : {-0.035f, 0.035f})
                b.box({dx, p.y + 0.06f, p.z}, {0.02f, 0.12f, 0.08f}, 0.004f);
            b.box({0, p.y + 0.005f, p.z}, {0.1f, 0.03f, 0.09f}, 0.006f);
            b.box({0, p.y + 0.125f, p.z}, {0.1f, 0.02f, 0.09f}, 0.006f);
        });
        b.withColor(Pal::gold, [&] { b.cylinder({0, p.y + 0.04f, p.z}, 0.022f, 0.05f, 8, 0.01f); });
        b.coneRoof({0, h + 0.355f, hd - 0.05f}, 0.07f, 0.3f, Pal::roofSlate, false, 8, Pal::gold);
    });
    b.emissive = 0.9f;
    b.withColor(Pal::glassLit, [&] {
        for (const float x : {-0.08f, 0.08f})
            b.blob({x, 0.1f, 0.3f}, {0.008f, 0.012f, 0.008f}, 0, 0, false, 0.08f, 0);
    });
    b.emissive = 0;
    b.withColor(Pal::cloth, [&] {
        for (const float x : {-0.08f, 0.08f})
            b.cylinder({x, 0.06f, 0.3f}, 0.008f, 0.035f, 5);
    });
    b.grassClump({0.22f, 0, 0.26f}, 0.06f, Pal::leaf3);
    def.points = {{PointName::light, {0, 0.12f, 0.32f}}};
    return def;
}

} // namespace om::VillageModels
