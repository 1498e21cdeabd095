// The sheepfold: a fenced meadow with a stone fold house, a pen of woven hurdles holding three sheep, a
// stack of fleeces, a shepherd's hut on wheels, a hay rack, a trough and grass.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include <algorithm>
#include <tuple>

namespace om::VillageModels {

namespace {

// A woven hurdle standing on the ground from a to b: stakes about 0.09 apart (at least two intervals),
// four rods weaving from one face of the stakes to the other.
void hurdle(MeshBuilder& b, Float3 a, Float3 e) {
    const Float3 d = e - a;
    const auto n = std::max<std::int64_t>(ModelMath::roundHalfAway(OMath::length(d) / 0.09f), 2);
    const Float3 side = OMath::normalize(Float3(-d.z, 0, d.x));
    ModelLoops::trace("hurdle");
    b.withColor(Pal::woodDark, [&] {
        for (std::int64_t i = 0; i <= n; ++i) {
            ModelLoops::trace("hurdle.stake");
            const Float3 p = a + d * (static_cast<float>(i) / static_cast<float>(n));
            b.beam(p, p + Float3(0, 0.14f, 0), 0.007f, 4);
        }
    });
    for (int j = 0; j < 4; ++j) {
        const float r = b.rand(0.9f, 1.08f);
        const float y = 0.03f + 0.028f * static_cast<float>(j);
        const float k = j % 2 == 0 ? 1.0f : -1.0f;
        b.withColor(hex(0x9C7A50) * r, [&] {
            b.beam(a + Float3(0, y, 0) + side * (0.006f * k), e + Float3(0, y, 0) - side * (0.006f * k),
                   0.008f, 4);
        });
    }
}

void foldHouse(MeshBuilder& b) {
    b.stoneWalls(0.42f, 0.2f, 0.22f, Pal::stoneWarm);
    b.withColor(Pal::stoneDark, [&] { b.box({0, 0.226f, 0}, {0.86f, 0.016f, 0.42f}, 0.004f); });
    b.onFace(Face::south, 0.43f, 0.21f, [&] {
        b.door(0.18f, 0, 0.14f, 0.17f, Pal::woodDark, false, false, DoorBrace::none, Pal::timber);
        b.withColor(openingDark, [&] {
            for (const float x : {-0.3f, -0.1f})
                b.box({x, 0.15f, 0.004f}, {0.025f, 0.07f, 0.01f}, 0.002f);
        });
        b.lantern({0.3f, 0.15f, 0.03f});
    });
    b.gableEnds(0.42f, 0.2f, 0.22f, 0.22f, Pal::plaster * 0.92f, true);
    b.onFace(Face::east, 0.42f, 0.2f, [&] {
        b.withColor(openingDark, [&] { b.box({0, 0.3f, 0.012f}, {0.07f, 0.06f, 0.008f}, 0.002f); });
        b.withColor(Pal::thatch, [&] {
            b.blob({0, 0.275f, 0.02f}, {0.035f, 0.016f, 0.016f}, 0, 0.3f, false, 0.08f, 0);
        });
    });
    b.with(Mat4::translation({0, 0.22f, 0}), [&] { b.thatchGable(0.84f, 0.4f, 0.22f, 0.08f, Pal::thatch); });
}

void shepherdsHut(MeshBuilder& b) {
    b.withColor(Pal::woodDark, [&] {
        for (const auto& [x, z] :
             {std::pair{-0.12f, 0.09f}, {0.12f, 0.09f}, {-0.12f, -0.09f}, {0.12f, -0.09f}})
            b.with(Mat4::translation({x, 0.05f, z}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
                b.cylinder({0, -0.01f, 0}, 0.05f, 0.02f, 10);
            });
    });
    b.walls(0.15f, 0.09f, 0.16f, Pal::moss, 0.06f);
    b.onFace(Face::south, 0.15f, 0.09f, [&] {
        b.door(0.05f, 0.06f, 0.07f, 0.12f, Pal::red, false, false, DoorBrace::none, Pal::timber);
    });
    b.withColor(Pal::roofSlate, [&] {
        b.with(Mat4::translation({0, 0.22f, 0}) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
            b.cylinder({0, -0.16f, 0}, 0.1f, 0.32f, 10);
        });
    });
    b.chimney({0.08f, 0.28f, 0}, 0.08f, 0.04f);
}

void hayRack(MeshBuilder& b) {
    b.withColor(Pal::woodDark, [&] {
        for (const float x : {-0.1f, 0.1f}) {
            b.beam({x, 0, -0.04f}, {x, 0.16f, 0}, 0.008f, 4);
            b.beam({x, 0, 0.04f}, {x, 0.16f, 0}, 0.008f, 4);
        }
    });
    b.withColor(Pal::woodLight, [&] {
        for (int i = 0; i < 6; ++i) {
            const float x = -0.09f + 0.036f * static_cast<float>(i);
            b.beam({x, 0.07f, 0}, {x, 0.17f, -0.05f}, 0.004f, 3);
            b.beam({x, 0.07f, 0}, {x, 0.17f, 0.05f}, 0.004f, 3);
        }
        b.beam({-0.11f, 0.17f, -0.05f}, {0.11f, 0.17f, -0.05f}, 0.006f, 4);
        b.beam({-0.11f, 0.17f, 0.05f}, {0.11f, 0.17f, 0.05f}, 0.006f, 4);
    });
    b.withColor(Pal::wheat, [&] { b.blob({0, 0.15f, 0}, {0.1f, 0.04f, 0.045f}, 1, 0.3f, false, 0.08f, 0); });
}

} // namespace

ModelDef sheepfold() {
    ModelDef def(800, 40000);
    MeshBuilder& b = *def.builder;
    b.material = Material::grass;
    b.withColor(hex(0x86AC55), [&] {
        b.blob({0, -0.02f, 0.24f}, {0.68f, 0.035f, 0.4f}, 2, 0.05f, true, 0.08f, 0);
    });
    b.material = Material::standard;
    b.with(Mat4::translation({-0.25f, 0, -0.42f}), [&] { foldHouse(b); });
    hurdle(b, {-0.62f, 0, -0.2f}, {-0.62f, 0, 0.04f});
    hurdle(b, {-0.62f, 0, 0.04f}, {-0.2f, 0, 0.04f});
    hurdle(b, {-0.2f, 0, 0.04f}, {-0.2f, 0, -0.08f});
    hurdle(b, {-0.2f, 0, -0.2f}, {-0.1f, 0, -0.13f});
    for (const auto& [p, yaw, s] :
         {std::tuple{Float3(-0.5f, 0, -0.1f), 0.3f, 0.95f}, std::tuple{Float3(-0.34f, 0, -0.06f), 2.6f, 0.9f},
          std::tuple{Float3(-0.44f, 0, -0.03f), -0.4f, 0.8f}})
        b.with(Mat4::translation(p) * ModelMath::rotationY(yaw), [&] { sheepBody(b, s); });
    for (int i = 0; i < 3; ++i) {
        const float r = b.rand(0.92f, 1);
        const float fi = static_cast<float>(i);
        b.withColor(woolCol * r, [&] {
            b.blob({0.06f, 0.03f + 0.035f * fi, -0.12f + 0.006f * fi}, {0.06f, 0.022f, 0.045f}, 1, 0.25f,
                   false, 0.08f, 0);
        });
    }
    b.withColor(Pal::cloth * 0.9f, [&] {
        b.blob({0.16f, 0.06f, -0.15f}, {0.045f, 0.065f, 0.04f}, 1, 0.12f, true, 0.08f, 0);
    });
    b.withColor(Pal::iron * 1.6f, [&] {
        b.beam({0.02f, 0.135f, -0.11f}, {0.1f, 0.135f, -0.12f}, 0.004f, 3);
    });
    b.with(Mat4::translation({0.46f, 0, -0.38f}) * ModelMath::rotationY(-0.3f), [&] { shepherdsHut(b); });
    b.fence({-0.7f, 0, -0.15f}, {-0.7f, 0, 0.62f}, 5);
    b.fence({-0.7f, 0, 0.62f}, {0.66f, 0, 0.62f}, 5);
    b.fence({0.66f, 0, 0.62f}, {0.66f, 0, -0.15f}, 5);
    b.with(Mat4::translation({0.3f, 0, 0.1f}), [&] { hayRack(b); });
    b.withColor(Pal::stone, [&] { b.box({0.42f, 0.035f, 0.36f}, {0.2f, 0.07f, 0.08f}, 0.01f); });
    b.withColor(waterCol, [&] { b.box({0.42f, 0.068f, 0.36f}, {0.16f, 0.006f, 0.05f}, 0.002f); });
    b.grassClump({-0.3f, 0, 0.3f}, 0.1f, Pal::leaf3);
    b.grassClump({0.1f, 0, 0.5f}, 0.08f, Pal::leaf2);
    def.points = {{PointName::pen, {0, 0, 0.25f}}, {PointName::smoke, {0.54f, 0.4f, -0.35f}}};
    return def;
}

} // namespace om::VillageModels
