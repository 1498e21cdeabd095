// Hip roofs, cupolas, flat roofs with parapets and cone roofs.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <algorithm>

namespace om {

using ModelMath::pi;

void MeshBuilder::hipRoof(float halfW, float halfD, float rise, float overhang, Float3 roofColor,
                          std::optional<float> ridge, bool thatch) {
    const float bx = halfW + overhang, bz = halfD + overhang;
    const float r = ridge ? *ridge : std::max(bx - bz, 0.0f);
    const float e = -0.45f * overhang;
    const Float3 corners[4] = {{-bx, e, bz}, {bx, e, bz}, {bx, e, -bz}, {-bx, e, -bz}};
    const Float3 r0{-r, rise, 0}, r1{r, rise, 0};
    const float th = thatch ? 0.05f : 0.022f;
    const float ridgeRadius = thatch ? 0.032f : 0.02f;
    const Float3 c0 = color;
    const Material m0 = material;

    const auto slope = [&](std::initializer_list<Float3> points, float shade) {
        Float3 sum{0, 0, 0};
        for (const Float3& p : points)
            sum = sum + p;
        const auto count = static_cast<float>(points.size());
        color = roofColor * shade;
        polyFacing(points, {sum.x / count, 0.5f, sum.z / count});
    };
    material = thatch ? Material::thatch : Material::shingle;
    slope({corners[0], corners[1], r1, r0}, 1.0f);
    slope({corners[2], corners[3], r0, r1}, 0.94f);
    slope({corners[1], corners[2], r1}, 1.0f);
    slope({corners[3], corners[0], r0}, 0.94f);
    material = m0;
    const Float3 lower{0, th, 0};
    color = roofColor * 0.45f;
    polyFacing({corners[0] - lower, corners[1] - lower, corners[2] - lower, corners[3] - lower}, {0, -1, 0});
    color = roofColor * 0.72f;
    for (int j = 1; j <= 3; ++j) {
        const float u = static_cast<float>(j) / 4.5f;
        const float xu = bx + (r - bx) * u;
        const float yu = e + (rise - e) * u + 0.004f;
        const float zu = (1 - u) * bz;
        beam({-xu, yu, zu}, {xu, yu, zu}, 0.006f, 4);
        beam({-xu, yu, -zu}, {xu, yu, -zu}, 0.006f, 4);
        beam({xu, yu, -zu}, {xu, yu, zu}, 0.006f, 4);
        beam({-xu, yu, -zu}, {-xu, yu, zu}, 0.006f, 4);
    }
    color = thatch ? roofColor * 0.84f : Pal::timber;
    const Float3 half{0, th / 2, 0};
    for (int i = 0; i < 4; ++i)
        beam(corners[i] - half, corners[(i + 1) % 4] - half, thatch ? 0.03f : 0.012f, 5);
    color = roofColor * 0.62f;
    beam(corners[0], r0, 0.7f * ridgeRadius, 5);
    beam(corners[3], r0, 0.7f * ridgeRadius, 5);
    beam(corners[1], r1, 0.7f * ridgeRadius, 5);
    beam(corners[2], r1, 0.7f * ridgeRadius, 5);
    if (r > 0.001f) beam({-r - 0.01f, rise + 0.006f, 0}, {r + 0.01f, rise + 0.006f, 0}, ridgeRadius, 6);
    const float knob = 1.1f * ridgeRadius;
    blob({r, rise + 0.01f, 0}, {knob, knob, knob}, 0, 0, false, 0.08f, 0);
    blob({-r, rise + 0.01f, 0}, {knob, knob, knob}, 0, 0, false, 0.08f, 0);
    color = c0;
}

void MeshBuilder::cupola(Float3 at, float w, float h, Float3 roof, Float3 body) {
    withColor(body, [&] { box({at.x, at.y + h / 2, at.z}, {w, h, w}, 0.006f, 0); });
    withColor(Pal::timber, [&] {
        for (const Face face : allFaces)
            with(Mat4::translation(at) * faceFrame(face, w / 2, w / 2), [&] {
                for (int k = 0; k < 3; ++k)
                    box({0, (0.22f * static_cast<float>(k) + 0.28f) * h, 0.004f}, {0.8f * w, 0.008f, 0.01f},
                        0.002f, 0);
            });
    });
    with(Mat4::translation({at.x, at.y + h, at.z}),
         [&] { hipRoof(w / 2, w / 2, 0.7f * w, 0.025f, roof, 0.0f, false); });
    withColor(Pal::gold, [&] {
        blob({at.x, at.y + h + 0.7f * w + 0.015f, at.z}, {0.012f, 0.012f, 0.012f}, 0, 0, false, 0.08f, 0);
    });
}

void MeshBuilder::flatRoof(float halfW, float halfD, float y, float parapet, Float3 tone, bool crenels) {
    withColor(Pal::iron * 1.6f, [&] {
        box({0, y + 0.01f, 0}, {2 * halfW - 0.02f, 0.02f, 2 * halfD - 0.02f}, 0.004f, 0);
    });
    withColor(tone * 0.9f, [&] {
        box({0, y + 0.012f, 0}, {2 * halfW + 0.03f, 0.024f, 2 * halfD + 0.03f}, 0.006f, 0);
    });
    for (const Face face : allFaces) {
        const float len = face == Face::south || face == Face::north ? 2 * halfW + 0.03f : 2 * halfD + 0.03f;
        onFace(face, halfW, halfD, [&] {
            const float t = rand(0.88f, 1.02f);
            withColor(tone * t, [&] {
                box({0, y + 0.024f + parapet / 2, -0.02f}, {len, parapet, 0.045f}, 0.008f, 0);
            });
            if (!crenels) return;
            for (float x = 0.04f - len / 2; x < len / 2 - 0.02f; x = x + 0.12f) {
                const float k = rand(0.84f, 1.04f);
                withColor(tone * k, [&] {
                    box({x, y + 0.024f + parapet + 0.035f, -0.02f}, {0.06f, 0.07f, 0.05f}, 0.008f, 0.003f);
                });
            }
        });
    }
}

Float3 MeshBuilder::coneRoof(Float3 at, float radius, float height, Float3 roofColor, bool thatch,
                             int segments, std::optional<Float3> finial) {
    withColor(roofColor, [&] {
        const Material m0 = material;
        material = thatch ? Material::thatch : Material::shingle;
        cone(at, radius, height, segments, thatch ? 0.04f : 0.015f, 0.02f);
        material = m0;
    });
    withColor(roofColor * (thatch ? 0.84f : 0.66f), [&] {
        cylinder({at.x, at.y - 0.03f, at.z}, radius + 0.004f, 0.03f, segments, std::nullopt, false, 0);
    });
    if (thatch) {
        withColor(roofColor * 0.84f, [&] {
            const auto n = static_cast<float>(segments);
            const auto rimPoint = [&](int i) {
                const float a = 2 * pi * static_cast<float>(i) / n;
                return Float3(at.x + radius * ModelMath::cos(a), at.y - 0.02f,
                              at.z + radius * ModelMath::sin(a));
            };
            for (int i = 0; i < segments; ++i)
                beam(rimPoint(i), rimPoint(i + 1), 0.026f, 5);
        });
    }
    const Float3 top{at.x, at.y + height, at.z};
    if (finial)
        withColor(*finial, [&] {
            blob({top.x, top.y + 0.01f, top.z}, {0.02f, 0.02f, 0.02f}, 0, 0, false, 0.08f, 0);
        });
    return top;
}

} // namespace om
