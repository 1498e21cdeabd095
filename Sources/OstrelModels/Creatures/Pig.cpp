// The pig: one body shape for the pig animal, the pig good and the pigs of the pig farm.
#include "OstrelModels/Creatures/PigBody.hpp"
#include "OstrelModels/Nature/NatureModels.hpp"

namespace om::NatureModels {

void pigBody(MeshBuilder& b, float s) {
    b.withColor(rgb(240, 176, 168), [&] {
        b.blob(Float3(0, 0.07f, 0) * s, Float3(0.09f, 0.06f, 0.06f) * s, 1, 0.05f, false, 0.08f);
        b.blob(Float3(0.085f, 0.085f, 0) * s, Float3(0.045f, 0.042f, 0.042f) * s, 1, 0.03f, false, 0.08f);
    });
    b.withColor(rgb(224, 143, 136), [&] {
        b.with(Mat4::translation(Float3(0.125f, 0.08f, 0) * s) * ModelMath::rotationZ(-ModelMath::pi / 2),
               [&] {
                   b.cylinder({0, 0, 0}, 0.02f * s, 0.02f * s, 8);
               });
        for (const float z : {-0.022f, 0.022f})
            b.cone(Float3(0.08f, 0.12f, z) * s, 0.016f * s, 0.03f * s, 4, 0, 0);
        for (const auto& [x, z] :
             {std::pair{0.05f, 0.035f}, {0.05f, -0.035f}, {-0.05f, 0.035f}, {-0.05f, -0.035f}})
            b.cylinder(Float3(x, 0, z) * s, 0.013f * s, 0.04f * s, 5);
    });
    b.withColor(Painter3D::ink, [&] {
        for (const float z : {-0.018f, 0.018f})
            b.blob(Float3(0.118f, 0.1f, z) * s, Float3(0.005f, 0.005f, 0.005f) * s, 0, 0, false, 0.08f);
    });
}

ModelDef pigAnimal() {
    ModelDef def(330);
    pigBody(*def.builder, 1);
    return def;
}

} // namespace om::NatureModels
