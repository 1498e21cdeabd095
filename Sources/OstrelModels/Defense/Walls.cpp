// The wall pieces and gates of both kinds of wall: log palisades and stone walls with merlons.
#include "OstrelModels/Defense/DefenseModels.hpp"

namespace om::DefenseModels {

void stake(MeshBuilder& b, float x, float z, float h) {
    const float t = b.rand(0.9f, 1.08f);
    b.withColor(log * t, [&] { b.cylinder({x, 0, z}, 0.058f, h, 7, 0.058f, true, 0.006f); });
    b.withColor(log * (1.1f * t), [&] { b.cone({x, h, z}, 0.058f, 0.1f, 7, 0, 0); });
}

ModelDef palisadeCenter() {
    ModelDef def(901);
    MeshBuilder& b = *def.builder;
    stake(b, -0.06f, -0.05f, 0.58f);
    stake(b, 0.06f, -0.04f, 0.58f);
    stake(b, 0, 0.07f, 0.58f);
    return def;
}

ModelDef palisadeHalf() {
    ModelDef def(902);
    MeshBuilder& b = *def.builder;
    for (int i = 0; i < 4; ++i) {
        const float x = 0.1f + 0.115f * static_cast<float>(i);
        const float z = i % 2 == 0 ? -0.01f : 0.01f;
        const float h = 0.5f + b.rand(-0.04f, 0.05f);
        stake(b, x, z, h);
    }
    b.withColor(logDark, [&] { b.beam({0, 0.32f, 0.06f}, {0.5f, 0.32f, 0.06f}, 0.018f, 5); });
    return def;
}

ModelDef stoneCenter() {
    ModelDef def(903);
    MeshBuilder& b = *def.builder;
    b.withColor(wallStone, [&] { b.box({0, 0.33f, 0}, {0.38f, 0.66f, 0.38f}, 0.02f, 0.008f); });
    b.withColor(wallStone * 0.9f, [&] { b.box({0, 0.68f, 0}, {0.44f, 0.06f, 0.44f}, 0.012f, 0); });
    for (const auto& [x, z] : {std::pair{-0.16f, -0.16f}, {0.16f, -0.16f}, {-0.16f, 0.16f}, {0.16f, 0.16f}}) {
        const float t = b.rand(0.92f, 1.05f);
        b.withColor(wallStone * t, [&] { b.box({x, 0.77f, z}, {0.11f, 0.12f, 0.11f}, 0.01f, 0); });
    }
    return def;
}

ModelDef stoneHalf() {
    ModelDef def(904);
    MeshBuilder& b = *def.builder;
    b.withColor(wallStone, [&] { b.box({0.25f, 0.26f, 0}, {0.52f, 0.52f, 0.28f}, 0.015f, 0.006f); });
    b.withColor(wallStone * 0.88f, [&] { b.box({0.25f, 0.045f, 0}, {0.53f, 0.09f, 0.37f}, 0.025f, 0); });
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const float x = 0.06f + 0.17f * static_cast<float>(c) + 0.02f * static_cast<float>(r % 2);
            const float y = 0.11f + 0.15f * static_cast<float>(r);
            for (const float z : {-0.145f, 0.145f}) {
                const float t = b.rand(0.92f, 1.05f);
                b.withColor(wallStone * t, [&] { b.box({x, y, z}, {0.14f, 0.12f, 0.015f}, 0.006f, 0); });
            }
        }
    b.withColor(wallStone * 0.94f, [&] {
        for (const float y : {0.14f, 0.3f, 0.44f})
            b.box({0.25f, y, 0}, {0.52f, 0.012f, 0.29f}, 0.002f, 0);
    });
    b.withColor(wallStone * 0.95f, [&] { b.box({0.25f, 0.54f, 0}, {0.52f, 0.04f, 0.32f}, 0.01f, 0); });
    for (int i = 0; i < 2; ++i) {
        const float t = b.rand(0.92f, 1.05f);
        b.withColor(wallStone * t, [&] {
            b.box({0.14f + 0.24f * static_cast<float>(i), 0.62f, 0}, {0.11f, 0.12f, 0.3f}, 0.01f, 0);
        });
    }
    return def;
}

ModelDef gate(WallKind kind) {
    const bool stone = kind == WallKind::stone;
    ModelDef def(stone ? 905 : 906);
    MeshBuilder& b = *def.builder;
    for (const float z : {-0.4f, 0.4f}) {
        if (stone) {
            b.withColor(wallStone, [&] { b.box({0, 0.42f, z}, {0.44f, 0.84f, 0.22f}, 0.02f, 0.006f); });
            b.withColor(Pal::roofRed, [&] {
                b.with(Mat4::translation({0, 0.84f, z}) * ModelMath::rotationY(ModelMath::pi / 4), [&] {
                    b.shingled([&] { b.cone({0, 0, 0}, 0.2f, 0.26f, 4, 0, 0); });
                });
            });
        } else {
            for (const float x : {-0.12f, 0.0f, 0.12f})
                stake(b, x, z, 0.7f);
        }
    }
    if (stone) {
        b.withColor(wallStone * 0.95f, [&] { b.box({0, 0.66f, 0}, {0.4f, 0.14f, 0.6f}, 0.015f, 0); });
        b.withColor(Pal::woodDark, [&] { b.box({0.2f, 0.36f, 0}, {0.03f, 0.5f, 0.56f}, 0.01f, 0); });
        b.pennant({0, 0.74f, 0}, 0.28f, Pal::red);
    } else {
        b.withColor(logDark, [&] { b.beam({0, 0.66f, -0.46f}, {0, 0.66f, 0.46f}, 0.035f, 6); });
        b.pennant({0, 0.68f, 0}, 0.24f, Pal::gold);
    }
    return def;
}

} // namespace om::DefenseModels
