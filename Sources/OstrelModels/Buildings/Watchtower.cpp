// The lookout tower at level 0, an open timber tower with splayed legs, zigzag braces, a ladder, a
// railed platform and a pennant; and the stone watchtower it becomes from level 1.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

namespace om::BuildingModels {

ModelDef watchtower() {
    ModelDef def(103, 2700);
    MeshBuilder& b = *def.builder;
    constexpr float h = 0.95f;
    const Float3 feet[] = {{-0.24f, 0, -0.24f}, {0.24f, 0, -0.24f}, {0.24f, 0, 0.24f}, {-0.24f, 0, 0.24f}};
    // The point of the leg standing on foot c at height y.
    const auto leg = [&](Float3 c, float y) {
        const float f = 1 - 0.28f * y / h;
        return Float3(f * c.x, y, f * c.z);
    };
    b.withColor(Pal::timber, [&] {
        for (const Float3 c : feet)
            b.beam(c, {0.72f * c.x, h, 0.72f * c.z}, 0.035f, 6);
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            for (const auto& [y1, y2] : {std::pair{0.1f, 0.5f}, std::pair{0.5f, 0.9f}})
                b.beam(leg(feet[i], y1), leg(feet[j], y2), 0.016f, 4);
        }
    });
    constexpr float d = 0.24f;
    b.withColor(Pal::woodLight, [&] {
        b.beam({-0.06f, 0, d + 0.02f}, {-0.05f, h, 0.72f * d + 0.02f}, 0.01f, 4);
        b.beam({0.06f, 0, d + 0.02f}, {0.05f, h, 0.72f * d + 0.02f}, 0.01f, 4);
        ModelLoops::rungs(h, [&](float y) {
            b.box({0, y, (d + 0.02f) - (0.28f * d) * y / h}, {0.12f, 0.012f, 0.012f}, 0.002f, 0);
        });
    });
    b.withColor(Pal::woodLight, [&] { b.box({0, 0.95f, 0}, {0.58f, 0.04f, 0.58f}, 0.02f, 0); });
    for (const Face face : allFaces) {
        b.onFace(face, 0.29f, 0.29f, [&] {
            b.withColor(Pal::timber, [&] {
                b.box({0, h + 0.05f, -0.015f}, {0.58f, 0.06f, 0.025f}, 0.004f, 0);
            });
            b.withColor(Pal::wood, [&] {
                for (const float x : {-0.2f, 0.0f, 0.2f})
                    b.box({x, h + 0.12f, -0.015f}, {0.09f, 0.09f, 0.03f}, 0.005f, 0);
            });
        });
    }
    b.withColor(Pal::timber, [&] {
        for (const Float3 c : {Float3(-0.29f, 0, -0.29f), Float3(0.29f, 0, -0.29f), Float3(0.29f, 0, 0.29f),
                               Float3(-0.29f, 0, 0.29f)})
            b.beam({0.95f * c.x, h, 0.95f * c.z}, {0.95f * c.x, h + 0.18f, 0.95f * c.z}, 0.02f, 5);
    });
    b.pennant({-0.26f, 1.11f, -0.26f}, 0.28f, Pal::blue);
    def.points = {{PointName::light, {0, 1.03f, 0.31f}}};
    return def;
}

ModelDef stoneWatchtower() {
    ModelDef def(104, 23500);
    MeshBuilder& b = *def.builder;
    b.stonePlinth(0.26f, 0.26f, 0.1f);
    b.with(Mat4::translation({0, 0.1f, 0}), [&] { b.stoneWalls(0.22f, 0.22f, 0.98f, Pal::stone); });
    for (const Face face : allFaces) {
        b.onFace(face, 0.22f, 0.22f, [&] {
            b.withColor(Pal::glass, [&] {
                b.box({0, 0.62f, 0.02f}, {0.025f, 0.12f, 0.02f}, 0.003f);
                b.box({0, 0.84f, 0.02f}, {0.025f, 0.09f, 0.02f}, 0.003f);
            });
        });
    }
    b.onFace(Face::south, 0.22f, 0.22f, [&] {
        b.doorway(0, 0.1f, 0.12f, 0.22f);
        b.doorLeaves(0, 0.1f, 0.12f, 0.22f, 0.012f, rgb(122, 78, 50), false, false, DoorBrace::none,
                     Pal::timber);
    });
    b.withColor(Pal::stoneDark, [&] { b.box({0, 1.04f, 0}, {0.62f, 0.08f, 0.62f}, 0.01f); });
    b.withColor(Pal::stoneWarm * 0.95f, [&] { b.box({0, 1.09f, 0}, {0.66f, 0.06f, 0.66f}, 0.008f, 0.002f); });
    for (const Face face : allFaces) {
        b.onFace(face, 0.33f, 0.33f, [&] {
            b.withColor(Pal::stone, [&] {
                b.box({0, 1.15f, -0.02f}, {0.66f, 0.06f, 0.05f}, 0.006f, 0.002f);
            });
            for (const float x : {-0.285f, 0.0f, 0.285f})
                b.withColor(Pal::stone * 1.02f, [&] {
                    b.box({x, 1.21f, -0.02f}, {0.08f, 0.06f, 0.05f}, 0.008f, 0.002f);
                });
        });
    }
    b.pennant({0.29f, 1.22f, -0.29f}, 0.3f, Pal::blue);
    def.points = {{PointName::light, {0, 0.62f, 0.25f}}};
    return def;
}

} // namespace om::BuildingModels
