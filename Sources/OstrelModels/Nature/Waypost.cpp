// The waypost of a flag on the road network, plain or flagged.
#include "OstrelModels/Nature/NatureModels.hpp"

namespace om::NatureModels {

ModelDef waypost(bool flag) {
    ModelDef def(301 ^ (flag ? 1u : 0u));
    MeshBuilder& b = *def.builder;
    b.withColor(Pal::wood, [&] { b.box({0, 0.22f, 0}, {0.035f, 0.44f, 0.035f}, 0.006f, 0.003f); });
    b.withColor(Pal::stone, [&] { b.blob({0, 0.01f, 0}, {0.05f, 0.03f, 0.05f}, 0, 0.2f, true, 0.08f); });
    b.withColor(flag ? Pal::roofRed : Pal::thatch, [&] {
        b.with(Mat4::translation({0, 0.44f, 0}) * ModelMath::rotationY(ModelMath::pi / 4), [&] {
            b.cone({0, 0, 0}, 0.07f, 0.07f, 4, 0.02f, 0);
        });
    });
    b.withColor(Pal::timber, [&] { b.beam({0, 0.36f, 0}, {0.07f, 0.36f, 0.07f}, 0.006f, 3); });
    b.lantern({0.07f, 0.3f, 0.07f});
    b.pennant({0, 0.44f, 0}, 0.14f, flag ? Pal::red : rgb(242, 234, 214));
    def.points = {{PointName::light, {0.07f, 0.33f, 0.07f}}};
    return def;
}

} // namespace om::NatureModels
