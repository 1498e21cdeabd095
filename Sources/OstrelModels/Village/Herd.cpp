// Sheep and cows, as bodies for pens and pastures and as animals of their own.
#include "OstrelModels/Village/VillageModels.hpp"

namespace om::VillageModels {

void sheepBody(MeshBuilder& b, float s) {
    b.withColor(woolCol, [&] {
        b.blob(Float3(0, 0.085f, 0) * s, Float3(0.1f, 0.065f, 0.07f) * s, 2, 0.14f, false, 0.04f, 0);
    });
    b.withColor(hex(0x3A3432), [&] {
        b.blob(Float3(0.1f, 0.1f, 0) * s, Float3(0.04f, 0.035f, 0.032f) * s, 1, 0.03f, false, 0.08f, 0);
        for (const float z : {-0.03f, 0.03f})
            b.blob(Float3(0.09f, 0.115f, z) * s, Float3(0.012f, 0.008f, 0.02f) * s, 0, 0, false, 0.08f, 0);
        for (const auto& [x, z] :
             {std::pair{0.05f, 0.035f}, {0.05f, -0.035f}, {-0.05f, 0.035f}, {-0.05f, -0.035f}})
            b.cylinder(Float3(x, 0, z) * s, 0.011f * s, 0.05f * s, 5);
    });
}

void cowBody(MeshBuilder& b, float s) {
    b.withColor(hex(0xF2EEE4), [&] {
        b.blob(Float3(0, 0.11f, 0) * s, Float3(0.13f, 0.065f, 0.065f) * s, 2, 0.04f, false, 0.03f, 0);
    });
    b.withColor(cowPatch, [&] {
        b.blob(Float3(-0.04f, 0.14f, 0.035f) * s, Float3(0.05f, 0.035f, 0.035f) * s, 1, 0.2f, false, 0.08f,
               0);
        b.blob(Float3(0.05f, 0.12f, -0.04f) * s, Float3(0.04f, 0.04f, 0.03f) * s, 1, 0.2f, false, 0.08f, 0);
        b.blob(Float3(0.15f, 0.13f, 0) * s, Float3(0.045f, 0.04f, 0.036f) * s, 1, 0.03f, false, 0.08f, 0);
        for (const float z : {-0.04f, 0.04f})
            b.blob(Float3(0.14f, 0.16f, z) * s, Float3(0.012f, 0.008f, 0.018f) * s, 0, 0, false, 0.08f, 0);
    });
    b.withColor(hex(0xE8B8A8), [&] {
        b.blob(Float3(0.19f, 0.115f, 0) * s, Float3(0.02f, 0.022f, 0.03f) * s, 1, 0, false, 0.08f, 0);
        b.blob(Float3(-0.04f, 0.05f, 0) * s, Float3(0.03f, 0.018f, 0.025f) * s, 1, 0, false, 0.08f, 0);
    });
    b.withColor(hex(0xE6DCC4), [&] {
        for (const float k : {-1.0f, 1.0f})
            b.beam(Float3(0.145f, 0.165f, 0.02f * k) * s, Float3(0.15f, 0.19f, 0.045f * k) * s, 0.005f * s,
                   3);
    });
    b.withColor(hex(0x4A3A30), [&] {
        for (const auto& [x, z] :
             {std::pair{0.08f, 0.04f}, {0.08f, -0.04f}, {-0.09f, 0.04f}, {-0.09f, -0.04f}})
            b.cylinder(Float3(x, 0, z) * s, 0.013f * s, 0.07f * s, 5);
        b.beam(Float3(-0.13f, 0.13f, 0) * s, Float3(-0.15f, 0.06f, 0) * s, 0.004f * s, 3);
    });
}

ModelDef sheepAnimal() {
    ModelDef def(803);
    sheepBody(*def.builder, 1);
    return def;
}

ModelDef cowAnimal() {
    ModelDef def(831);
    cowBody(*def.builder, 1.2f);
    return def;
}

} // namespace om::VillageModels
