// The goods of the mining and smithing chain: ores, ingots, the tools and weapons goods and the single
// tools.
#include "OstrelModels/Goods/GoodFrame.hpp"
#include "OstrelModels/Mining/MiningModels.hpp"

namespace om::MiningModels {

namespace {

constexpr Float3 blade = hex(0xC8C4BC);

void ore(MeshBuilder& b, Good g) {
    const Float3 c = g == Good::coal ? hex(0x2E2A2A) : g == Good::ironOre ? hex(0x8E5A40) : hex(0x9A948A);
    for (int k = 0; k < 3; ++k) {
        const float t = b.rand(0.9f, 1.15f);
        b.withColor(c * t, [&] {
            const float z = b.rand(-0.015f, 0.015f);
            b.blob({static_cast<float>(k - 1) * 0.03f, 0.02f, z}, {0.03f, 0.025f, 0.028f}, 0, 0.3f, false,
                   0.08f, 0);
        });
    }
    if (g != Good::goldOre) return;
    b.withColor(Pal::gold, [&] {
        for (int k = 0; k < 4; ++k) {
            const float x = b.rand(-0.04f, 0.04f);
            const float z = b.rand(-0.02f, 0.02f);
            b.blob({x, 0.035f, z}, {0.008f, 0.008f, 0.008f}, 0, 0, false, 0.08f, 0);
        }
    });
}

void ingots(MeshBuilder& b, Float3 c) {
    for (int k = 0; k < 2; ++k) {
        const float t = b.rand(0.95f, 1.05f);
        b.withColor(c * t, [&] {
            b.box({0, 0.012f + 0.025f * static_cast<float>(k), 0}, {0.1f, 0.022f, 0.04f}, 0.006f);
        });
    }
}

void tools(MeshBuilder& b) {
    b.withColor(Pal::woodLight, [&] { b.beam({-0.06f, 0, 0}, {0.06f, 0.02f, 0}, 0.006f, 4); });
    b.withColor(Pal::iron, [&] { b.box({0.06f, 0.02f, 0}, {0.02f, 0.04f, 0.02f}, 0.003f); });
    b.withColor(blade, [&] { b.box({0, 0.03f, 0.03f}, {0.12f, 0.012f, 0.024f}, 0.002f); });
    b.withColor(Pal::woodLight, [&] { b.box({-0.07f, 0.03f, 0.03f}, {0.03f, 0.02f, 0.02f}, 0.003f); });
}

void weapons(MeshBuilder& b) {
    b.withColor(Pal::red, [&] { b.blob({0, 0.05f, 0}, {0.045f, 0.055f, 0.012f}, 1, 0, false, 0.08f, 0); });
    b.withColor(Pal::gold, [&] {
        b.blob({0, 0.05f, 0.013f}, {0.012f, 0.012f, 0.004f}, 0, 0, false, 0.08f, 0);
    });
    b.withColor(hex(0xD0D4DA), [&] { b.box({0.045f, 0.06f, 0.02f}, {0.008f, 0.11f, 0.004f}, 0.001f); });
    b.withColor(Pal::woodDark, [&] { b.box({0.045f, 0, 0.02f}, {0.03f, 0.008f, 0.008f}, 0.001f); });
}

// Axe, pickaxe and hammer: one handle, the head by good.
void handTool(MeshBuilder& b, Good g) {
    b.withColor(Pal::woodLight, [&] { b.beam({-0.07f, 0.008f, 0}, {0.06f, 0.008f, 0}, 0.007f, 4); });
    b.withColor(Pal::iron, [&] {
        if (g == Good::axe)
            b.box({0.06f, 0.012f, 0.018f}, {0.022f, 0.014f, 0.04f}, 0.003f);
        else if (g == Good::pickaxe)
            b.box({0.06f, 0.012f, 0}, {0.016f, 0.014f, 0.1f}, 0.004f);
        else
            b.box({0.06f, 0.016f, 0}, {0.026f, 0.024f, 0.042f}, 0.004f);
    });
    if (g == Good::axe)
        b.withColor(blade, [&] { b.box({0.06f, 0.012f, 0.042f}, {0.03f, 0.01f, 0.01f}, 0.002f); });
}

} // namespace

ModelDef good(Good g) {
    ModelDef def = goodFrame(540, g);
    MeshBuilder& b = *def.builder;
    switch (g) {
    case Good::coal:
    case Good::ironOre:
    case Good::goldOre:
        ore(b, g);
        break;
    case Good::iron:
        ingots(b, hex(0x8A8E94));
        break;
    case Good::gold:
        ingots(b, Pal::gold);
        break;
    case Good::tools:
        tools(b);
        break;
    case Good::weapons:
        weapons(b);
        break;
    case Good::axe:
    case Good::pickaxe:
    case Good::hammer:
        handTool(b, g);
        break;
    case Good::scythe:
        b.withColor(Pal::woodLight, [&] { b.beam({-0.09f, 0.008f, 0}, {0.08f, 0.008f, 0}, 0.006f, 4); });
        b.withColor(blade, [&] { b.box({0.07f, 0.01f, 0.045f}, {0.012f, 0.006f, 0.09f}, 0.002f); });
        break;
    case Good::saw:
        b.withColor(blade, [&] { b.box({0.02f, 0.006f, 0}, {0.12f, 0.004f, 0.04f}, 0.001f); });
        b.withColor(Pal::woodLight, [&] { b.box({-0.06f, 0.012f, 0}, {0.035f, 0.016f, 0.045f}, 0.004f); });
        break;
    case Good::shears:
        b.withColor(Pal::iron, [&] {
            b.box({0.02f, 0.006f, 0.012f}, {0.1f, 0.005f, 0.014f}, 0.002f);
            b.box({0.02f, 0.006f, -0.012f}, {0.1f, 0.005f, 0.014f}, 0.002f);
            b.box({-0.045f, 0.008f, 0}, {0.016f, 0.01f, 0.04f}, 0.004f);
        });
        break;
    case Good::cleaver:
        b.withColor(blade, [&] { b.box({0.03f, 0.006f, 0}, {0.06f, 0.006f, 0.05f}, 0.002f); });
        b.withColor(Pal::woodDark, [&] { b.beam({-0.06f, 0.008f, 0}, {0, 0.008f, 0}, 0.008f, 4); });
        break;
    default:
        break;
    }
    return def;
}

} // namespace om::MiningModels
