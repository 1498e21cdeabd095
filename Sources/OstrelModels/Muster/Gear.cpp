// Helmets, weapons, shields and rank gear, and the bow shape.
#include "OstrelModels/Muster/MusterModels.hpp"

namespace om::MusterModels {

namespace {

constexpr Float3 shell = hex(0xF2EEE6);
constexpr Float3 knob = hex(0xD8D2C4);
constexpr Float3 slit = hex(0x1C1A1A);

ModelDef gearBuilder(std::uint64_t base, std::string_view name, Material material) {
    ModelDef def(nameSeed(base, name));
    def.builder->groundAO = false;
    def.builder->variation = 0.015f;
    def.builder->material = material;
    return def;
}

// The quarter turn about z that stands a board lying in x–z up in the y–z plane, face toward −x.
Mat4 upright() { return ModelMath::rotationZ(ModelMath::pi / 2); }

} // namespace

std::uint64_t nameSeed(std::uint64_t base, std::string_view name) {
    std::uint64_t n = 0;
    for (const char c : name)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80; // UTF-8 lead bytes
    return base + n;
}

void bowShape(MeshBuilder& b, Float3 p, float h) {
    const auto at = [&](int k) {
        const float t = static_cast<float>(k);
        return p + Float3(-0.16f * h * ModelMath::sin(ModelMath::pi * t / 6), h * t / 6, 0);
    };
    for (int k = 1; k <= 6; ++k)
        b.beam(at(k - 1), at(k), 0.006f, 3, 0.006f);
    b.withColor(Pal::cloth, [&] { b.beam(p, p + Float3(0, h, 0), 0.0015f, 3); });
}

ModelDef helmet(std::string_view name) {
    ModelDef def = gearBuilder(1060, name, Material::metal);
    MeshBuilder& b = *def.builder;
    if (name == "greathelm") b.push(Mat4::scale({1, 1.190476f, 1})); // stays on: the whole helm is taller
    if (name == "kettle") {
        b.withColor(shell, [&] { b.blob({0, 0.004f, 0}, {0.054f, 0.042f, 0.054f}, 2, 0.01f, true, 0.08f); });
        b.withColor(shell * 0.86f, [&] {
            b.cylinder({0, -0.012f, 0}, 0.094f, 0.008f, 16, 0.084f, true, 0);
            b.cylinder({0, 0, 0}, 0.056f, 0.008f, 14, 0.056f, false, 0);
        });
        b.material = Material::standard;
        b.withColor(knob, [&] { b.blob({0, 0.046f, 0}, {0.008f, 0.008f, 0.008f}, 0, 0, false, 0.08f); });
    } else if (name == "sallet") {
        b.withColor(shell, [&] {
            b.blob({-0.004f, 0, 0}, {0.058f, 0.044f, 0.058f}, 2, 0.01f, true, 0.08f);
            b.beam({-0.03f, -0.006f, 0}, {-0.1f, -0.03f, 0}, 0.03f, 8, 0.012f);
        });
        b.withColor(shell * 0.8f, [&] { b.box({0.05f, -0.008f, 0}, {0.016f, 0.01f, 0.09f}, 0.003f); });
    } else {
        b.withColor(shell, [&] { b.cylinder({0, -0.03f, 0}, 0.062f, 0.09f, 14, 0.058f, true, 0); });
        b.withColor(shell * 0.84f, [&] {
            b.cylinder({0, 0.058f, 0}, 0.06f, 0.008f, 14, 0.06f, true, 0);
            b.box({0.06f, 0, 0}, {0.008f, 0.07f, 0.012f}, 0.002f);
        });
        b.material = Material::standard;
        b.withColor(slit, [&] { b.box({0.061f, 0.022f, 0}, {0.006f, 0.008f, 0.08f}, 0.001f); });
        b.material = Material::metal;
        b.withColor(Pal::gold, [&] { b.cylinder({0, -0.032f, 0}, 0.064f, 0.008f, 14, 0.064f, false, 0); });
    }
    return def;
}

ModelDef gear(std::string_view name) {
    ModelDef def = gearBuilder(1040, name, Material::standard);
    MeshBuilder& b = *def.builder;
    if (name == "bow") {
        b.withColor(Pal::woodDark, [&] {
            b.material = Material::leather;
            b.with(Mat4::translation({0, -0.13f, 0}), [&] { bowShape(b, {0, 0, 0}, 0.26f); });
        });
    } else if (name == "sword") {
        b.material = Material::leather;
        b.withColor(Pal::woodDark, [&] { b.box({0, 0.015f, 0}, {0.012f, 0.04f, 0.012f}, 0.002f); });
        b.material = Material::metal;
        b.withColor(Pal::gold, [&] { b.box({0, 0.038f, 0}, {0.05f, 0.008f, 0.01f}, 0.002f); });
        b.withColor(steel, [&] {
            const Float3 t{0, 0.19f, 0};
            for (const float z : {-0.0025f, 0.0025f}) {
                const Float3 facing{0, 0, z};
                b.polyFacing({{-0.007f, 0.041f, 0}, {0, 0.041f, z}, t}, facing);
                b.polyFacing({{0, 0.041f, z}, {0.007f, 0.041f, 0}, t}, facing);
            }
        });
    } else if (name == "spear") {
        b.material = Material::leather;
        b.withColor(Pal::woodLight, [&] { b.beam({0, -0.14f, 0}, {0, 0.3f, 0}, 0.0055f, 5); });
        b.withColor(hideDark, [&] { b.cylinder({0, 0.29f, 0}, 0.008f, 0.014f, 6, 0.008f, true, 0); });
        b.material = Material::metal;
        b.withColor(steel, [&] { b.cone({0, 0.3f, 0}, 0.013f, 0.065f, 6, 0, 0); });
    } else if (name == "crossbow") {
        b.material = Material::leather;
        b.withColor(Pal::woodDark, [&] { b.box({0, 0.07f, 0}, {0.016f, 0.17f, 0.02f}, 0.003f); });
        b.material = Material::metal;
        b.withColor(steel, [&] {
            b.beam({0, 0.14f, -0.002f}, {0.016f, 0.13f, -0.075f}, 0.004f, 4);
            b.beam({0, 0.14f, 0.002f}, {0.016f, 0.13f, 0.075f}, 0.004f, 4);
            b.box({0, 0.16f, 0}, {0.012f, 0.014f, 0.012f}, 0.002f);
        });
        b.material = Material::standard;
        b.withColor(Pal::cloth, [&] {
            b.beam({0.016f, 0.13f, -0.075f}, {0.004f, 0.05f, 0}, 0.0014f, 3);
            b.beam({0.004f, 0.05f, 0}, {0.016f, 0.13f, 0.075f}, 0.0014f, 3);
        });
    } else if (name == "kite") {
        b.with(upright(), [&] {
            b.material = Material::standard;
            b.withColor(Pal::blue * 0.9f, [&] {
                b.blob({-0.02f, -0.004f, 0}, {0.1f, 0.008f, 0.06f}, 1, 0, false, 0.08f);
            });
            b.material = Material::metal;
            b.withColor(Pal::gold, [&] {
                b.box({-0.02f, 0.006f, 0}, {0.17f, 0.004f, 0.012f}, 0.001f);
                b.box({0.015f, 0.006f, 0}, {0.012f, 0.004f, 0.09f}, 0.001f);
            });
        });
    } else {
        b.with(upright(), [&] {
            b.material = Material::standard;
            b.withColor(Pal::red, [&] { b.cylinder({0, -0.008f, 0}, 0.06f, 0.012f, 12, 0.06f, true, 0); });
            b.material = Material::metal;
            b.withColor(steel, [&] { b.cylinder({0, 0.002f, 0}, 0.018f, 0.008f, 8, 0.018f, true, 0); });
            b.withColor(Pal::gold, [&] {
                b.cylinder({0, -0.009f, 0}, 0.062f, 0.014f, 12, 0.062f, false, 0);
            });
        });
    }
    return def;
}

ModelDef rankGear(std::string_view name) {
    ModelDef def = gearBuilder(1080, name, Material::standard);
    MeshBuilder& b = *def.builder;
    if (name == "quiver") {
        b.material = Material::leather;
        b.withColor(hide, [&] { b.cylinder({0, -0.05f, 0}, 0.016f, 0.09f, 8, 0.016f, true, 0); });
        b.withColor(hideDark, [&] { b.cylinder({0, 0.03f, 0}, 0.018f, 0.01f, 8, 0.018f, false, 0); });
        b.material = Material::standard;
        b.withColor(Pal::cloth, [&] {
            for (const Float3 p :
                 {Float3(-0.008f, 0.052f, 0), Float3(0, 0.052f, 0.006f), Float3(0.008f, 0.052f, 0)})
                b.box(p, {0.004f, 0.02f, 0.01f}, 0.001f);
        });
    } else if (name == "pauldron1" || name == "pauldron2") {
        const Float3 c = name == "pauldron2" ? Pal::gold : steel;
        b.material = Material::metal;
        b.withColor(c, [&] { b.blob({0, 0, 0}, {0.034f, 0.02f, 0.032f}, 1, 0.02f, true, 0.08f); });
        b.withColor(c * 0.8f, [&] { b.cylinder({0, -0.006f, 0}, 0.034f, 0.006f, 10, 0.034f, false, 0); });
    } else if (name == "plume1" || name == "plume2") {
        const Float3 c = name == "plume2" ? Pal::gold : Pal::red;
        b.withColor(c, [&] { b.beam({0, 0, 0}, {-0.05f, 0.05f, 0}, 0.014f, 6, 0.004f); });
        b.withColor(c * 0.85f, [&] {
            b.blob({-0.012f, 0.016f, 0}, {0.016f, 0.018f, 0.009f}, 0, 0.1f, false, 0.08f);
        });
    } else {
        b.push(Mat4::scale({0.62f, 0.82f, 0.72f})); // stays on: the cape is drawn to the figure's size
        b.material = Material::figureCloth;
        b.withColor(shell, [&] { b.box({-0.05f, -0.02f, 0}, {0.012f, 0.15f, 0.12f}, 0.004f); });
        b.material = Material::metal;
        b.withColor(Pal::gold, [&] {
            b.blob({-0.044f, 0.05f, -0.05f}, {0.008f, 0.008f, 0.008f}, 0, 0, false, 0.08f);
            b.blob({-0.044f, 0.05f, 0.05f}, {0.008f, 0.008f, 0.008f}, 0, 0, false, 0.08f);
        });
    }
    return def;
}

} // namespace om::MusterModels
