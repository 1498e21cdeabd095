// Wall trims in face coordinates: vertical board cladding and the joist ends under a jettied storey.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

namespace om {

void MeshBuilder::boarding(float w, float h, float base, Float3 tone) {
    for (float x = 0.03f - w / 2; x < w / 2; x = x + 0.06f) {
        const float t = rand(0.82f, 1.04f);
        withColor(tone * t, [&] { box({x, base + h / 2, 0.006f}, {0.056f, h, 0.012f}, 0.003f, 0.002f); });
    }
}

void MeshBuilder::jettyJoists(float w, float y, float depth) {
    withColor(Pal::timber, [&] {
        for (float x = 0.03f - w / 2; x < w / 2; x = x + 0.07f)
            box({x, y, depth / 2}, {0.022f, 0.024f, depth + 0.02f}, 0.004f, 0);
        box({0, y + 0.018f, depth}, {w + 0.02f, 0.016f, 0.02f}, 0.003f, 0);
    });
}

} // namespace om
