// The landmarks of the workplaces: sign posts with emblem boards, racks, tools and stacks of produce,
// each in the building's model space near its front corners.
#include "OstrelModels/Buildings/Emblems.hpp"

#include "OstrelModels/Buildings/BuildingIdentity.hpp"
#include "OstrelModels/Defense/DefenseModels.hpp"
#include "OstrelModels/Mining/MiningModels.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"

namespace om::BuildingIdentity::Emblems {

namespace {

// A cylinder lying along +z from the base point (a disc, target or wheel facing the front).
void disc(MeshBuilder& b, Float3 at, float r, float h, int segments) {
    b.with(Mat4::translation(at) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
        b.cylinder({0, 0, 0}, r, h, segments, r, true, 0);
    });
}

} // namespace

void tavern(MeshBuilder& b) {
    signPost(b, {0.4f, 0, 0.34f}, 0.62f, -0.22f, hex(0x7A4A2E), {0.2f, 0.16f}, [&](Float3 e) {
        b.withColor(hex(0xE8C26A), [&] { b.cylinder(e + Float3(-0.03f, -0.05f, 0.012f), 0.032f, 0.08f, 8); });
        b.withColor(Pal::cloth, [&] {
            b.blob(e + Float3(-0.03f, 0.04f, 0.016f), {0.034f, 0.016f, 0.014f}, 0, 0.1f, false, 0.08f, 0);
        });
        b.withColor(hex(0xE8C26A),
                    [&] { b.beam(e + Float3(0, 0, 0.016f), e + Float3(0.02f, -0.02f, 0.016f), 0.006f, 3); });
    });
    b.withColor(Pal::timber, [&] { b.beam({-0.4f, 0, 0.36f}, {-0.4f, 0.5f, 0.36f}, 0.013f, 5); });
    b.lantern({-0.4f, 0.46f, 0.36f});
}

void woodcutter(MeshBuilder& b) {
    b.withColor(Pal::timber, [&] { b.beam({0.44f, 0, 0.32f}, {0.44f, 0.7f, 0.32f}, 0.014f, 5); });
    b.withColor(Pal::iron, [&] { b.box({0.44f, 0.66f, 0.32f}, {0.14f, 0.05f, 0.016f}, 0.004f); });
    b.withColor(Pal::woodLight, [&] { b.beam({0.38f, 0.6f, 0.32f}, {0.5f, 0.72f, 0.32f}, 0.007f, 4); });
}

void forester(MeshBuilder& b) {
    b.withColor(Pal::bark, [&] { b.cylinder({0.42f, 0, 0.1f}, 0.015f, 0.24f, 5); });
    b.material = Material::foliage;
    b.sway = 0.5f;
    constexpr float shade[] = {1, 1.05f, 1.1f};
    constexpr float radius[] = {0.12f, 0.09f, 0.06f};
    for (int k = 0; k < 3; ++k)
        b.withColor(Pal::pine2 * shade[k], [&] {
            b.cone({0.42f, 0.14f + 0.14f * static_cast<float>(k), 0.1f}, radius[k], 0.2f, 7, 0.06f, 0);
        });
    b.sway = 0;
    b.material = Material::standard;
}

void bakery(MeshBuilder& b) {
    signPost(b, {0.4f, 0, 0.36f}, 0.62f, -0.2f, Pal::woodLight, {0.2f, 0.15f}, [&](Float3 e) {
        b.withColor(hex(0xD9964A), [&] {
            b.blob(e + Float3(0, 0, 0.012f), {0.075f, 0.045f, 0.014f}, 1, 0.05f, false, 0.08f, 0);
        });
        b.withColor(hex(0xF2C77E), [&] {
            for (const float dx : {-0.03f, 0.0f, 0.03f})
                b.box(e + Float3(dx, 0.006f, 0.024f), {0.006f, 0.02f, 0.004f}, 0.001f);
        });
    });
    sack(b, {-0.36f, 0, 0.34f}, hex(0xF1E8D2), 0.055f);
    sack(b, {-0.27f, 0, 0.4f}, hex(0xF1E8D2) * 0.94f, 0.05f);
}

void butcher(MeshBuilder& b) {
    b.withColor(Pal::timber, [&] {
        b.beam({0.34f, 0, 0.3f}, {0.34f, 0.48f, 0.3f}, 0.014f, 4);
        b.beam({0.5f, 0, 0.3f}, {0.5f, 0.48f, 0.3f}, 0.014f, 4);
        b.beam({0.33f, 0.47f, 0.3f}, {0.51f, 0.47f, 0.3f}, 0.011f, 4);
    });
    for (const auto& [x, c] :
         {std::pair{0.37f, hex(0xB05A4A)}, {0.44f, hex(0xC98A7A)}, {0.49f, hex(0xB05A4A)}}) {
        b.withColor(Pal::iron, [&] { b.beam({x, 0.47f, 0.3f}, {x, 0.4f, 0.3f}, 0.003f, 3); });
        b.withColor(c, [&] { b.blob({x, 0.34f, 0.3f}, {0.032f, 0.055f, 0.03f}, 0, 0.1f, false, 0.08f, 0); });
    }
    banner(b, {-0.38f, 0, 0.36f}, 0.7f, 0.16f, Pal::red);
}

void dairy(MeshBuilder& b) {
    for (const Float3 p : {Float3(-0.42f, 0, 0.42f), Float3(-0.33f, 0, 0.46f), Float3(-0.24f, 0, 0.42f)}) {
        b.withColor(hex(0xDDE2E6), [&] { b.cylinder(p, 0.045f, 0.22f, 8, 0.035f, true, 0); });
        b.withColor(hex(0xB8C0C6),
                    [&] { b.cylinder(p + Float3(0, 0.22f, 0), 0.04f, 0.03f, 8, 0.025f, true, 0); });
    }
    for (int k = 0; k < 4; ++k) {
        const float fk = static_cast<float>(k);
        b.withColor(hex(0xE8C45A) * (1 - 0.03f * fk), [&] {
            b.cylinder({0.42f, 0.055f * fk, 0.34f}, 0.075f - 0.005f * fk, 0.05f, 10);
        });
    }
    banner(b, {0.4f, 0, -0.1f}, 0.72f, 0.16f, hex(0xF4F1E6));
}

void mine(MeshBuilder& b, BuildingType type) {
    const DepositKind kind = type == BuildingType::coalMine   ? DepositKind::coal
                             : type == BuildingType::ironMine ? DepositKind::iron
                             : type == BuildingType::goldMine ? DepositKind::gold
                                                              : DepositKind::granite;
    b.withColor(Pal::timber, [&] {
        b.beam({0.12f, 0, 0.2f}, {0.16f, 0.58f, 0.18f}, 0.016f, 5);
        b.beam({0.34f, 0, 0.2f}, {0.38f, 0.58f, 0.18f}, 0.016f, 5);
        b.beam({0.12f, 0.3f, 0.2f}, {0.36f, 0.3f, 0.2f}, 0.01f, 4);
    });
    b.withColor(Pal::iron, [&] { disc(b, {0.25f, 0.6f, 0.19f}, 0.06f, 0.025f, 10); });
    b.withColor(MiningModels::oreColor(kind), [&] {
        b.box({0.25f, 0.4f, 0.2f}, {0.06f, 0.06f, 0.05f}, 0.008f);
    });
}

void smelter(MeshBuilder& b) {
    stack(b, {0.3f, 0, -0.12f}, 0.95f, 0.1f, true);
    b.withColor(Pal::brick, [&] { b.box({0.3f, 0.12f, -0.12f}, {0.28f, 0.24f, 0.26f}, 0.015f); });
    for (int i = 0; i < 3; ++i) {
        const float f = b.rand(0.94f, 1.05f);
        b.withColor(hex(0xB9BCC0) * f, [&] {
            b.box({-0.32f + 0.05f * static_cast<float>(i % 2), 0.025f + 0.05f * static_cast<float>(i / 2),
                   0.4f},
                  {0.12f, 0.045f, 0.06f}, 0.008f);
        });
    }
}

void goldsmith(MeshBuilder& b) {
    signPost(b, {0.4f, 0, 0.36f}, 0.5f, -0.2f, hex(0x6E4B8A), {0.16f, 0.14f}, [&](Float3 e) {
        b.emissive = 0.4f;
        b.withColor(Pal::gold, [&] {
            b.box(e + Float3(0, -0.02f, 0.01f), {0.09f, 0.03f, 0.01f}, 0.003f);
            for (const float dx : {-0.04f, 0.0f, 0.04f})
                b.cone(e + Float3(dx, -0.005f, 0.01f), 0.016f, 0.05f, 4, 0, 0);
        });
        b.emissive = 0;
    });
}

void toolmaker(MeshBuilder& b) {
    b.withColor(Pal::bark, [&] { b.cylinder({0.4f, 0, 0.36f}, 0.09f, 0.16f, 8); });
    b.withColor(Pal::iron, [&] {
        b.box({0.4f, 0.2f, 0.36f}, {0.2f, 0.05f, 0.09f}, 0.008f);
        b.box({0.4f, 0.28f, 0.36f}, {0.26f, 0.06f, 0.1f}, 0.01f);
        b.cone({0.56f, 0.28f, 0.36f}, 0.04f, 0.1f, 4, 0, 0);
    });
    signPost(b, {-0.4f, 0, 0.36f}, 0.64f, 0.2f, Pal::woodLight, {0.17f, 0.13f}, [&](Float3 e) {
        b.withColor(Pal::iron, [&] {
            b.beam(e + Float3(-0.04f, -0.04f, 0.01f), e + Float3(0.04f, 0.04f, 0.01f), 0.008f, 4);
            b.box(e + Float3(0.04f, 0.045f, 0.012f), {0.06f, 0.03f, 0.012f}, 0.003f);
        });
    });
}

void weaponsmith(MeshBuilder& b) {
    b.withColor(Pal::timber, [&] { b.box({0.42f, 0.04f, 0.34f}, {0.28f, 0.05f, 0.1f}, 0.008f); });
    for (int k = 0; k < 5; ++k) {
        const float x = 0.31f + 0.055f * static_cast<float>(k);
        b.withColor(Pal::woodLight, [&] {
            b.beam({x, 0.05f, 0.34f + 0.02f * static_cast<float>(k % 2)}, {x + 0.02f, 0.62f, 0.34f}, 0.007f,
                   4);
        });
        b.withColor(hex(0xCFD3D6), [&] { b.cone({x + 0.02f, 0.62f, 0.34f}, 0.016f, 0.07f, 4, 0, 0); });
    }
    b.withColor(Pal::timber, [&] { b.beam({-0.4f, 0, 0.34f}, {-0.4f, 0.72f, 0.34f}, 0.014f, 5); });
    b.withColor(Pal::red, [&] { disc(b, {-0.4f, 0.62f, 0.37f}, 0.095f, 0.02f, 12); });
    b.withColor(hex(0xD8D4CA), [&] { disc(b, {-0.4f, 0.62f, 0.382f}, 0.03f, 0.012f, 8); });
}

void brickKiln(MeshBuilder& b) {
    stack(b, {-0.28f, 0, -0.18f}, 0.72f, 0.07f, true);
    for (int k = 0; k < 3; ++k) {
        const float y = 0.025f + 0.05f * static_cast<float>(k);
        for (const float x : {0.38f, 0.48f}) {
            const float f = b.rand(0.9f, 1.08f);
            b.withColor(Pal::brick * f, [&] { b.box({x, y, 0.36f}, {0.09f, 0.045f, 0.05f}, 0.006f); });
        }
    }
}

void potter(MeshBuilder& b) {
    const Float3 pots[] = {hex(0x3F7E9A), hex(0xC8683E), hex(0xE0B04A)};
    for (int i = 0; i < 3; ++i)
        b.withColor(pots[i], [&] {
            b.blob({-0.38f + 0.11f * static_cast<float>(i), 0.07f, 0.42f}, {0.045f, 0.065f, 0.045f}, 1, 0.04f,
                   false, 0.08f, 0);
        });
    b.withColor(hex(0xB8613B), [&] {
        b.blob({0.42f, 0.14f, 0.34f}, {0.07f, 0.14f, 0.07f}, 1, 0.04f, false, 0.08f, 0);
        b.cylinder({0.42f, 0.26f, 0.34f}, 0.03f, 0.1f, 8, 0.04f, true, 0);
    });
}

void meadery(MeshBuilder& b) {
    signPost(b, {0.4f, 0, 0.36f}, 0.66f, -0.2f, hex(0xE8B23C), {0.17f, 0.17f}, [&](Float3 e) {
        b.withColor(hex(0x8A5A1E), [&] {
            for (const float dy : {-0.04f, 0.0f, 0.04f})
                b.box(e + Float3(0, dy, 0.01f), {0.1f, 0.012f, 0.006f}, 0.001f);
        });
    });
    b.withColor(hex(0xD99A2B), [&] {
        for (const float x : {-0.38f, -0.28f})
            b.blob({x, 0.09f, 0.4f}, {0.05f, 0.09f, 0.05f}, 1, 0.03f, false, 0.08f, 0);
    });
}

void weaver(MeshBuilder& b) {
    b.withColor(Pal::woodLight, [&] {
        b.beam({0.3f, 0, 0.38f}, {0.3f, 0.52f, 0.38f}, 0.013f, 4);
        b.beam({0.52f, 0, 0.38f}, {0.52f, 0.52f, 0.38f}, 0.013f, 4);
        b.beam({0.29f, 0.5f, 0.38f}, {0.53f, 0.5f, 0.38f}, 0.011f, 4);
    });
    b.material = Material::cloth;
    b.sway = 0.3f;
    const Float3 cloths[] = {hex(0xC8503C), Pal::blue, Pal::gold, Pal::leaf2};
    for (int i = 0; i < 4; ++i) {
        const float x0 = 0.315f + 0.06f * static_cast<float>(i), x1 = x0 + 0.055f;
        b.withColor(cloths[i], [&] {
            for (const auto& [z, facing] : {std::pair{0.386f, 1.0f}, {0.384f, -1.0f}})
                b.polyFacing({{x0, 0.49f, z}, {x1, 0.49f, z}, {x1, 0.2f, z}, {x0, 0.2f, z}}, {0, 0, facing});
        });
    }
    b.sway = 0;
    b.material = Material::standard;
}

void cidery(MeshBuilder& b) {
    b.withColor(Pal::woodLight, [&] {
        for (const float x : {0.34f, 0.5f})
            b.box({x, 0.2f, 0.36f}, {0.03f, 0.4f, 0.03f}, 0.004f);
        b.box({0.42f, 0.4f, 0.36f}, {0.2f, 0.035f, 0.04f}, 0.004f);
    });
    b.withColor(Pal::iron, [&] { b.beam({0.42f, 0.18f, 0.36f}, {0.42f, 0.48f, 0.36f}, 0.01f, 5); });
    b.withColor(Pal::woodDark, [&] { b.cylinder({0.42f, 0, 0.36f}, 0.07f, 0.12f, 8); });
    for (int i = 0; i < 8; ++i) {
        const float f = b.rand(0.9f, 1.1f);
        b.withColor(hex(0xC9402F) * f, [&] {
            const float x = b.rand(-0.42f, -0.26f);
            const float z = b.rand(0.34f, 0.46f);
            b.blob({x, 0.035f, z}, {0.03f, 0.03f, 0.03f}, 0, 0.05f, false, 0.08f, 0);
        });
    }
}

void masonry(MeshBuilder& b) {
    b.withColor(DefenseModels::wallStone, [&] {
        b.box({0.4f, 0.04f, 0.34f}, {0.16f, 0.08f, 0.16f}, 0.01f);
        b.cylinder({0.4f, 0.08f, 0.34f}, 0.055f, 0.42f, 4, 0.03f, true, 0);
        b.cone({0.4f, 0.5f, 0.34f}, 0.03f, 0.08f, 4, 0, 0);
    });
}

void brewery(MeshBuilder& b) {
    b.withColor(hex(0xC2753A), [&] {
        b.blob({-0.36f, 0.2f, 0.36f}, {0.12f, 0.13f, 0.12f}, 1, 0.03f, false, 0.08f, 0);
        b.cylinder({-0.36f, 0.3f, 0.36f}, 0.035f, 0.2f, 8, 0.025f, true, 0);
    });
    b.withColor(Pal::iron, [&] { b.beam({-0.36f, 0.5f, 0.36f}, {-0.2f, 0.58f, 0.2f}, 0.012f, 5); });
    b.barrel({0.4f, 0, 0.36f}, 0.06f, 0.14f);
    b.barrel({0.52f, 0, 0.34f}, 0.06f, 0.14f);
    b.barrel({0.46f, 0.14f, 0.35f}, 0.055f, 0.13f);
    banner(b, {0, 0, 0.46f}, 0.74f, 0.17f, hex(0xD6A53A));
}

void bowyer(MeshBuilder& b) {
    // The bow in light wood rather than whatever colour the building's builder was left in.
    b.withColor(Pal::woodLight, [&] { MusterModels::bowShape(b, {0.4f, 0, 0.36f}, 0.62f); });
    b.withColor(Pal::thatch, [&] { disc(b, {-0.38f, 0.22f, 0.38f}, 0.11f, 0.05f, 10); });
    b.withColor(Pal::red, [&] { disc(b, {-0.38f, 0.22f, 0.408f}, 0.045f, 0.012f, 10); });
    b.withColor(Pal::timber, [&] {
        b.beam({-0.45f, 0, 0.36f}, {-0.45f, 0.2f, 0.36f}, 0.01f, 4);
        b.beam({-0.31f, 0, 0.36f}, {-0.31f, 0.2f, 0.36f}, 0.01f, 4);
    });
}

void leatherworks(MeshBuilder& b) {
    for (const auto& [x, c] : {std::pair{0.34f, hex(0xB38250)}, {0.51f, hex(0x7A5234)}}) {
        b.withColor(Pal::timber, [&] {
            b.beam({x - 0.07f, 0, 0.4f}, {x, 0.5f, 0.4f}, 0.011f, 4);
            b.beam({x + 0.07f, 0, 0.4f}, {x, 0.5f, 0.4f}, 0.011f, 4);
        });
        b.withColor(c, [&] { b.box({x, 0.28f, 0.4f}, {0.1f, 0.3f, 0.012f}, 0.004f); });
    }
}

} // namespace om::BuildingIdentity::Emblems
