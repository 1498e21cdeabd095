// The fruit chain: the fruit tree, the orchard (an orchardist's hut among seven fruit trees, a ladder,
// crates of apples) and the cidery (a boarded cider house under a gambrel roof with a loft hoist).
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Crafts/CraftModels.hpp"

#include <array>

namespace om::CraftModels {

void fruitTree(MeshBuilder& b, Float3 p, float s, bool pears) {
    b.withColor(Pal::bark, [&] {
        b.cylinder(p, 0.025f * s, 0.16f * s, 6, 0.018f * s, true, 0.08f);
        b.beam(p + Float3(0, 0.13f, 0) * s, p + Float3(0.07f, 0.21f, 0.02f) * s, 0.012f * s, 4);
        b.beam(p + Float3(0, 0.14f, 0) * s, p + Float3(-0.06f, 0.22f, -0.02f) * s, 0.012f * s, 4);
    });
    struct Leaf {
        Float3 o;
        float r;
        Float3 color;
    };
    const std::array<Leaf, 4> crown = {{{{0, 0.26f, 0}, 0.12f, Pal::leaf2},
                                        {{0.07f, 0.23f, 0.04f}, 0.09f, Pal::leaf3},
                                        {{-0.07f, 0.24f, -0.03f}, 0.09f, Pal::leaf1},
                                        {{0.01f, 0.32f, -0.02f}, 0.08f, Pal::leaf3}}};
    b.material = Material::foliage;
    for (const Leaf& l : crown) {
        b.sway = 0.4f + l.o.y;
        b.withColor(l.color * b.rand(0.94f, 1.06f), [&] {
            b.blob(p + l.o * s, {l.r * s, 0.85f * l.r * s, l.r * s}, 1, 0.2f, false, 0.08f, 0);
        });
    }
    b.sway = 0;
    b.material = Material::standard;
    const Float3 fruit = pears ? pearCol : appleCol;
    for (int k = 0; k < 7; ++k) {
        const float a = 0.9f * static_cast<float>(k) + b.rand(0, 0.4f);
        const float h = b.rand(0, 0.1f);
        const float t = b.rand(0.9f, 1.08f);
        b.withColor(fruit * t, [&] {
            b.blob({p.x + 0.1f * s * ModelMath::cos(a), p.y + (0.2f + h) * s,
                    p.z + 0.1f * s * ModelMath::sin(a)},
                   {0.016f * s, 0.016f * s, 0.016f * s}, 0, 0.05f, false, 0.08f, 0);
        });
    }
}

namespace {

// A crate of edge 0.08 at p turned by yaw, three apples on top.
void appleCrate(MeshBuilder& b, Float3 p, float yaw) {
    b.crate(p, 0.08f, yaw);
    b.withColor(appleCol, [&] {
        for (int k = 0; k < 3; ++k)
            b.blob({p.x - 0.02f + 0.02f * static_cast<float>(k), p.y + 0.085f, p.z}, {0.014f, 0.014f, 0.014f},
                   0, 0.05f, false, 0.08f, 0);
    });
}

} // namespace

ModelDef orchard() {
    ModelDef def(706, 30000);
    MeshBuilder& b = *def.builder;
    b.with(Mat4::translation({-0.42f, 0, -0.44f}), [&] {
        b.stonePlinth(0.17f, 0.14f, 0.035f);
        b.walls(0.16f, 0.13f, 0.19f, Pal::wood * 0.95f, 0.035f);
        for (const Face f : {Face::south, Face::east}) {
            const float w = f == Face::south ? 0.32f : 0.26f;
            b.onFace(f, 0.16f, 0.13f, [&] {
                b.boarding(w - 0.02f, 0.18f, 0.035f, Pal::wood * 0.9f);
                b.with(Mat4::translation({0, 0.035f, 0.008f}), [&] {
                    b.timberFrame(w, 0.19f, 2, f == Face::east,
                                  f == Face::south ? std::optional(MeshBuilder::Gap{0.03f, 0.11f})
                                                   : std::nullopt);
                });
            });
        }
        b.onFace(Face::south, 0.16f, 0.13f, [&] {
            b.door(0.03f, 0.035f, 0.09f, 0.15f, hex(0x5E7F46));
            b.doorHood(0.03f, 0.19f, 0.12f, Pal::thatch * 0.9f, 0.08f);
        });
        b.onFace(Face::east, 0.16f, 0.13f, [&] { b.window(0, 0.14f, 0.07f, 0.06f, true, hex(0xC8683E)); });
        b.gableEnds(0.16f, 0.13f, 0.225f, 0.12f, Pal::wood * 0.85f, true);
        b.with(Mat4::translation({0, 0.225f, 0}),
               [&] { b.thatchGable(0.32f, 0.26f, 0.12f, 0.05f, Pal::thatch); });
        b.chimney({0, 0.29f, -0.03f}, 0.06f, 0.07f);
        b.withColor(Pal::timber, [&] {
            for (const float z : {-0.1f, 0.1f})
                b.box({-0.25f, 0.08f, z}, {0.018f, 0.16f, 0.018f}, 0.003f);
        });
        const std::array<Float2, 2> leanTo = {{{-0.28f, 0.17f}, {-0.16f, 0.21f}}};
        b.with(ModelMath::rotationY(ModelMath::pi / 2),
               [&] { b.profileRoof(0.13f, leanTo, Pal::woodDark, false, 0.024f); });
        for (const float z : {-0.06f, 0.05f}) {
            b.withColor(hex(0xB08A50), [&] { b.cylinder({-0.21f, 0, z}, 0.04f, 0.05f, 10, 0.045f); });
            b.withColor(z < 0 ? appleCol : hex(0xC8C050), [&] {
                b.blob({-0.21f, 0.05f, z}, {0.038f, 0.016f, 0.038f}, 1, 0.2f, false, 0.08f, 0);
            });
        }
    });
    b.barrel({-0.18f, 0, -0.38f}, 0.05f, 0.12f);
    constexpr std::array<Float3, 7> trees = {{{0.05f, 0, -0.45f},
                                              {0.5f, 0, -0.4f},
                                              {-0.5f, 0, 0.1f},
                                              {-0.05f, 0, 0.05f},
                                              {0.45f, 0, 0.12f},
                                              {-0.25f, 0, 0.55f},
                                              {0.25f, 0, 0.55f}}};
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const bool pears = i == 1 || i == 5;
        ModelLoops::trace(pears ? "orchard.pearTree" : "orchard.appleTree");
        const float s = b.rand(0.9f, 1.15f);
        fruitTree(b, trees[i], s, pears);
    }
    b.withColor(Pal::woodLight, [&] {
        b.beam({-0.14f, 0, 0.14f}, {-0.07f, 0.3f, 0.08f}, 0.006f, 4);
        b.beam({-0.08f, 0, 0.18f}, {-0.01f, 0.3f, 0.12f}, 0.006f, 4);
        for (int k = 1; k <= 4; ++k) {
            const float t = static_cast<float>(k) / 5;
            b.beam({-0.14f + 0.07f * t, 0.3f * t, 0.14f - 0.06f * t},
                   {-0.08f + 0.07f * t, 0.3f * t, 0.18f - 0.06f * t}, 0.004f, 3);
        }
    });
    const std::array<Float3, 3> crates = {{{0.2f, 0, 0.32f}, {0.32f, 0, 0.3f}, {0.26f, 0.08f, 0.31f}}};
    for (std::size_t i = 0; i < crates.size(); ++i)
        appleCrate(b, crates[i], 0.3f * static_cast<float>(i));
    b.grassClump({0.6f, 0, 0.55f}, 0.08f, Pal::leaf3);
    b.grassClump({-0.6f, 0, -0.1f}, 0.07f, Pal::leaf2);
    def.points = {{PointName::smoke, {-0.42f, 0.4f, -0.44f}}};
    return def;
}

ModelDef cidery() {
    ModelDef def(707, 20000);
    MeshBuilder& b = *def.builder;
    constexpr Float3 walls = hex(0x9A5236);
    b.with(Mat4::translation({-0.05f, 0, -0.07f}), [&] {
        b.stonePlinth(0.28f, 0.22f, 0.05f);
        b.walls(0.26f, 0.2f, 0.2f, walls, 0.05f);
        b.onFace(Face::south, 0.26f, 0.2f, [&] { b.boarding(0.52f, 0.2f, 0.05f, walls); });
        b.onFace(Face::east, 0.26f, 0.2f, [&] { b.boarding(0.4f, 0.2f, 0.05f, walls); });
        b.onFace(Face::south, 0.272f, 0.212f, [&] {
            b.door(-0.06f, 0.05f, 0.16f, 0.18f, hex(0x7A3A2A), false, true, DoorBrace::cross, Pal::cloth);
            b.window(0.15f, 0.17f, 0.08f, 0.07f, true, hex(0x6F9B45));
        });
        const std::array<Float2, 5> profile = MeshBuilder::gambrel(0.2f, 0.25f, 0.2f, 0.32f, 0.05f);
        b.profileEnds(0.26f, 0.2f, 0.25f, profile, walls * 0.92f);
        b.profileRoof(0.31f, profile, hex(0x6E5A48), false, 0.024f);
        b.onFace(Face::east, 0.266f, 0.2f, [&] {
            b.withColor(Pal::timber, [&] { b.box({0, 0.37f, 0.004f}, {0.12f, 0.14f, 0.012f}, 0.003f); });
            b.withColor(hex(0x2B1C12), [&] { b.box({0, 0.365f, 0.008f}, {0.09f, 0.11f, 0.008f}, 0.002f); });
            b.withColor(Pal::timber, [&] { b.box({0, 0.51f, 0.08f}, {0.035f, 0.035f, 0.2f}, 0.005f); });
            b.withColor(hex(0xC9B58A), [&] { b.beam({0, 0.5f, 0.17f}, {0, 0.31f, 0.17f}, 0.003f, 3); });
            b.withColor(Pal::cloth * 0.9f, [&] {
                b.blob({0, 0.28f, 0.17f}, {0.035f, 0.045f, 0.03f}, 0, 0.15f, false, 0.08f, 0);
            });
        });
    });
    b.barrel({0.3f, 0, -0.02f}, 0.06f, 0.14f);
    b.barrel({0.3f, 0, -0.17f}, 0.055f, 0.12f);
    appleCrate(b, {0.06f, 0, 0.3f}, 0.2f);
    def.points = {{PointName::smoke, {-0.05f, 0.75f, -0.07f}}};
    return def;
}

} // namespace om::CraftModels
