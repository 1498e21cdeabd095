// Stand-in: the lofted clinker hull and the oar come with the rowing figures; until then a boat is a
// plain planked box of the hull's size (0.5 long, 0.17 wide, keel 0.03 below and gunwale 0.05 above
// its origin) and an oar a plain pole with a blade.
#include "OstrelModels/Boats/Skiff.hpp"

#include <algorithm>
#include <stdexcept>

namespace om::VillageModels {

void skiffHull(MeshBuilder& b, Float3 at, float yaw, float scale, int strakes, bool oars) {
    if (strakes < 0) throw std::invalid_argument("a hull has no negative number of strakes");
    const int rows = std::min(strakes, 4);
    const bool saved = b.groundAO;
    b.groundAO = false;
    b.with(Mat4::translation(at) * ModelMath::rotationY(yaw) * Mat4::diagonal({scale, scale, scale, 1}), [&] {
        b.withColor(Pal::woodDark, [&] { b.box({0, -0.025f, 0}, {0.46f, 0.01f, 0.04f}, 0.002f); });
        for (int i = 0; i < rows; ++i) {
            const float y = -0.02f + 0.0175f * static_cast<float>(i);
            const Float3 c = i == 3 ? Pal::blue * 0.95f : Pal::wood * (i % 2 == 0 ? 0.92f : 0.84f);
            b.withColor(c, [&] {
                for (const float side : {-1.0f, 1.0f})
                    b.box({0, y + 0.009f, side * 0.08f}, {0.5f, 0.0175f, 0.008f}, 0.002f);
            });
        }
        if (oars)
            for (const float side : {-1.0f, 1.0f})
                b.with(Mat4::translation({-0.02f, 0.041f, side * 0.03f}) * ModelMath::rotationY(side * 0.05f),
                       [&] { oarShape(b); });
    });
    b.groundAO = saved;
}

void oarShape(MeshBuilder& b) {
    b.withColor(Pal::woodLight, [&] {
        b.beam({-0.09f, 0, 0}, {0.18f, 0, 0}, 0.004f, 5);
        b.box({0.21f, 0, 0}, {0.075f, 0.026f, 0.004f}, 0.0015f);
    });
}

} // namespace om::VillageModels
