// The wolf of the wilds, with glowing eyes.
#include "OstrelModels/Defense/DefenseModels.hpp"

namespace om::DefenseModels {

ModelDef wolf() {
    ModelDef def(907);
    MeshBuilder& b = *def.builder;
    b.withColor(hex(0x6F6A66), [&] {
        b.blob({0, 0.12f, 0}, {0.13f, 0.06f, 0.055f}, 1, 0.08f, false, 0.08f, 0);
        b.blob({0.13f, 0.15f, 0}, {0.06f, 0.05f, 0.045f}, 1, 0.05f, false, 0.08f, 0);
        b.with(Mat4::translation({0.18f, 0.14f, 0}) * ModelMath::rotationZ(-ModelMath::pi / 2), [&] {
            b.cylinder({0, 0, 0}, 0.024f, 0.05f, 6, 0.012f, true, 0);
        });
        b.cone({0.12f, 0.19f, -0.024f}, 0.018f, 0.04f, 4, 0, 0);
        b.cone({0.12f, 0.19f, 0.024f}, 0.018f, 0.04f, 4, 0, 0);
        b.beam({-0.12f, 0.13f, 0}, {-0.22f, 0.08f, 0}, 0.022f, 5, 0.012f);
        for (const auto& [x, z] :
             {std::pair{0.07f, 0.03f}, {0.07f, -0.03f}, {-0.08f, 0.03f}, {-0.08f, -0.03f}})
            b.cylinder({x, 0, z}, 0.012f, 0.09f, 5);
    });
    b.withColor(hex(0xA39B92), [&] {
        b.blob({0.02f, 0.09f, 0}, {0.08f, 0.025f, 0.04f}, 0, 0.05f, false, 0.08f, 0);
    });
    b.emissive = 0.9f;
    b.withColor(hex(0xF2D15A), [&] {
        b.blob({0.17f, 0.165f, -0.022f}, {0.007f, 0.007f, 0.007f}, 0, 0, false, 0.08f, 0);
        b.blob({0.17f, 0.165f, 0.022f}, {0.007f, 0.007f, 0.007f}, 0, 0, false, 0.08f, 0);
    });
    b.emissive = 0;
    return def;
}

} // namespace om::DefenseModels
