// Stand-in: the modelled pig comes with the animals; until then a pig is a pink body blob with a head
// and a snout of about its size (0.2 long at scale 1).
#include "OstrelModels/Creatures/PigBody.hpp"

namespace om::NatureModels {

void pigBody(MeshBuilder& b, float scale) {
    b.withColor(rgb(232, 168, 156), [&] {
        b.blob(Float3(0, 0.07f, 0) * scale, Float3(0.1f, 0.055f, 0.055f) * scale, 1, 0.05f, false, 0.05f, 0);
        b.blob(Float3(0.1f, 0.08f, 0) * scale, Float3(0.04f, 0.04f, 0.04f) * scale, 1, 0.05f, false, 0.05f,
               0);
        b.cylinder(Float3(0.135f, 0.075f, 0) * scale, 0.015f * scale, 0.02f * scale, 6);
    });
}

} // namespace om::NatureModels
