// Round and tapering masonry: the bottle kiln, round walls, crow-stepped gables and the tapered tower.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>

namespace om {

using ModelMath::pi;

namespace {
// The kiln's radius at height fraction t: a slight belly, then the shoulder narrowing into the neck.
float kilnProfile(float t) {
    if (t < 0.45f) return 1 + 0.12f * ModelMath::sin(pi * t / 0.45f);
    const float k = std::max(0.0f, 1 - (t - 0.45f) / 0.55f);
    return 0.42f + 0.58f * ModelMath::pow(k, 1.6f);
}
} // namespace

void MeshBuilder::bottleKiln(Float3 at, float r, float h, Float3 tone) {
    for (int i = 0; i < 9; ++i) {
        const float t0 = static_cast<float>(i) / 9, t1 = static_cast<float>(i + 1) / 9;
        withColor(tone * (i % 2 == 0 ? 0.9f : 0.98f), [&] {
            cylinder({at.x, at.y + h * t0, at.z}, kilnProfile(t0) * r, (t1 - t0) * h + 0.002f, 14,
                     kilnProfile(t1) * r, i == 8, 0);
        });
    }
    withColor(tone * 0.7f, [&] {
        cylinder({at.x, at.y + h, at.z}, 0.48f * r, 0.03f, 14);
        for (const float f : {0.18f, 0.4f})
            cylinder({at.x, at.y + f * h, at.z}, 1.1f * r + 0.006f, 0.014f, 14, std::nullopt, false);
    });
}

void MeshBuilder::roundWalls(Float3 at, float radius, float h, Float3 wallColor, int segments, int posts) {
    withColor(wallColor, [&] { cylinder(at, radius, h, segments); });
    withColor(wallColor * 0.82f,
              [&] { cylinder(at, radius + 0.006f, 0.05f, segments, std::nullopt, false); });
    if (posts <= 0) return;
    withColor(Pal::timber, [&] {
        const auto pf = static_cast<float>(posts);
        for (int i = 0; i < posts; ++i) {
            const float a = 2 * pi * static_cast<float>(i) / pf + pi / pf;
            with(Mat4::translation(
                     {at.x + radius * ModelMath::cos(a), at.y + h / 2, at.z + radius * ModelMath::sin(a)}) *
                     ModelMath::rotationY(-a),
                 [&] {
                     box({0, 0, 0}, {0.024f, h, 0.026f}, 0.005f);
                 });
        }
        cylinder({at.x, at.y + h - 0.02f, at.z}, radius + 0.008f, 0.024f, segments, std::nullopt, false);
    });
}

void MeshBuilder::crowSteps(float halfW, float halfD, float y, float rise, int steps, Float3 tone) {
    const auto sf = static_cast<float>(steps);
    for (const float xg : {-halfW, halfW}) {
        for (const float s : {-1.0f, 1.0f}) {
            for (int i = 0; i < steps; ++i) {
                const auto fi = static_cast<float>(i);
                const float top = y + rise * (fi + 1) / sf + 0.02f;
                const float zc = s * halfD * (1 - fi / sf) - 0.5f * s * halfD / sf;
                const float t = rand(0.86f, 1.04f);
                withColor(tone * t, [&] {
                    box({xg, (y + top) / 2, zc}, {0.06f, top - y, halfD / sf + 0.004f}, 0.008f);
                });
            }
        }
        withColor(tone * 0.95f, [&] { box({xg, y + rise + 0.06f, 0}, {0.07f, 0.12f, 0.08f}, 0.01f); });
    }
}

Float3 MeshBuilder::taperedTower(Float3 at, float base, float top, float h, Float3 tone) {
    const auto n = std::max<std::int64_t>(3, ModelMath::truncate(h / 0.065f));
    const auto nf = static_cast<float>(n);
    const float ch = h / nf;
    for (std::int64_t i = 0; i < n; ++i) {
        const float f = static_cast<float>(i) / nf;
        const float wd = base + (top - base) * f;
        const float t = rand(0.84f, 1.06f);
        withColor(tone * t, [&] {
            const float j = rand(-0.003f, 0.003f);
            box({at.x + j, at.y + f * h + ch / 2, at.z}, {wd, ch - 0.006f, wd}, 0.01f, 0.003f);
        });
    }
    return {at.x, at.y + h, at.z};
}

} // namespace om
