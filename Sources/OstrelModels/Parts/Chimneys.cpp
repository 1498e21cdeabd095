// Pieces that sit on or against a building: the chimney, the roof dormer, the door hood and the round
// corner tower.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <algorithm>

namespace om {

using ModelMath::pi;

void MeshBuilder::chimney(Float3 at, float h, float w) {
    const float top = at.y + h;
    float y = at.y;
    while (y < top) {
        const float b = rand(0.8f, 1.1f);
        const float dx = rand(-0.004f, 0.004f);
        withColor(Pal::stone * b, [&] { box({at.x + dx, y + 0.03f, at.z}, {w, 0.06f, w}, 0.012f, 0.004f); });
        y = y + 0.058f;
    }
    withColor(Pal::stoneDark, [&] {
        box({at.x, y + 0.012f, at.z}, {w + 0.03f, 0.024f, w + 0.03f}, 0.006f, 0);
    });
    withColor(Pal::stone * 0.9f, [&] {
        box({at.x, y + 0.03f, at.z}, {w + 0.012f, 0.014f, w + 0.012f}, 0.004f, 0);
    });
    const auto pot = [&](float o, float brightness) {
        withColor(Pal::brick * brightness, [&] {
            cylinder({at.x + o, y + 0.036f, at.z}, 0.2f * w, 0.42f * w, 8, 0.17f * w, true, 0);
        });
        withColor(Pal::brick * 0.75f, [&] {
            cylinder({at.x + o, y + 0.036f + 0.42f * w, at.z}, 0.21f * w, 0.008f, 8, std::nullopt, true, 0);
        });
    };
    if (w >= 0.09f) {
        pot(-0.22f * w, 1.0f);
        pot(0.22f * w, 0.9f);
    } else {
        pot(0, 1.0f);
    }
    withColor(Pal::iron * 1.4f, [&] {
        box({at.x, at.y + 0.012f, at.z}, {w + 0.024f, 0.016f, w + 0.024f}, 0.004f, 0);
    });
}

void MeshBuilder::dormer(float x, float hd, float overhang, float rise, float w, Float3 roof, Float3 wall) {
    const float zf = 0.8f * hd;
    const float yb = (1 - zf / (overhang + hd)) * rise - 0.012f;
    const float hh = 0.82f * w;
    const float yt = yb + hh;
    const float zb = std::fmax((1 - (0.3f * w + yt) / rise) * (overhang + hd), 0.02f);
    withColor(wall, [&] { box({x, yb + hh / 2, (zb + zf) / 2}, {w, hh, zf - zb}, 0.006f, 0); });
    withColor(wall * 0.94f, [&] {
        polyFacing({{x - w / 2, yt, zf}, {x + w / 2, yt, zf}, {x, yt + w / 2, zf}}, {0, 0, 1});
    });
    withColor(Pal::timber, [&] {
        for (const float s : {-1.0f, 1.0f})
            box({x + s * (w / 2 - 0.01f), yb + hh / 2, zf + 0.004f}, {0.02f, hh, 0.012f}, 0.003f, 0);
        box({x, yt - 0.008f, zf + 0.006f}, {w, 0.016f, 0.014f}, 0.003f, 0);
    });
    with(Mat4::translation({x, yb + hh / 2, zf + 0.002f}),
         [&] { window(0, 0, 0.5f * w, 0.52f * hh, false); });
    with(Mat4::translation({x, yt, (zb + zf) / 2 + 0.012f}) * ModelMath::rotationY(pi / 2),
         [&] { shingledGable((zf - zb) + 0.02f, w, 0.5f * w, 0.03f, roof, 3, 0.016f, 0.004f); });
}

void MeshBuilder::doorHood(float x, float y, float w, Float3 roof, float depth) {
    withColor(Pal::timber, [&] {
        for (const float bx : {x - (w / 2 - 0.01f), x + (w / 2 - 0.01f)})
            beam({bx, y - 0.05f, 0.008f}, {bx, y + 0.03f, 0.85f * depth}, 0.008f, 4);
        box({x, y + 0.035f, 0.012f}, {w + 0.02f, 0.024f, 0.024f}, 0.004f, 0);
    });
    with(Mat4::translation({x, y + 0.04f, depth / 2}) * ModelMath::rotationY(pi / 2),
         [&] { shingledGable(depth, w, 0.32f * w, 0.015f, roof, 2, 0.014f, 0.002f); });
}

Float3 MeshBuilder::roundTower(Float3 at, float r, float h, Float3 roof) {
    if (h > 0) {
        float yo = 0;
        do {
            const float b = rand(0.86f, 1.06f);
            const float k = rand(-0.015f, 0.015f);
            withColor(Pal::stone * b, [&] {
                cylinder({at.x, at.y + yo, at.z}, (1 + k) * r, 0.062f, 12, std::nullopt, true, 0);
            });
            for (int block = 0; block < 3; ++block) {
                const float a = rand(-0.2f, 1.8f);
                with(Mat4::translation(
                         {at.x + r * ModelMath::cos(a), at.y + yo + 0.031f, at.z + r * ModelMath::sin(a)}) *
                         ModelMath::rotationY(-a),
                     [&] {
                         const float c = rand(0.82f, 1.12f);
                         const float d = rand(0.06f, 0.1f);
                         withColor(Pal::stone * c, [&] { box({0, 0, 0}, {0.03f, 0.05f, d}, 0.01f, 0.003f); });
                     });
            }
            yo = yo + 0.062f;
        } while (yo < h);
    }
    const auto windowAt = [&](float theta, float distance, float y, float w, float wh) {
        with(Mat4::translation(at) * ModelMath::rotationY(theta) * Mat4::translation({0, 0, distance}),
             [&] { window(0, y, w, wh, false); });
    };
    const float quarter = pi / 4;
    windowAt(quarter, r - 0.004f, 0.38f * h, 0.045f, 0.08f);
    windowAt(quarter - 0.9f, r - 0.004f, 0.68f * h, 0.045f, 0.08f);
    windowAt(quarter + 0.9f, r - 0.004f, 0.62f * h, 0.045f, 0.08f);
    withColor(Pal::stoneDark, [&] {
        cylinder({at.x, at.y + h, at.z}, r + 0.012f, 0.03f, 12, r + 0.035f, true, 0);
    });
    const float r2 = r + 0.04f;
    const float h2 = std::fmax(1.1f * r, 0.16f);
    const float yu = at.y + h + 0.03f;
    withColor(Pal::plaster, [&] { cylinder({at.x, yu, at.z}, r2, h2, 12, std::nullopt, true, 0); });
    withColor(Pal::timber, [&] {
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.125f * 2 * pi;
            with(Mat4::translation(
                     {at.x + r2 * ModelMath::cos(a), yu + h2 / 2, at.z + r2 * ModelMath::sin(a)}) *
                     ModelMath::rotationY(-a),
                 [&] {
                     box({0, 0, 0}, {0.02f, h2, 0.022f}, 0.004f, 0);
                 });
        }
        cylinder({at.x, yu, at.z}, r2 + 0.006f, 0.016f, 12, std::nullopt, false, 0);
        cylinder({at.x, yu + h2 - 0.016f, at.z}, r2 + 0.006f, 0.016f, 12, std::nullopt, false, 0);
    });
    for (const float theta : {quarter + 0.4f, quarter - 0.4f})
        windowAt(theta, r2 - 0.002f, h + 0.03f + 0.52f * h2, 0.05f, 0.48f * h2);
    const Float3 top{at.x, yu + h2, at.z};
    withColor(roof, [&] { shingled([&] { cone(top, r2 + 0.07f, 2.7f * r2, 14, 0.02f, 0.03f); }); });
    withColor(roof * 0.7f, [&] {
        cylinder({top.x, top.y - 0.03f, top.z}, r2 + 0.072f, 0.03f, 14, std::nullopt, false, 0);
    });
    withColor(Pal::gold, [&] {
        blob({top.x, top.y + 2.7f * r2 + 0.01f, top.z}, {0.016f, 0.016f, 0.016f}, 0, 0, false, 0.08f, 0);
    });
    return {at.x, top.y + 2.7f * r2, at.z};
}

} // namespace om
