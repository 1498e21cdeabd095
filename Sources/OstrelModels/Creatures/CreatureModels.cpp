// The deer, the bird and the butterfly.
#include "OstrelModels/Creatures/CreatureModels.hpp"

namespace om::CreatureModels {

namespace {

constexpr Float3 coat = hex(0x8A5A34);
constexpr Float3 light = hex(0xD9C3A0);
constexpr Float3 dark = hex(0x3B2A1E);

void leg(MeshBuilder& b) {
    b.withColor(coat, [&] {
        b.beam({0, 0, 0}, {-0.008f, -0.07f, 0}, 0.012f, 5, 0.009f);
        b.beam({-0.008f, -0.07f, 0}, {0, -0.138f, 0}, 0.009f, 5, 0.006f);
    });
    b.withColor(dark, [&] { b.box({0.004f, -0.143f, 0}, {0.022f, 0.014f, 0.016f}, 0.003f); });
}

ModelDef flat(std::uint64_t seed) {
    ModelDef def(seed);
    def.builder->groundAO = false;
    return def;
}

// The same outline drawn facing up and facing down.
void bothSides(MeshBuilder& b, std::initializer_list<Float3> outline) {
    b.polyFacing(outline, {0, 1, 0});
    b.polyFacing(outline, {0, -1, 0});
}

} // namespace

ModelDef deer(bool legs) {
    ModelDef def(908);
    MeshBuilder& b = *def.builder;
    b.withColor(coat, [&] {
        b.blob({0, 0.17f, 0}, {0.12f, 0.055f, 0.05f}, 1, 0.05f);
        b.beam({0.09f, 0.19f, 0}, {0.14f, 0.27f, 0}, 0.022f, 5, 0.018f);
        b.blob({0.16f, 0.285f, 0}, {0.045f, 0.03f, 0.028f}, 1, 0.03f);
        for (const float z : {-0.022f, 0.022f})
            b.cone({0.14f, 0.305f, z}, 0.012f, 0.035f, 4, 0, 0);
        if (legs)
            for (const LegSocket& s : deerLegs)
                b.with(Mat4::translation({s.x, deerHip, s.z}), [&] { leg(b); });
    });
    b.withColor(light, [&] {
        b.blob({-0.115f, 0.18f, 0}, {0.02f, 0.03f, 0.035f}, 0, 0);
        b.blob({0.01f, 0.135f, 0}, {0.08f, 0.02f, 0.035f}, 0, 0.04f);
    });
    b.withColor(dark, [&] { b.blob({0.2f, 0.28f, 0}, {0.012f, 0.012f, 0.012f}, 0, 0); });
    for (const float side : {-1.0f, 1.0f}) {
        b.withColor(dark, [&] { b.blob({0.177f, 0.294f, 0.026f * side}, {0.006f, 0.006f, 0.004f}, 0, 0); });
        b.withColor(light, [&] {
            b.beam({0.14f, 0.311f, 0.0221f * side}, {0.14f, 0.332f, 0.0221f * side}, 0.004f, 3);
        });
    }
    return def;
}

ModelDef deerLeg() {
    ModelDef def = flat(909);
    leg(*def.builder);
    return def;
}

ModelDef birdBody() {
    ModelDef def = flat(600);
    MeshBuilder& b = *def.builder;
    b.withColor(hex(0x3E3A40), [&] {
        b.blob({0, 0, 0}, {0.06f, 0.025f, 0.025f}, 1, 0.02f);
        b.blob({0.055f, 0.01f, 0}, {0.022f, 0.02f, 0.02f}, 0, 0);
    });
    b.withColor(hex(0xE3B64D), [&] { b.cone({0.075f, 0.01f, 0}, 0.006f, 0.02f, 4, 0, 0); });
    return def;
}

ModelDef birdWing() {
    ModelDef def = flat(601);
    MeshBuilder& b = *def.builder;
    b.withColor(hex(0x4A4550), [&] {
        bothSides(b, {{0.02f, 0, 0}, {-0.03f, 0, 0}, {-0.05f, 0, 0.12f}, {0, 0, 0.1f}});
    });
    return def;
}

ModelDef butterflyWing() {
    ModelDef def = flat(602);
    MeshBuilder& b = *def.builder;
    b.material = Material::cloth;
    b.withColor(hex(0xF4F0E8), [&] {
        bothSides(
            b,
            {{0, 0, 0}, {0.02f, 0, 0.012f}, {0.018f, 0, 0.03f}, {-0.004f, 0, 0.034f}, {-0.016f, 0, 0.018f}});
    });
    b.material = Material::standard;
    return def;
}

} // namespace om::CreatureModels
