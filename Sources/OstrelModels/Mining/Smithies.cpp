// The smithies of the metal chain: the weaponsmith's tower and forge house, the goldsmith's town house
// and the toolmaker's open workshop, and the anvil on its stump that two of them share.
#include "OstrelModels/Defense/DefenseModels.hpp"
#include "OstrelModels/Mining/MiningModels.hpp"

#include <array>

namespace om::MiningModels {

namespace {

constexpr Float3 forgeGlow = hex(0xFF8A30);
constexpr Float3 smithyWalls = hex(0xB8AE9C);
constexpr Float3 smithyGables = hex(0xA89E8C);

// An anvil on its stump standing on p.
void anvil(MeshBuilder& b, Float3 p) {
    b.withColor(Pal::woodDark, [&] { b.cylinder(p, 0.04f, 0.08f, 8); });
    b.withColor(Pal::iron, [&] {
        b.box(p + Float3(0, 0.1f, 0), {0.09f, 0.035f, 0.05f}, 0.006f);
        b.box(p + Float3(0.05f, 0.11f, 0), {0.04f, 0.02f, 0.03f}, 0.004f);
    });
}

} // namespace

ModelDef smithy(BuildingType type) {
    switch (type) {
    case BuildingType::goldsmith:
        return goldsmith();
    case BuildingType::weaponsmith:
        return weaponsmith();
    default:
        return toolmaker();
    }
}

ModelDef weaponsmith() {
    ModelDef def(533, 30000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.22f, 0, -0.2f}), [&] {
        b.stonePlinth(0.17f, 0.17f, 0.05f);
        b.stoneWalls(0.15f, 0.15f, 0.6f, DefenseModels::wallStone);
        for (const Face f : {Face::south, Face::east})
            b.onFace(f, 0.16f, 0.16f, [&] {
                b.window(0, 0.3f, 0.03f, 0.09f, false);
                b.window(0, 0.48f, 0.03f, 0.09f, false);
            });
        b.flatRoof(0.15f, 0.15f, 0.6f, 0.04f, DefenseModels::wallStone, true);
        b.pennant({0, 0.63f, 0}, 0.3f, Pal::red);
    });
    b.with(Mat4::translation({0.1f, 0, 0.02f}), [&] {
        b.stonePlinth(0.26f, 0.19f, 0.05f);
        b.stoneWalls(0.24f, 0.17f, 0.12f, DefenseModels::wallStone);
        b.walls(0.235f, 0.165f, 0.12f, smithyWalls, 0.12f);
        for (const Face f : {Face::south, Face::east})
            b.onFace(f, 0.24f, 0.17f, [&] {
                b.with(Mat4::translation({0, 0.12f, 0}),
                       [&] { b.timberFrame(f == Face::south ? 0.48f : 0.34f, 0.12f, 3, true); });
            });
        b.onFace(Face::south, 0.25f, 0.18f, [&] {
            b.door(0.08f, 0.05f, 0.13f, 0.18f, Pal::woodDark, false, true, DoorBrace::diagonal, Pal::timber);
            b.window(-0.12f, 0.17f, 0.08f, 0.07f, true, hex(0x6E3A30));
        });
        b.gableEnds(0.24f, 0.17f, 0.24f, 0.18f, smithyGables, true);
        b.with(Mat4::translation({0, 0.24f, 0}),
               [&] { b.shingledGable(0.48f, 0.34f, 0.18f, 0.06f, hex(0x5A5A62), 4, 0.022f, 0.012f); });
        b.chimney({0.14f, 0.32f, -0.05f}, 0.24f, 0.08f);
    });
    b.emissive = 1;
    b.withColor(forgeGlow, [&] { b.box({0.42f, 0.04f, -0.12f}, {0.08f, 0.04f, 0.08f}, 0.01f); });
    b.emissive = 0;
    anvil(b, {0.42f, 0, 0.02f});
    def.points = {{PointName::smoke, {0.24f, 0.66f, -0.03f}}, {PointName::light, {0.42f, 0.08f, -0.12f}}};
    return def;
}

ModelDef goldsmith() {
    ModelDef def(532, 24000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.05f, 0, -0.07f}), [&] {
        b.stonePlinth(0.22f, 0.21f, 0.05f);
        b.stoneWalls(0.2f, 0.19f, 0.25f, Pal::stoneWarm);
        b.onFace(Face::south, 0.21f, 0.2f, [&] {
            b.door(0.08f, 0.05f, 0.1f, 0.17f, hex(0x4A2E52), true, false, DoorBrace::none, Pal::timber);
            b.window(-0.08f, 0.15f, 0.1f, 0.08f, false);
            b.emissive = 0.4f;
            b.withColor(Pal::gold, [&] {
                b.blob({-0.08f, 0.13f, 0.02f}, {0.02f, 0.016f, 0.01f}, 0, 0, false, 0.08f, 0);
            });
            b.emissive = 0;
        });
        b.withColor(Pal::stoneWarm * 1.05f, [&] { b.box({0, 0.25f, 0}, {0.43f, 0.025f, 0.41f}, 0.006f); });
        b.walls(0.2f, 0.19f, 0.2f, Pal::plaster, 0.262f);
        for (const Face f : allFaces)
            b.onFace(f, 0.2f, 0.19f, [&] {
                const bool wide = f == Face::south || f == Face::north;
                b.with(Mat4::translation({0, 0.262f, 0}),
                       [&] { b.timberFrame(wide ? 0.4f : 0.38f, 0.188f, 2, false); });
            });
        for (const Face f : {Face::south, Face::east})
            b.onFace(f, 0.2f, 0.19f, [&] { b.window(0, 0.35f, 0.09f, 0.08f, true, hex(0x6E4B8A)); });
        b.with(Mat4::translation({0, 0.45f, 0}),
               [&] { b.hipRoof(0.2f, 0.19f, 0.3f, 0.06f, hex(0x5B5E8A), 0.0f, false); });
        b.cupola({0, 0.69f, 0}, 0.08f, 0.1f, Pal::gold, Pal::plaster);
        b.emissive = 0.35f;
        b.withColor(Pal::gold, [&] {
            b.blob({0, 0.88f, 0}, {0.03f, 0.03f, 0.03f}, 1, 0.02f, false, 0.08f, 0);
        });
        b.emissive = 0;
        b.chimney({-0.12f, 0.51f, -0.1f}, 0.24f, 0.07f);
    });
    def.points = {{PointName::smoke, {-0.17f, 0.87f, -0.17f}}};
    return def;
}

ModelDef toolmaker() {
    ModelDef def(531, 24000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.02f, 0, -0.1f}), [&] {
        b.withColor(hex(0x6E5E4C), [&] { b.box({0, 0.01f, 0}, {0.66f, 0.02f, 0.4f}, 0.004f); });
        b.with(Mat4::translation({0, 0, -0.165f}), [&] { b.stoneWalls(0.33f, 0.035f, 0.24f, smithyWalls); });
        for (const float x : {-0.295f, 0.295f})
            b.with(Mat4::translation({x, 0, 0}), [&] { b.stoneWalls(0.035f, 0.2f, 0.24f, smithyWalls); });
        const std::array<Float2, 2> profile = {{{0.28f, 0.43f}, {-0.25f, 0.22f}}};
        b.profileEnds(0.33f, 0.2f, 0.24f, profile, smithyGables);
        b.withColor(Pal::timber, [&] {
            b.box({-0.12f, 0.2f, 0.2f}, {0.04f, 0.4f, 0.04f}, 0.006f);
            b.box({0.1f, 0.2f, 0.2f}, {0.04f, 0.4f, 0.04f}, 0.006f);
            b.box({0, 0.385f, 0.2f}, {0.66f, 0.035f, 0.045f}, 0.006f);
        });
        b.profileRoof(0.38f, profile, Pal::roofSlate, false, 0.024f);
        b.withColor(Pal::stone, [&] { b.box({-0.14f, 0.07f, -0.06f}, {0.2f, 0.14f, 0.16f}, 0.012f); });
        b.emissive = 1;
        b.withColor(forgeGlow, [&] { b.box({-0.14f, 0.145f, -0.04f}, {0.12f, 0.012f, 0.08f}, 0.004f); });
        b.emissive = 0;
        b.withColor(Pal::stoneDark, [&] {
            b.with(Mat4::translation({-0.14f, 0.2f, -0.08f}) * ModelMath::rotationY(ModelMath::pi / 4), [&] {
                b.cylinder({0, 0, 0}, 0.15f, 0.12f, 4, 0.08f);
            });
        });
        b.chimney({-0.14f, 0.3f, -0.1f}, 0.56f, 0.15f);
        b.withColor(Pal::iron, [&] {
            for (int i = 0; i < 4; ++i) {
                const float x = 0.04f + 0.06f * static_cast<float>(i);
                b.beam({x, 0.14f, -0.125f}, {x, 0.28f, -0.125f}, 0.006f, 3);
                b.box({x, 0.14f, -0.122f}, {0.03f, 0.02f, 0.01f}, 0.002f);
            }
        });
        anvil(b, {0.06f, 0, 0.06f});
        b.withColor(Pal::woodDark, [&] { b.box({0.14f, 0.16f, 0}, {0.02f, 0.32f, 0.4f}, 0.004f); });
        b.onFace(Face::south, 0.33f, 0.2f, [&] {
            b.withColor(Pal::woodDark, [&] {
                b.box({0.23f, 0.16f, -0.012f}, {0.16f, 0.32f, 0.02f}, 0.004f);
            });
            b.door(0.23f, 0, 0.1f, 0.18f, Pal::woodDark, false, false, DoorBrace::none, Pal::timber);
        });
    });
    b.withColor(Pal::stone, [&] {
        b.with(Mat4::translation({-0.36f, 0.1f, 0.28f}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
            b.cylinder({0, -0.02f, 0}, 0.08f, 0.04f, 12);
        });
    });
    b.withColor(Pal::woodDark, [&] { b.box({-0.36f, 0.04f, 0.28f}, {0.04f, 0.08f, 0.06f}, 0.004f); });
    def.points = {{PointName::smoke, {-0.16f, 1.06f, -0.2f}}, {PointName::light, {-0.16f, 0.15f, 0}}};
    return def;
}

} // namespace om::MiningModels
