// The detailed body parts of a figure: the lathe surface, torsos, sleeve, forearms, heads, thigh, shin
// and foot.
#include "OstrelModels/Figures/FigureModels.hpp"

#include <stdexcept>

namespace om::FigureModels {

namespace {

using ModelMath::pi;

// A new part builder: its seed, ground occlusion off and its colour variation.
ModelDef part(std::uint64_t seed, float variation) {
    ModelDef def(seed);
    def.builder->groundAO = false;
    def.builder->variation = variation;
    return def;
}

// The limbs are slimmed across: scale (0.72, 1, 0.72) for the whole builder.
ModelDef limb(std::uint64_t seed) {
    ModelDef def = part(seed, 0.015f);
    def.builder->push(Mat4::scale({0.72f, 1, 0.72f}));
    return def;
}

void finish(MeshBuilder& b) {
    while (b.stackDepth() > 1)
        b.pop();
}

constexpr Float3 tunic = hex(0xE6DFD0);
constexpr Float3 belt = hex(0x51392A);
constexpr Float3 vestLeather = hex(0x68503A);
constexpr Float3 sleeveCloth = hex(0xE9E3D8);
constexpr Float3 hairColors[4] = {hex(0x493125), hex(0x967044), hex(0x302722), hex(0x68605A)};

void apron(MeshBuilder& b) {
    struct Row {
        float y, x, h;
    };
    constexpr Row rows[4] = {{-0.038f, 0.04f, 0.032f},
                             {0.021f, 0.031f, 0.027f},
                             {0.057f, 0.032f, 0.022f},
                             {0.083f, 0.028f, 0.021f}};
    for (int r = 0; r < 3; ++r) {
        const Row lo = rows[r], hi = rows[r + 1];
        // The zigzag of the hem: alternately out and in along the lowest row.
        const auto hem = [&](int c) { return r == 0 ? (c % 2 == 0 ? 0.002f : -0.002f) : 0.0f; };
        for (int c = 0; c < 6; ++c) {
            const float t0 = static_cast<float>(c) / 3 - 1, t1 = static_cast<float>(c + 1) / 3 - 1;
            b.polyFacing({{lo.x - 0.004f * t0 * t0 + hem(c), lo.y, lo.h * t0},
                          {hi.x - 0.004f * t0 * t0, hi.y, hi.h * t0},
                          {hi.x - 0.004f * t1 * t1, hi.y, hi.h * t1},
                          {lo.x - 0.004f * t1 * t1 + hem(c + 1), lo.y, lo.h * t1}},
                         {1, 0, 0});
        }
    }
    b.box({0.033f, 0.047f, 0}, {0.002f, 0.014f, 0.024f}, 0.001f);
    for (const float z : {-0.014f, 0.014f})
        b.beam({0.029f, 0.083f, z}, {-0.014f, 0.099f, z}, 0.002f, 4);
}

int wrapSkin(int skin) {
    if (skin < 0) throw std::invalid_argument("a skin index is 0 or more");
    return skin % 4;
}

} // namespace

void surface(MeshBuilder& b, std::span<const Ring> rings, int segments, float folds) {
    const int n = static_cast<int>(rings.size()), S = segments;
    if (n == 0 || S <= 0) return;
    const auto base = static_cast<std::uint32_t>(b.vertices.size());
    const auto angle = [&](int j) { return 2 * pi * static_cast<float>(j) / static_cast<float>(S); };
    const auto point = [&](int i, float a) {
        const Ring& r = rings[static_cast<std::size_t>(i)];
        const float w = OMath::clamp((0.03f - r.y) / 0.06f, 0, 1);
        const float k = 1 + folds * w * ModelMath::cos(10 * a);
        return Float3(r.dx + r.rx * ModelMath::cos(a) * k, r.y, r.rz * ModelMath::sin(a) * k);
    };
    const auto s = static_cast<std::uint32_t>(S);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < S; ++j) {
            const float a = angle(j);
            const Float3 v = point(std::min(i + 1, n - 1), a) - point(std::max(i - 1, 0), a);
            const Float3 h = point(i, angle(j + 1)) - point(i, angle(j - 1));
            b.vertex(point(i, a), OMath::normalize(OMath::cross(v, h)), b.color);
            if (i < n - 1) {
                const std::uint32_t A =
                    base + static_cast<std::uint32_t>(i) * s + static_cast<std::uint32_t>(j);
                const std::uint32_t B =
                    base + static_cast<std::uint32_t>(i) * s + static_cast<std::uint32_t>((j + 1) % S);
                b.indices.insert(b.indices.end(), {A, A + s, B, B, A + s, B + s});
            }
        }
}

ModelDef torso(bool withApron, bool vest) {
    ModelDef def = part(401, 0.01f);
    MeshBuilder& b = *def.builder;
    b.material = Material::figureCloth;
    b.withColor(tunic, [&] {
        constexpr Ring rings[] = {{-0.029f, 0.036f, 0.049f, 0},    {-0.022f, 0.034f, 0.047f, 0},
                                  {0.02f, 0.026f, 0.034f, 0},      {0.035f, 0.025f, 0.034f, 0},
                                  {0.06f, 0.029f, 0.04f, 0},       {0.081f, 0.027f, 0.042f, 0},
                                  {0.096f, 0.02f, 0.04f, -0.002f}, {0.105f, 0.012f, 0.014f, 0}};
        surface(b, rings, 24, 0.06f);
        b.cylinder({0, 0.101f, 0}, 0.013f, 0.007f, 12, std::nullopt, false);
    });
    b.material = Material::leather;
    b.withColor(belt, [&] {
        constexpr Ring rings[] = {{0.019f, 0.027f, 0.035f, 0}, {0.027f, 0.027f, 0.035f, 0}};
        surface(b, rings, 24, 0);
        b.box({0.006f, 0.012f, -0.04f}, {0.022f, 0.023f, 0.012f}, 0.004f);
    });
    b.material = Material::metal;
    b.withColor(hex(0xA68D54), [&] { b.box({0.028f, 0.023f, 0}, {0.003f, 0.009f, 0.011f}, 0.001f); });
    b.material = Material::figureCloth;
    if (withApron)
        b.withColor(hex(0xECE4D7), [&] { apron(b); });
    else
        b.withColor(hex(0xBEB4A0), [&] { b.beam({0.026f, 0.037f, 0}, {0.026f, 0.085f, 0}, 0.0012f, 4); });
    if (vest) {
        b.material = Material::leather;
        b.withColor(vestLeather, [&] {
            constexpr Ring rings[] = {
                {0.029f, 0.029f, 0.037f, 0}, {0.065f, 0.033f, 0.043f, 0}, {0.087f, 0.029f, 0.044f, -0.002f}};
            surface(b, rings, 16, 0);
        });
        b.material = Material::figureCloth;
        b.withColor(hex(0xF0E4C9), [&] {
            for (const float s : {-1.0f, 1.0f})
                b.beam({0.029f, 0.087f, 0.019f * s}, {0.034f, 0.054f, 0.006f * s}, 0.004f, 4);
        });
    }
    b.material = Material::figureCloth;
    b.withColor(hex(0xF5EBD5), [&] {
        for (const float s : {-1.0f, 1.0f})
            b.beam({0.012f, 0.101f, 0.012f * s}, {0.027f, 0.085f, 0.018f * s}, 0.0025f, 4);
    });
    if (!withApron)
        b.withColor(hex(0xAD9B7C), [&] {
            b.box({0.034f, -0.012f, 0.024f}, {0.003f, 0.019f, 0.016f}, 0.001f);
        });
    return def;
}

ModelDef sleeve() {
    ModelDef def = part(450, 0.06f);
    MeshBuilder& b = *def.builder;
    b.material = Material::figureCloth;
    b.withColor(sleeveCloth, [&] {
        constexpr Ring rings[] = {{-0.052f, 0.011f, 0.012f, 0},
                                  {-0.025f, 0.014f, 0.015f, 0},
                                  {0, 0.015f, 0.016f, 0},
                                  {0.008f, 0.009f, 0.011f, 0}};
        surface(b, rings, 12, 0);
        std::array<Float3, 12> cap;
        for (int k = 0; k < 12; ++k) {
            const float a = static_cast<float>(k) * pi / 6;
            cap[static_cast<std::size_t>(k)] = {0.009f * ModelMath::cos(a), 0.008f,
                                                0.011f * ModelMath::sin(a)};
        }
        b.polyFacing(cap, {0, 1, 0});
        b.blob({0, 0.002f, 0}, {0.013f, 0.008f, 0.014f}, 1, 0, false, 0.08f);
        b.cylinder({0, -0.056f, 0}, 0.013f, 0.01f, 10);
    });
    return def;
}

ModelDef forearm(int skin) {
    const Float3 color = HumanFigure::skinColors[static_cast<std::size_t>(wrapSkin(skin))];
    ModelDef def = part(451, 0.008f);
    MeshBuilder& b = *def.builder;
    b.material = Material::skin;
    b.withColor(color, [&] {
        constexpr Ring rings[] = {
            {-0.039f, 0.0065f, 0.007f, 0}, {-0.018f, 0.009f, 0.009f, 0}, {0.004f, 0.01f, 0.01f, 0}};
        surface(b, rings, 10, 0);
        b.blob({0.001f, -0.05f, 0}, {0.009f, 0.013f, 0.009f}, 1, 0, false, 0.08f);
        for (const float z : {-0.006f, -0.002f, 0.002f, 0.006f})
            b.beam({0.005f, -0.049f, z}, {0.005f, -0.06f, z}, 0.0024f, 5);
        b.beam({0.001f, -0.042f, 0.009f}, {0.01f, -0.05f, 0.008f}, 0.0035f, 6);
    });
    return def;
}

ModelDef head(int skin, bool far) {
    const int s = wrapSkin(skin);
    const Float3 color = HumanFigure::skinColors[static_cast<std::size_t>(s)];
    const Float3 hair = hairColors[s];
    ModelDef def = part(403 + static_cast<std::uint64_t>(skin), 0.01f);
    MeshBuilder& b = *def.builder;
    b.push(Mat4::scale({0.96f, 0.88f, 0.96f}));
    const int fine = far ? 0 : 1;
    b.material = Material::skin;
    b.withColor(color, [&] {
        b.cylinder({0, -0.007f, 0}, 0.009f, 0.019f, 8);
        constexpr Ring rings[] = {{0.002f, 0.008f, 0.008f, 0.008f},  {0.009f, 0.014f, 0.013f, 0.004f},
                                  {0.021f, 0.018f, 0.016f, 0},       {0.032f, 0.019f, 0.017f, -0.001f},
                                  {0.044f, 0.019f, 0.017f, -0.002f}, {0.054f, 0.013f, 0.012f, -0.004f},
                                  {0.058f, 0.001f, 0.001f, -0.004f}};
        surface(b, rings, far ? 8 : 24, 0);
        b.blob({0.019f, 0.029f, 0}, {0.006f, 0.011f, 0.0035f}, fine, 0, false, 0);
        b.blob({0.022f, 0.024f, 0}, {0.003f, 0.003f, 0.0035f}, 0, 0, false, 0);
        if (far) return;
        for (const float side : {-1.0f, 1.0f}) {
            b.blob({-0.003f, 0.025f, 0.018f * side}, {0.004f, 0.007f, 0.003f}, 1, 0, false, 0);
            b.withColor(color * 0.72f, [&] {
                b.blob({-0.001f, 0.025f, 0.02f * side}, {0.002f, 0.004f, 0.001f}, 0, 0, false, 0.08f);
                b.blob({0.0175f, 0.033f, 0.009f * side}, {0.003f, 0.003f, 0.005f}, 1, 0, false, 0);
            });
            b.withColor(hex(0xC9BBA9), [&] {
                b.blob({0.0195f, 0.033f, 0.009f * side}, {0.0015f, 0.0012f, 0.0025f}, 1, 0, false, 0);
            });
            b.withColor(hex(0x3E382C), [&] {
                b.blob({0.021f, 0.033f, 0.009f * side}, {0.0008f, 0.0014f, 0.0014f}, 1, 0, false, 0);
            });
            b.withColor(color * 0.87f, [&] {
                b.beam({0.02f, 0.035f, 0.005f * side}, {0.017f, 0.035f, 0.013f * side}, 0.001f, 4);
            });
            b.withColor(hair, [&] {
                b.beam({0.019f, 0.038f, 0.005f * side}, {0.015f, 0.038f, 0.014f * side}, 0.0012f, 4);
            });
        }
        b.withColor({0.79f * color.x, 0.62f * color.y, 0.62f * color.z}, [&] {
            b.beam({0.021f, 0.013f, -0.006f}, {0.021f, 0.013f, 0.006f}, 0.0011f, 6);
        });
    });
    b.material = Material::leather;
    b.withColor(hair, [&] {
        b.blob({-0.006f, 0.047f, 0}, {0.02f, 0.013f, 0.019f}, far ? 0 : 2, 0.025f, false, 0.01f);
        b.blob({-0.016f, 0.031f, 0}, {0.01f, 0.021f, 0.018f}, fine, 0.02f, false, 0.01f);
        switch (s) {
        case 1:
            b.beam({-0.018f, 0.028f, 0}, {-0.025f, -0.01f, 0.008f}, 0.005f, 6, 0.003f);
            break;
        case 2:
            b.blob({-0.024f, 0.043f, 0}, {0.009f, 0.01f, 0.009f}, fine, 0.03f, false, 0.08f);
            break;
        case 3:
            b.blob({0.009f, 0.005f, 0}, {0.013f, 0.01f, 0.013f}, fine, 0.025f, false, 0.08f);
            break;
        default:
            break;
        }
    });
    finish(b);
    return def;
}

ModelDef leg() {
    ModelDef def = limb(400);
    MeshBuilder& b = *def.builder;
    b.material = Material::figureCloth;
    b.withColor(trouser, [&] {
        b.cylinder({0, -0.09f, 0}, 0.019f, 0.092f, 8, 0.023f);
        b.blob({0, -0.004f, 0}, {0.024f, 0.014f, 0.024f}, 1, 0, false, 0.08f);
    });
    b.withColor(trouser * 0.78f, [&] {
        b.blob({0.012f, -0.086f, 0}, {0.01f, 0.012f, 0.014f}, 1, 0.05f, false, 0.08f);
        for (const float y : {-0.05f, -0.044f})
            b.box({-0.017f, y, 0}, {0.004f, 0.002f, 0.024f}, 0.001f);
        b.box({0, -0.024f, 0.02f}, {0.022f, 0.003f, 0.003f}, 0.001f);
    });
    finish(b);
    return def;
}

ModelDef shin() {
    ModelDef def = limb(411);
    MeshBuilder& b = *def.builder;
    b.material = Material::leather;
    b.withColor(trouser, [&] {
        b.blob({0, 0, 0}, {0.021f, 0.014f, 0.021f}, 1, 0, false, 0.08f);
        b.cylinder({0, -0.08f, 0}, 0.016f, 0.08f, 10, 0.02f);
    });
    b.withColor(wrap, [&] {
        constexpr float heights[3] = {-0.012f, -0.02f, -0.028f};
        for (int k = 0; k < 3; ++k)
            b.with(Mat4::translation({0, heights[k], 0}) * ModelMath::rotationX(0.18f), [&] {
                b.cylinder({0, 0, 0}, 0.0192f - 0.0006f * static_cast<float>(k), 0.0075f, 8);
            });
    });
    b.withColor(boot, [&] { b.cylinder({0, -0.08f, 0}, 0.02f, 0.018f, 8, 0.0195f); });
    b.withColor(boot * 1.25f, [&] { b.cylinder({0, -0.066f, 0}, 0.023f, 0.009f, 8, 0.022f); });
    finish(b);
    return def;
}

ModelDef foot() {
    ModelDef def = limb(412);
    MeshBuilder& b = *def.builder;
    constexpr float h = ankleHeight;
    b.material = Material::leather;
    b.withColor(boot, [&] {
        b.blob({0, -0.001f, 0}, {0.019f, 0.008f, 0.019f}, 1, 0, false, 0.08f);
        b.blob({0.016f, 0.008f - h, 0}, {0.028f, 0.01f, 0.02f}, 1, 0.02f, true, 0.08f);
        b.blob({0.04f, 0.008f - h, 0}, {0.008f, 0.007f, 0.012f}, 0, 0, false, 0.08f);
    });
    b.withColor(boot * 1.35f, [&] { b.box({0.012f, 0.012f - h, 0}, {0.006f, 0.004f, 0.04f}, 0.001f); });
    b.withColor(Pal::gold * 0.8f, [&] {
        b.box({0.012f, 0.013f - h, 0.02f}, {0.007f, 0.006f, 0.003f}, 0.001f);
    });
    b.withColor(hex(0x2C1E16), [&] {
        const float hx = heelX / 0.72f, tx = toeX / 0.72f;
        b.box({(hx + tx) / 2, 0.003f - h, 0}, {tx - hx, 0.006f, 0.04f}, 0.002f);
        b.box({hx + 0.009f, 0.006f - h, 0}, {0.018f, 0.008f, 0.032f}, 0.002f);
    });
    finish(b);
    return def;
}

} // namespace om::FigureModels
