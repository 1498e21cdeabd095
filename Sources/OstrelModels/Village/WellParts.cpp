// The moving parts of the well that the realm scene animates: the crank, the hanging bucket and the rope.
#include "OstrelModels/Village/VillageModels.hpp"

namespace om::VillageModels {

namespace {

constexpr Float3 ropeColor = hex(0xC8B48A);

ModelDef movingPart(std::uint64_t seed) {
    ModelDef def(seed);
    def.builder->groundAO = false;
    return def;
}

} // namespace

void wellBucketShape(MeshBuilder& b, Float3 p) {
    b.withColor(Pal::wood, [&] { b.cylinder(p, 0.026f, 0.045f, 8, 0.031f, true, 0); });
    b.withColor(Pal::iron, [&] {
        for (const float dy : {0.008f, 0.035f})
            b.cylinder(p + Float3(0, dy, 0), 0.028f + 0.1f * dy, 0.005f, 8, 0.028f + 0.1f * dy, false, 0);
    });
}

ModelDef wellCrank() {
    ModelDef def = movingPart(811);
    MeshBuilder& b = *def.builder;
    b.withColor(Pal::iron, [&] { b.beam({0, 0, 0}, {0, -0.06f, 0}, 0.005f, 3); });
    b.withColor(Pal::woodLight, [&] { b.beam({0, -0.06f, 0}, {0.03f, -0.06f, 0}, 0.008f, 4); });
    return def;
}

ModelDef wellBucket() {
    ModelDef def = movingPart(812);
    wellBucketShape(*def.builder, {0, 0, 0});
    return def;
}

ModelDef wellRope() {
    ModelDef def = movingPart(813);
    def.builder->withColor(ropeColor, [&] { def.builder->beam({0, 0, 0}, {0, -1, 0}, 0.003f, 3); });
    return def;
}

} // namespace om::VillageModels
