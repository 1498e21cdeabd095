// The quarry: three stepped cliff tiers with rows of cut blocks against their faces, rock lumps and moss
// on top, a small stone hut with a lean-to roof, a timber derrick crane with a hanging block and a
// winch, and piles of dressed stone.
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

ModelDef quarry() {
    ModelDef def(107, 7300);
    MeshBuilder& b = *def.builder;
    struct Tier {
        Float3 center, size;
    };
    const Tier tiers[] = {{{0.1f, 0.22f, -0.36f}, {0.66f, 0.44f, 0.16f}},
                          {{-0.1f, 0.13f, -0.24f}, {0.6f, 0.26f, 0.1f}},
                          {{-0.12f, 0.05f, -0.16f}, {0.5f, 0.1f, 0.08f}}};
    const Float3 rock = rgb(156, 148, 134);
    for (int i = 0; i < 3; ++i) {
        const Float3 c = tiers[i].center, s = tiers[i].size;
        b.withColor(rock * (1 - 0.05f * static_cast<float>(i)), [&] { b.box(c, s, 0.02f, 0.02f); });
        const float zf = c.z + s.z / 2, bottom = c.y - s.y / 2, end = c.x + s.x / 2 - 0.03f;
        for (float x = c.x - s.x / 2 + 0.05f; x < end;) {
            const float w = b.rand(0.07f, 0.12f);
            const float hh = b.rand(0.35f, 0.55f) * s.y;
            const float k1 = b.rand(0.82f, 1.05f);
            b.withColor(Pal::stoneWarm * k1, [&] {
                b.box({x, bottom + hh / 2 + 0.004f, zf}, {w - 0.01f, hh - 0.01f, 0.03f}, 0.012f, 0.006f);
            });
            const float k2 = b.rand(0.82f, 1.05f);
            b.withColor(Pal::stoneWarm * k2, [&] {
                b.box({x, bottom + 1.5f * hh + 0.004f, zf}, {w - 0.01f, hh - 0.01f, 0.03f}, 0.012f, 0.006f);
            });
            x = x + w;
        }
    }
    b.withColor(rock, [&] {
        b.blob({-0.14f, 0.44f, -0.38f}, {0.3f, 0.12f, 0.11f}, 1, 0.25f, false, 0.08f, 0);
        b.blob({0.16f, 0.36f, -0.4f}, {0.14f, 0.1f, 0.09f}, 1, 0.25f, false, 0.08f, 0);
    });
    b.material = Material::foliage;
    b.withColor(Pal::moss, [&] {
        b.blob({-0.2f, 0.48f, -0.4f}, {0.16f, 0.04f, 0.07f}, 1, 0.3f, false, 0.08f, 0);
    });
    b.material = Material::standard;
    b.with(Mat4::translation({0.26f, 0, -0.12f}), [&] {
        b.stoneWalls(0.14f, 0.13f, 0.22f, Pal::stone);
        b.onFace(Face::south, 0.15f, 0.14f, [&] {
            b.door(0, 0, 0.1f, 0.17f, Pal::woodDark, false, false, DoorBrace::none, Pal::timber);
        });
        const Float2 leanTo[] = {{0.19f, 0.2f}, {-0.17f, 0.34f}};
        b.profileEnds(0.14f, 0.13f, 0.22f, leanTo, Pal::stoneDark);
        b.profileRoof(0.18f, leanTo, Pal::roofSlate, false, 0.024f);
    });
    const Float3 m{-0.3f, 0, 0.12f}, t{0.04f, 0.6f, 0.32f};
    b.withColor(Pal::timber, [&] {
        b.beam(m, m + Float3(0, 0.82f, 0), 0.02f, 5);
        b.beam(m + Float3(0, 0.08f, 0), t, 0.015f, 5);
        b.box(m + Float3(0, 0.04f, 0), {0.14f, 0.08f, 0.14f}, 0.01f, 0);
    });
    b.withColor(rgb(201, 181, 138), [&] {
        const Float3 top = m + Float3(0, 0.8f, 0);
        b.beam(top, t, 0.004f, 3);
        b.beam(t, t + Float3(0, -0.36f, 0), 0.004f, 3);
        b.beam(top, {-0.46f, 0, -0.08f}, 0.003f, 3);
        b.beam(top, {-0.08f, 0, -0.06f}, 0.003f, 3);
    });
    b.withColor(Pal::stone, [&] { b.box(t + Float3(0, -0.41f, 0), {0.09f, 0.08f, 0.09f}, 0.012f, 0.004f); });
    b.withColor(Pal::woodDark, [&] {
        b.with(Mat4::translation(m + Float3(0.1f, 0.12f, 0)) * ModelMath::rotationZ(ModelMath::pi / 2), [&] {
            b.cylinder({0, -0.05f, 0}, 0.035f, 0.1f, 8, std::nullopt, true, 0);
        });
    });
    b.stoneBlocks({0.34f, 0, 0.26f});
    b.stoneBlocks({0.12f, 0, 0.4f});
    return def;
}

} // namespace om::BuildingModels
