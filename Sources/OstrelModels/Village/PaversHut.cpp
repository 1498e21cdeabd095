// The pavers' hut: a low stone hut under a turf roof with a rack of paver's tools, a patch of finished
// setts and a heap of loose stones before it, and a wheelbarrow of stones behind it.
#include "OstrelModels/Village/VillageModels.hpp"

namespace om::VillageModels {

ModelDef paversHut() {
    ModelDef def(805, 30000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.08f, 0, -0.12f}), [&] {
        b.stonePlinth(0.24f, 0.2f, 0.03f);
        b.stoneWalls(0.22f, 0.18f, 0.22f, Pal::stoneWarm);
        b.withColor(Pal::stone * 1.05f, [&] {
            for (const auto& [x, z] :
                 {std::pair{-0.22f, -0.18f}, {0.22f, -0.18f}, {-0.22f, 0.18f}, {0.22f, 0.18f}})
                for (int k = 0; k < 3; ++k) {
                    const Float3 size =
                        k % 2 == 0 ? Float3(0.07f, 0.05f, 0.05f) : Float3(0.05f, 0.05f, 0.07f);
                    b.box({x, 0.05f + 0.07f * static_cast<float>(k), z}, size, 0.008f, 0.003f);
                }
        });
        b.onFace(Face::south, 0.23f, 0.19f, [&] {
            b.door(0.06f, 0, 0.1f, 0.17f, Pal::woodDark);
            b.window(-0.12f, 0.14f, 0.07f, 0.06f, true, Pal::blue);
            b.withColor(Pal::stone, [&] { b.box({0.06f, 0.185f, 0.012f}, {0.15f, 0.03f, 0.03f}, 0.006f); });
        });
        b.withColor(Pal::woodDark, [&] { b.box({0, 0.235f, 0}, {0.54f, 0.03f, 0.46f}, 0.006f); });
        b.withColor(Pal::bark, [&] {
            for (const float z : {-0.23f, 0.23f})
                b.beam({-0.28f, 0.26f, z}, {0.28f, 0.26f, z}, 0.018f, 6);
            for (const float x : {-0.27f, 0.27f})
                b.beam({x, 0.26f, -0.22f}, {x, 0.26f, 0.22f}, 0.016f, 6);
        });
        b.withColor(Pal::woodLight * 0.8f, [&] {
            for (const auto& [x, z] :
                 {std::pair{-0.29f, -0.23f}, {0.29f, -0.23f}, {-0.29f, 0.23f}, {0.29f, 0.23f}})
                b.cylinder({x, 0.245f, z}, 0.019f, 0.032f, 6);
        });
        b.material = Material::grass;
        b.withColor(hex(0x7FA04E), [&] {
            b.blob({0, 0.26f, 0}, {0.27f, 0.05f, 0.23f}, 2, 0.06f, true, 0.08f, 0);
        });
        b.material = Material::standard;
        for (const Float3 p :
             {Float3(-0.14f, 0.28f, 0.08f), Float3(0.12f, 0.29f, -0.06f), Float3(0.02f, 0.3f, 0.1f)})
            b.grassClump(p, 0.05f, Pal::leaf3);
        b.withColor(hex(0xF2C14E), [&] {
            for (const Float3 p : {Float3(-0.06f, 0.31f, -0.04f), Float3(0.16f, 0.3f, 0.06f)})
                b.blob(p, {0.012f, 0.012f, 0.012f}, 0, 0.2f, false, 0.08f, 0);
        });
        b.chimney({0.12f, 0.25f, -0.1f}, 0.16f, 0.08f);
        b.withColor(Pal::timber, [&] { b.box({0.235f, 0.17f, 0}, {0.02f, 0.02f, 0.24f}, 0.003f, 0); });
        b.withColor(Pal::woodLight, [&] {
            for (const float z : {-0.06f, 0.02f, 0.1f})
                b.beam({0.25f, 0, z}, {0.245f, 0.2f, z - 0.02f}, 0.006f, 4);
        });
        b.withColor(Pal::woodDark, [&] { b.cylinder({0.25f, 0, -0.06f}, 0.026f, 0.045f, 8); });
        b.withColor(Pal::iron, [&] {
            b.box({0.252f, 0.02f, 0.02f}, {0.012f, 0.05f, 0.04f}, 0.003f);
            b.box({0.25f, 0.2f, 0.08f}, {0.012f, 0.016f, 0.07f}, 0.003f);
        });
    });
    for (int i = 0; i < 5; ++i) {
        const float x = -0.2f + 0.075f * static_cast<float>(i);
        for (const float z : {0.22f, 0.29f, 0.36f}) {
            const float s = b.rand(0.82f, 1.08f);
            b.withColor(Pal::stone * s, [&] {
                b.box({x, 0.008f, z}, {0.062f, 0.018f, 0.058f}, 0.012f, 0.006f);
            });
        }
    }
    for (int i = 0; i < 9; ++i) {
        const float s = b.rand(0.8f, 1.1f);
        b.withColor(Pal::stone * s, [&] {
            const float x = b.rand(0.22f, 0.36f);
            const float y = b.rand(0.02f, 0.07f);
            const float z = b.rand(-0.02f, 0.14f);
            b.blob({x, y, z}, {0.035f, 0.035f, 0.035f}, 0, 0.25f, false, 0.08f, 0);
        });
    }
    b.with(Mat4::translation({0.3f, 0, -0.22f}) * ModelMath::rotationY(0.5f), [&] {
        b.withColor(Pal::wood, [&] { b.box({0, 0.08f, 0}, {0.14f, 0.05f, 0.1f}, 0.01f); });
        b.withColor(Pal::woodDark, [&] {
            b.beam({-0.06f, 0.06f, 0.04f}, {-0.18f, 0.03f, 0.05f}, 0.008f, 4);
            b.beam({-0.06f, 0.06f, -0.04f}, {-0.18f, 0.03f, -0.05f}, 0.008f, 4);
            b.with(Mat4::translation({0.09f, 0.04f, 0}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
                b.cylinder({0, -0.01f, 0}, 0.04f, 0.02f, 10);
            });
        });
        b.withColor(Pal::stoneDark, [&] {
            b.blob({0, 0.12f, 0}, {0.06f, 0.03f, 0.04f}, 1, 0.3f, false, 0.08f, 0);
        });
    });
    def.points = {{PointName::smoke, {0.04f, 0.48f, -0.22f}}};
    return def;
}

} // namespace om::VillageModels
