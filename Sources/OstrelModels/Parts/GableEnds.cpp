// Gable ends of pitched roofs and the small fragments other building models draw: a shingled spire, a
// centred roll and an emblem disc.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

namespace om {

void MeshBuilder::gableEnds(float halfW, float halfD, float y, float rise, Float3 color, bool timber) {
    const float top = y + rise;
    for (const float s : {-1.0f, 1.0f}) {
        const float x = s * halfW;
        polyFacing({{x, y, -halfD}, {x, y, halfD}, {x, top, 0}}, {s, 0, 0}, color);
        const float xi = x - 0.01f * s;
        polyFacing({{xi, y, -halfD}, {xi, y, halfD}, {xi, top, 0}}, {-s, 0, 0}, color * 0.8f);
        if (!timber) continue;
        withColor(Pal::timber, [&] {
            const float xt = s * (halfW + 0.012f);
            beam({xt, y + 0.01f, -halfD}, {xt, top - 0.02f, 0}, 0.016f, 4);
            beam({xt, y + 0.01f, halfD}, {xt, top - 0.02f, 0}, 0.016f, 4);
            beam({xt, y + 0.01f, 0}, {xt, top - 0.03f, 0}, 0.016f, 4);
        });
    }
}

void MeshBuilder::shingledSpire(const Mat4& m, float radius, float height, float wobble) {
    with(m, [&] { shingled([&] { cone({0, 0, 0}, radius, height, 4, wobble, wobble); }); });
}

void MeshBuilder::centredRoll(const Mat4& m) {
    with(m, [&] { cylinder({0, -0.025f, 0}, 0.02f, 0.05f, 8, std::nullopt, true, 0); });
}

void MeshBuilder::emblemDisc(Float3 color, Float3 p, float radius, float thickness, int segments) {
    withColor(color, [&] {
        with(Mat4::translation(p) * ModelMath::rotationX(ModelMath::pi / 2), [&] {
            cylinder({0, 0, 0}, radius, thickness, segments, std::nullopt, true, 0);
        });
    });
}

} // namespace om
