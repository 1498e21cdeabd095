// The goods of the craft chains: clay, bricks, honey, mead, fruit, cider and pottery.
#include "OstrelModels/Crafts/CraftModels.hpp"
#include "OstrelModels/Goods/GoodFrame.hpp"

#include <array>

namespace om::CraftModels {

namespace {

// A small cask of radius r and height h with two iron hoops and a surface of the drink on top.
void cask(MeshBuilder& b, Float3 wood, float r, float h, float hoopR, float upperHoop, Float3 drink,
          float drinkR) {
    b.withColor(wood, [&] { b.cylinder({0, 0, 0}, r, h, 10, r); });
    b.withColor(Pal::iron, [&] {
        b.cylinder({0, 0.01f, 0}, hoopR, 0.006f, 10, std::nullopt, false);
        b.cylinder({0, upperHoop, 0}, hoopR, 0.006f, 10, std::nullopt, false);
    });
    b.withColor(drink, [&] { b.cylinder({0, h, 0}, drinkR, 0.004f, 10); });
}

void bricks(MeshBuilder& b) {
    for (const float y : {0.012f, 0.038f})
        for (const float x : {-0.025f, 0.025f}) {
            const float t = b.rand(0.9f, 1.1f);
            b.withColor(brickCol * t, [&] { b.box({x, y, 0}, {0.045f, 0.024f, 0.09f}, 0.004f); });
        }
}

void honey(MeshBuilder& b) {
    b.withColor(hex(0xD8C8A8), [&] { b.cylinder({0, 0, 0}, 0.028f, 0.05f, 10, 0.024f); });
    b.withColor(honeyCol, [&] { b.cylinder({0, 0.002f, 0}, 0.03f, 0.03f, 10); });
    b.withColor(Pal::cloth, [&] { b.cylinder({0, 0.05f, 0}, 0.03f, 0.01f, 10); });
    b.withColor(Pal::red, [&] { b.cylinder({0, 0.046f, 0}, 0.031f, 0.005f, 10, std::nullopt, false); });
}

void fruit(MeshBuilder& b) {
    b.withColor(Pal::woodLight, [&] { b.cylinder({0, 0, 0}, 0.04f, 0.035f, 10, 0.048f); });
    const std::array<Float3, 4> fruits = {
        {{-0.018f, 0.04f, 0}, {0.02f, 0.04f, 0.01f}, {0, 0.042f, -0.02f}, {0.002f, 0.058f, 0.004f}}};
    for (std::size_t i = 0; i < fruits.size(); ++i) {
        const float t = b.rand(0.92f, 1.06f);
        b.withColor((i == 2 ? pearCol : appleCol) * t, [&] {
            b.blob(fruits[i], {0.017f, 0.017f, 0.017f}, 0, 0.05f, false, 0.08f, 0);
        });
    }
}

} // namespace

ModelDef good(Good g) {
    if (g == Good::pottery) {
        ModelDef def(744);
        pot(*def.builder, {0, 0, 0}, 1.5f, true);
        return def;
    }
    ModelDef def = goodFrame(720, g);
    MeshBuilder& b = *def.builder;
    switch (g) {
    case Good::clay:
        b.withColor(clayCol, [&] {
            b.blob({0, 0.025f, 0}, {0.055f, 0.035f, 0.045f}, 1, 0.15f, true, 0.08f, 0);
        });
        break;
    case Good::bricks:
        bricks(b);
        break;
    case Good::honey:
        honey(b);
        break;
    case Good::mead:
        cask(b, Pal::wood, 0.035f, 0.06f, 0.037f, 0.045f, honeyCol, 0.03f);
        break;
    case Good::cider:
        cask(b, Pal::wood * 1.08f, 0.032f, 0.055f, 0.034f, 0.04f, appleCol, 0.026f);
        break;
    case Good::fruit:
        fruit(b);
        break;
    default:
        break;
    }
    return def;
}

} // namespace om::CraftModels
