// The low-detail figure parts and the detail test, the hats, the hand tools and the cuirass.
#include "OstrelModels/Figures/FigureModels.hpp"

#include <cmath>
#include <stdexcept>

namespace om {

namespace FigureModels {

namespace {

using ModelMath::pi;

constexpr Float3 hatCloth = hex(0xF2EEE6);
constexpr Float3 steel = hex(0xC8C4BC);

ModelDef gearBuilder(std::uint64_t seed) {
    ModelDef def(seed);
    def.builder->groundAO = false;
    return def;
}

void farTorso(MeshBuilder& b, std::string_view part) {
    b.material = Material::figureCloth;
    b.withColor(hex(0xE6DFD0), [&] {
        constexpr Ring rings[] = {{-0.029f, 0.036f, 0.049f, 0},    {0.023f, 0.026f, 0.034f, 0},
                                  {0.06f, 0.029f, 0.04f, 0},       {0.081f, 0.027f, 0.042f, 0},
                                  {0.096f, 0.02f, 0.04f, -0.002f}, {0.105f, 0.012f, 0.014f, 0}};
        surface(b, rings, 10, 0);
    });
    b.material = Material::leather;
    b.withColor(hex(0x51392A), [&] {
        constexpr Ring rings[] = {{0.019f, 0.027f, 0.035f, 0}, {0.027f, 0.027f, 0.035f, 0}};
        surface(b, rings, 10, 0);
    });
    if (part == "torsoVest")
        b.withColor(hex(0x68503A), [&] {
            constexpr Ring rings[] = {
                {0.029f, 0.029f, 0.037f, 0}, {0.065f, 0.033f, 0.043f, 0}, {0.087f, 0.029f, 0.044f, -0.002f}};
            surface(b, rings, 8, 0);
        });
    if (part == "torsoApron") {
        b.material = Material::figureCloth;
        b.withColor(hex(0xECE4D7), [&] { b.box({0.033f, 0.025f, 0}, {0.004f, 0.13f, 0.057f}, 0); });
    }
}

void sickleBlade(MeshBuilder& b) {
    const auto p = [](int k) {
        const float a = 0.4f * static_cast<float>(k);
        return Float3(0.045f * ModelMath::sin(a), 0.05f + 0.045f * (1 - ModelMath::cos(a)), 0);
    };
    for (int k = 1; k <= 6; ++k)
        b.beam(p(k - 1), p(k), 0.004f, 3);
}

} // namespace

ModelDef distant(std::string_view part, int variant) {
    ModelDef def = gearBuilder(440);
    MeshBuilder& b = *def.builder;
    b.variation = 0.01f;
    b.material = Material::figureCloth;
    if (part == "leg") {
        b.withColor(trouser, [&] { b.cylinder({0, -0.09f, 0}, 0.0137f, 0.093f, 6, 0.017f); });
    } else if (part == "shin") {
        b.material = Material::leather;
        b.withColor(wrap, [&] { b.cylinder({0, -0.08f, 0}, 0.012f, 0.08f, 6, 0.014f); });
    } else if (part == "foot") {
        b.material = Material::leather;
        b.withColor(boot, [&] { b.box({0.0085f, -0.005f, 0}, {0.049f, 0.01f, 0.027f}, 0); });
    } else if (part == "arm") {
        if (variant < 0) throw std::invalid_argument("a skin index is 0 or more");
        b.withColor(hex(0xE9E3D8), [&] { b.beam({0, 0, 0}, {0, -0.085f, 0}, 0.013f, 6, 0.01f); });
        b.material = Material::skin;
        b.withColor(HumanFigure::skinColors[static_cast<std::size_t>(variant % 4)], [&] {
            b.blob({0, -0.111f, 0}, {0.01f, 0.017f, 0.009f}, 0, 0, false, 0.08f);
        });
    } else {
        farTorso(b, part);
    }
    return def;
}

ModelDef hat(std::string_view kind) {
    ModelDef def = gearBuilder(410 + kind.size());
    MeshBuilder& b = *def.builder;
    b.variation = 0.015f;
    b.material = Material::figureCloth;
    b.color = hatCloth;
    if (kind == "cap") {
        b.blob({-0.004f, 0.004f, 0}, {0.056f, 0.032f, 0.056f}, 1, 0.05f, true);
        b.withColor(hatCloth * 0.7f, [&] { b.cylinder({0, -0.006f, 0}, 0.054f, 0.012f, 12); });
        b.withColor(hatCloth * 0.88f, [&] {
            b.with(Mat4::translation({0.05f, -0.004f, 0}) * ModelMath::rotationZ(-0.12f), [&] {
                b.box({0, 0, 0}, {0.05f, 0.008f, 0.07f}, 0.004f);
            });
        });
        b.withColor(hatCloth * 0.75f, [&] { b.blob({-0.004f, 0.036f, 0}, {0.009f, 0.006f, 0.009f}, 0, 0); });
    } else if (kind == "hood") {
        b.blob({-0.019f, 0.012f, 0}, {0.052f, 0.031f, 0.051f}, 2, 0.02f);
        b.blob({-0.043f, -0.033f, 0}, {0.025f, 0.055f, 0.05f}, 1, 0.02f);
        b.polyFacing({{0.02f, 0.005f, -0.048f},
                      {-0.046f, 0.013f, -0.034f},
                      {-0.05f, -0.075f, -0.038f},
                      {0.005f, -0.076f, -0.044f}},
                     {0, 0, -1});
        b.polyFacing({{0.02f, 0.005f, 0.048f},
                      {-0.046f, 0.013f, 0.034f},
                      {-0.05f, -0.075f, 0.038f},
                      {0.005f, -0.076f, 0.044f}},
                     {0, 0, 1});
        b.cylinder({-0.008f, -0.12f, 0}, 0.066f, 0.035f, 12, 0.039f, false);
        b.beam({-0.058f, 0.014f, 0}, {-0.095f, -0.045f, 0}, 0.014f, 6, 0.004f);
        b.withColor(hatCloth * 0.78f, [&] {
            for (const float s : {-1.0f, 1.0f})
                b.beam({0.02f, 0.01f, 0.038f * s}, {0.005f, -0.076f, 0.044f * s}, 0.006f, 5);
        });
    } else if (kind == "straw") {
        b.cylinder({0, -0.006f, 0}, 0.1f, 0.008f, 16, std::nullopt, true, 0.04f);
        b.cylinder({0, -0.002f, 0}, 0.106f, 0.008f, 16, 0.112f, true, 0.06f);
        b.cylinder({0, 0, 0}, 0.046f, 0.042f, 12, 0.038f);
        b.blob({0, 0.042f, 0}, {0.038f, 0.012f, 0.036f}, 1, 0.05f);
        b.withColor(hatCloth * 0.82f, [&] {
            for (int k = 0; k < 10; ++k) {
                const float t = 0.628f * static_cast<float>(k) + b.rand(-0.1f, 0.1f);
                const float c = ModelMath::cos(t), s = ModelMath::sin(t);
                b.beam({0.1f * c, -0.003f, 0.1f * s}, {0.12f * c, -0.012f, 0.12f * s}, 0.003f, 3);
            }
        });
        b.material = Material::standard;
        b.withColor(Pal::red, [&] { b.cylinder({0, 0.004f, 0}, 0.048f, 0.012f, 12, std::nullopt, false); });
    } else {
        b.material = Material::metal;
        b.blob({0, -0.004f, 0}, {0.056f, 0.04f, 0.056f}, 2, 0.01f, true);
        b.withColor(hatCloth * 0.82f, [&] {
            b.cylinder({0, -0.012f, 0}, 0.066f, 0.01f, 14, 0.062f);
            b.cylinder({0, 0.006f, 0}, 0.056f, 0.008f, 14, std::nullopt, false);
            b.box({0, 0.03f, 0}, {0.1f, 0.008f, 0.008f}, 0.003f);
            b.box({0.06f, -0.03f, 0}, {0.008f, 0.044f, 0.012f}, 0.003f);
        });
        b.material = Material::standard;
        b.withColor(hex(0xD8D2C4), [&] {
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * pi / 4;
                b.blob({0.057f * ModelMath::cos(a), 0.01f, 0.057f * ModelMath::sin(a)},
                       {0.0045f, 0.0045f, 0.0045f}, 0, 0);
            }
        });
        b.withColor(Pal::red, [&] { b.blob({-0.02f, 0.05f, 0}, {0.012f, 0.032f, 0.007f}, 0, 0); });
    }
    return def;
}

ModelDef tool(std::string_view kind) {
    ModelDef def = gearBuilder(420 + kind.size());
    MeshBuilder& b = *def.builder;
    const Float3 handle = Pal::woodLight * 0.9f;
    const auto shaft = [&](float top, float radius) {
        b.withColor(handle, [&] { b.beam({0, 0, 0}, {0, top, 0}, radius, 4); });
    };
    if (kind == "axe") {
        shaft(0.16f, 0.006f);
        b.withColor(steel, [&] { b.box({0.025f, 0.15f, 0}, {0.045f, 0.035f, 0.008f}, 0.003f); });
    } else if (kind == "hammer") {
        shaft(0.12f, 0.006f);
        b.withColor(Pal::iron, [&] { b.box({0, 0.125f, 0}, {0.06f, 0.024f, 0.024f}, 0.004f); });
    } else if (kind == "pick") {
        shaft(0.15f, 0.006f);
        b.withColor(steel, [&] { b.beam({-0.055f, 0.13f, 0}, {0.055f, 0.13f, 0}, 0.007f, 4); });
    } else if (kind == "saw") {
        b.withColor(steel, [&] { b.box({0.1f, 0, 0}, {0.18f, 0.035f, 0.004f}, 0.001f); });
        b.withColor(Pal::wood, [&] { b.box({0, 0, 0}, {0.03f, 0.04f, 0.012f}, 0.004f); });
    } else if (kind == "spade") {
        shaft(0.15f, 0.006f);
        b.withColor(steel, [&] { b.box({0, 0.17f, 0}, {0.04f, 0.05f, 0.006f}, 0.003f); });
    } else if (kind == "sickle") {
        shaft(0.05f, 0.007f);
        b.withColor(steel, [&] { sickleBlade(b); });
    } else if (kind == "rod") {
        b.withColor(hex(0x3A2A20), [&] { b.beam({-0.04f, -0.012f, 0}, {0.07f, 0.022f, 0}, 0.012f, 6); });
        b.withColor(hex(0x8A5A30), [&] { b.beam({0.06f, 0.019f, 0}, rodTip, 0.009f, 6, 0.004f); });
    } else if (kind == "paddle") {
        b.withColor(Pal::woodLight, [&] {
            b.beam({0, 0, 0}, {0, 0.12f, 0}, 0.005f, 4);
            b.box({0, 0.15f, 0}, {0.05f, 0.05f, 0.006f}, 0.004f);
        });
    }
    return def;
}

ModelDef armor(bool far) {
    ModelDef def = gearBuilder(449);
    MeshBuilder& b = *def.builder;
    b.variation = 0.012f;
    b.material = Material::metal;
    b.color = hex(0x929AA0);
    constexpr Ring rings[] = {{0.024f, 0.027f, 0.036f, 0.002f},
                              {0.044f, 0.031f, 0.041f, 0.002f},
                              {0.071f, 0.032f, 0.043f, 0.002f},
                              {0.086f, 0.028f, 0.04f, 0},
                              {0.099f, 0.016f, 0.025f, 0}};
    surface(b, rings, far ? 10 : 24, 0);
    b.with(Mat4::scale({0.7f, 1, 1}), [&] {
        b.cylinder({0, 0.013f, 0}, 0.048f, 0.021f, far ? 8 : 12, 0.042f, false);
    });
    if (!far) {
        b.material = Material::leather;
        b.withColor(hex(0x51372A), [&] {
            for (const float s : {-1.0f, 1.0f})
                b.beam({0.027f, 0.078f, 0.026f * s}, {-0.02f, 0.088f, 0.026f * s}, 0.003f, 4);
        });
    }
    return def;
}

} // namespace FigureModels

bool HumanFigure::detailed(float depth, float viewportHeight, float fovY) {
    const float pixels = viewportHeight * height / (2 * std::fmax(depth, 0.01f) * ModelMath::tan(fovY / 2));
    return pixels >= 48;
}

} // namespace om
