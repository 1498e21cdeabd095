// Wall bodies of rectangular buildings: plastered walls, half-timbering, log walls, a stone footing and
// coursed masonry.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <algorithm>
#include <limits>

namespace om {

namespace {
// Half the width of a face of a block: halfW on south and north, halfD on east and west.
float faceHalfWidth(Face face, float halfW, float halfD) {
    return face == Face::south || face == Face::north ? halfW : halfD;
}
} // namespace

void MeshBuilder::walls(float halfW, float halfD, float h, Float3 wallColor, float base) {
    withColor(wallColor, [&] { box({0, base + h / 2, 0}, {2 * halfW, h, 2 * halfD}, 0.02f, 0.006f); });
    if (!(halfW > 0.15f && halfD > 0.12f && h > 0.15f)) return;
    withColor(wallColor * 0.82f, [&] {
        box({0, base + 0.025f, 0}, {2 * halfW + 0.008f, 0.05f, 2 * halfD + 0.008f}, 0.006f);
    });
    for (const Face face : allFaces) {
        const float hw = faceHalfWidth(face, halfW, halfD);
        const auto n = std::max<std::int64_t>(2, ModelMath::truncate(2 * hw / 0.22f));
        onFace(face, halfW, halfD, [&] {
            for (std::int64_t i = 0; i < n; ++i) {
                const float pw = rand(0.05f, 0.12f);
                const float ph = rand(0.04f, 0.09f);
                const float px = rand(pw - hw, hw - pw);
                const float py = base + rand(0.08f, std::max(h - ph, 0.09f));
                const float t = rand(0.9f, 1.06f);
                withColor(wallColor * t, [&] { box({px, py, 0.007f}, {pw, ph, 0.006f}, 0.003f, 0.004f); });
            }
        });
    }
}

void MeshBuilder::timberFrame(float w, float h, int posts, bool braces, std::optional<Gap> gap) {
    const float g0 = gap ? gap->x - gap->w / 2 : std::numeric_limits<float>::infinity();
    const float g1 = gap ? gap->x + gap->w / 2 : -std::numeric_limits<float>::infinity();
    const float len = w + 0.02f;
    withColor(Pal::timber, [&] {
        // A rail from −half to half at height y, cut by the gap.
        const auto rail = [&](float half, float y, float height, float depth) {
            if (!gap) {
                box({0, y, 0.012f}, {2 * half, height, depth}, 0.006f);
                return;
            }
            if (g0 > -half) box({(g0 - half) / 2, y, 0.012f}, {g0 + half, height, depth}, 0.006f);
            if (half > g1) box({(g1 + half) / 2, y, 0.012f}, {half - g1, height, depth}, 0.006f);
        };
        rail(len / 2, 0.02f, 0.04f, 0.03f);
        box({0, h - 0.02f, 0.012f}, {len, 0.04f, 0.03f}, 0.006f);
        rail(w / 2, h / 2, 0.03f, 0.022f);
        const auto bayX = [&](int i) {
            return static_cast<float>(i) * w / static_cast<float>(posts) - w / 2;
        };
        // Without bays (posts 0) no post is set: their positions would divide by zero.
        for (int i = 0; posts > 0 && i <= posts; ++i) {
            const float x = bayX(i);
            if (g0 - 0.04f < x && x < g1 + 0.04f) continue;
            box({x, h / 2, 0.012f}, {0.035f, h, 0.028f}, 0.006f);
        }
        if (gap)
            for (const float x : {g0 - 0.018f, g1 + 0.018f})
                box({x, h / 2, 0.014f}, {0.036f, h, 0.032f}, 0.006f);
        if (!braces || posts <= 0) return;
        for (int i = 0; i < posts; i += 2) {
            const float x0 = bayX(i), x1 = bayX(i + 1);
            if (x1 > g0 - 0.04f && x0 < g1 + 0.04f) continue;
            beam({x0, h / 2, 0.012f}, {x1, h - 0.03f, 0.012f}, 0.013f, 4);
            beam({x1, 0.04f, 0.012f}, {x0, h / 2, 0.012f}, 0.013f, 4);
        }
    });
}

void MeshBuilder::logWalls(float halfW, float halfD, float h) {
    const auto n = ModelMath::truncate(h / 0.075f);
    for (std::int64_t i = 0; i < n; ++i) {
        const float y = 0.04f + 0.075f * static_cast<float>(i);
        const float t = rand(0.9f, 1.1f);
        withColor(Pal::bark * t, [&] {
            if (i % 2 == 0) {
                for (const float z : {-halfD, halfD})
                    beam({-(halfW + 0.05f), y, z}, {halfW + 0.05f, y, z}, 0.04f, 6);
            } else {
                for (const float x : {-halfW, halfW})
                    beam({x, y, -(halfD + 0.05f)}, {x, y, halfD + 0.05f}, 0.04f, 6);
            }
        });
    }
    withColor(Pal::bark * 0.75f, [&] {
        box({0, h / 2, 0}, {2 * halfW - 0.02f, h, 2 * halfD - 0.02f}, 0.01f);
    });
}

void MeshBuilder::stonePlinth(float halfW, float halfD, float h) {
    withColor(Pal::stoneDark, [&] { box({0, h / 2, 0}, {2 * halfW, h, 2 * halfD}, 0.01f); });
    withColor(Pal::stoneWarm * 0.95f, [&] {
        box({0, h - 0.008f, 0}, {2 * halfW + 0.03f, 0.018f, 2 * halfD + 0.03f}, 0.006f, 0.002f);
    });
    for (const Face face : allFaces) {
        const float hw = faceHalfWidth(face, halfW, halfD);
        onFace(face, halfW, halfD, [&] {
            for (float x = 0.055f - hw; x < hw;) {
                const float bw = rand(0.75f, 1.15f) * 0.11f;
                const float t = rand(0.85f, 1.1f);
                withColor(Pal::stone * t, [&] {
                    box({x, h / 2, 0.012f}, {bw - 0.012f, h - 0.012f, 0.03f}, 0.012f, 0.004f);
                });
                x = x + bw;
            }
        });
    }
}

void MeshBuilder::stoneWalls(float halfW, float halfD, float h, Float3 tone) {
    withColor(tone * 0.8f, [&] { box({0, h / 2, 0}, {2 * halfW, h, 2 * halfD}, 0.01f); });
    if (!(h > 0.035f)) return;
    float y = 0.035f;
    for (std::int64_t k = 0; h > y; ++k) {
        for (const Face face : allFaces) {
            const float hw = faceHalfWidth(face, halfW, halfD);
            onFace(face, halfW, halfD, [&] {
                for (float x = k % 2 == 1 ? -hw + 0.05f : -hw; x < hw;) {
                    const float bw = std::min(rand(0.7f, 1.3f) * 0.1f, hw - x);
                    if (bw > 0.02f) {
                        const float t = rand(0.82f, 1.12f);
                        withColor(tone * t, [&] {
                            box({x + bw / 2, y, 0.01f}, {bw - 0.01f, 0.06f, 0.025f}, 0.01f, 0.003f);
                        });
                    }
                    x = x + bw;
                }
            });
        }
        y = y + 0.07f;
    }
}

} // namespace om
