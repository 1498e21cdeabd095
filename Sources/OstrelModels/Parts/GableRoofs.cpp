// Pitched roofs of two slopes: the shingled gable and the thatched gable.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>

namespace om {

using ModelMath::pi;

void MeshBuilder::shingledGable(float width, float depth, float rise, float overhang, Float3 rowColor,
                                int rows, float thickness, float sag) {
    const float r = depth * 0.5f + overhang;
    const float h = width * 0.5f + overhang * 0.7f;
    const float len = 2 * h;
    const float theta = ModelMath::atan2(rise, r);
    const float slope = std::sqrt(rise * rise + r * r);
    const auto n = static_cast<int>(std::max<std::int64_t>(
        ModelMath::roundHalfAway(static_cast<float>(rows) * 1.5f), static_cast<std::int64_t>(rows) + 1));
    const float w0 = OMath::clamp(len / 9, 0.07f, 0.13f);
    const float d = slope / static_cast<float>(n) * 1.45f;
    const float t = thickness;
    const float ridgeRadius = 1.5f * t;
    const Float3 c0 = color;

    for (const float s : {-1.0f, 1.0f}) {
        const Mat4 slopeFrame = Mat4::translation({0, rise / 2, s * r / 2}) * ModelMath::rotationX(s * theta);
        color = rowColor * 0.55f;
        with(slopeFrame, [&] { box({0, -t, 0}, {len, t, slope}, 0.004f, 0); });
        shingled([&] {
            for (int i = 0; i < n; ++i) {
                const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
                const float ti = i == 0 ? 1.25f * t : t;
                const float z = (1 - f) * (s * r);
                const float y0 = f * rise;
                const float bright = 0.08f * f;
                float x = i % 2 == 0 ? -h : -h - w0 / 2;
                while (x < h) {
                    const float w = rand(0.8f, 1.2f) * w0;
                    const float a = std::max(x, -h);
                    const float e = std::min(x + w, h);
                    x = x + w;
                    if (!(e - a > 0.012f)) continue;
                    const float xc = (a + e) / 2;
                    float y = y0 - (1 - (xc / h) * (xc / h)) * sag;
                    color = rowColor * (rand(-0.07f, 0.07f) + 0.88f + bright);
                    y = y + rand(0, 0.003f);
                    const float tilt = rand(-0.025f, 0.04f);
                    const float roll = rand(-0.02f, 0.02f);
                    const Mat4 frame = Mat4::translation({xc, y, z}) *
                                       ModelMath::rotationX(s * (theta + tilt)) * ModelMath::rotationZ(roll);
                    with(frame, [&] { box({0, 0, 0}, {e - a - 0.003f, ti, d}, 0.005f, 0); });
                }
            }
        });
        color = Pal::timber;
        beam({-h, -1.2f * t, s * (r - 0.012f)}, {h, -1.2f * t, s * (r - 0.012f)}, 0.55f * t, 4);
        for (const float x : {-(h + 0.006f), h + 0.006f})
            with(Mat4::translation({x, rise / 2 - 0.2f * t, s * r / 2}) * ModelMath::rotationX(s * theta),
                 [&] {
                     box({0, 0, 0}, {0.016f, 2.4f * t, slope + 0.01f}, 0.004f, 0);
                 });
        color = c0;
    }

    const auto m = static_cast<int>(std::max<std::int64_t>(3, ModelMath::roundHalfAway(len / 0.075f)));
    const float p = (len + 0.02f) / static_cast<float>(m);
    for (int j = 0; j < m; ++j) {
        color = rowColor * (0.72f + rand(-0.05f, 0.05f));
        with(Mat4::translation({-h - 0.01f + static_cast<float>(j) * p, rise + 0.4f * t, 0}) *
                 ModelMath::rotationZ(-pi / 2),
             [&] {
                 cylinder({0, 0, 0}, ridgeRadius, 1.02f * p, 6, 0.9f * ridgeRadius, true, 0);
             });
    }
    color = rowColor * 0.6f;
    for (const float c : {-1.0f, 1.0f}) {
        const float k = 1.15f * ridgeRadius;
        blob({c * (h + 0.012f), rise + 0.6f * t, 0}, {k, k, k}, 0, 0, false, 0.08f, 0);
        if (h > 0.62f)
            cone({c * (h + 0.012f), rise + 0.6f * t + ridgeRadius, 0}, 0.7f * ridgeRadius, 2.6f * ridgeRadius,
                 5, 0, 0);
    }
    color = c0;
}

void MeshBuilder::thatchGable(float width, float depth, float rise, float overhang, Float3 col) {
    const float r = depth * 0.5f + overhang;
    const float h = width * 0.5f + overhang;
    const float len = 2 * h;
    const float theta = ModelMath::atan2(rise, r);
    const float slope = std::sqrt(rise * rise + r * r);
    const Float3 c0 = color;
    const Material m0 = material;
    material = Material::thatch;
    for (const float s : {-1.0f, 1.0f}) {
        for (int k = 0; k < 3; ++k) {
            const auto kf = static_cast<float>(k);
            color = col * (k == 0 ? 0.88f : k == 1 ? 0.95f : 1.02f);
            with(Mat4::translation({0, rise / 2 + 0.018f * kf, s * r / 2}) * ModelMath::rotationX(s * theta),
                 [&] {
                     box({0, 0, 0.02f * kf * s}, {len - 0.02f * kf, 0.05f, slope - 0.06f * kf}, 0.025f,
                         0.008f);
                 });
        }
    }
    color = col * 0.84f;
    for (const float z : {-(r - 0.025f), r - 0.025f})
        with(Mat4::translation({0.01f - h, 0.012f, z}) * ModelMath::rotationZ(-pi / 2), [&] {
            cylinder({0, 0, 0}, 0.034f, 2 * h - 0.02f, 7, std::nullopt, true, 0.12f);
        });
    material = m0;
    color = col * 0.8f;
    with(Mat4::translation({-0.01f - h, rise + 0.02f, 0}) * ModelMath::rotationZ(-pi / 2), [&] {
        cylinder({0, 0, 0}, 0.045f, 2 * h + 0.02f, 7, std::nullopt, true, 0.1f);
    });
    color = Pal::woodDark;
    for (float x = 0.05f - h; x < h - 0.03f; x = x + 0.11f)
        with(Mat4::translation({x, rise + 0.02f, 0}) * ModelMath::rotationZ(-pi / 2), [&] {
            cylinder({0, 0, 0}, 0.049f, 0.014f, 7, std::nullopt, false, 0);
        });
    const float y = rise + (-0.06f * rise) / r + 0.035f;
    color = col * 0.62f;
    beam({0.02f - h, y, -0.06f}, {h - 0.02f, y, -0.06f}, 0.007f, 4);
    color = col * 0.62f;
    beam({0.02f - h, y, 0.06f}, {h - 0.02f, y, 0.06f}, 0.007f, 4);
    color = c0;
}

} // namespace om
