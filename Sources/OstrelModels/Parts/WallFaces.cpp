// Wall faces and what sits on them: face frames, glazed windows with shutters, doors with their recorded
// leaves, open doorways, and the mesh of one door leaf.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <cmath>
#include <cstdio>

namespace om {

using ModelMath::pi;

namespace {

const Float3 interiorColor = Float3(43, 28, 18) / Float3(255, 255, 255);

// R·65536 | G·256 | B of the channels times 255, truncated towards zero and not clamped.
unsigned rgbKey(Float3 c) {
    const auto r = ModelMath::truncate(c.x * 255.0f), g = ModelMath::truncate(c.y * 255.0f),
               b = ModelMath::truncate(c.z * 255.0f);
    return static_cast<unsigned>(static_cast<std::uint64_t>(r * 65536) | static_cast<std::uint64_t>(g * 256) |
                                 static_cast<std::uint64_t>(b));
}

} // namespace

std::string DoorLeafSpec::meshName() const {
    char text[96];
    std::snprintf(text, sizeof text, "door.%.3f.%.3f.%06X.%06X.%d%d%d%d", static_cast<double>(w),
                  static_cast<double>(h), rgbKey(color), rgbKey(braceColor), mirrored ? 1 : 0, arch ? 1 : 0,
                  isDouble ? 1 : 0, static_cast<int>(brace));
    return text;
}

Mat4 MeshBuilder::faceFrame(Face face, float halfW, float halfD) {
    switch (face) {
    case Face::south:
        return Mat4::translation({0, 0, halfD});
    case Face::east:
        return Mat4::translation({halfW, 0, 0}) * ModelMath::rotationY(pi / 2);
    case Face::north:
        return Mat4::translation({0, 0, -halfD}) * ModelMath::rotationY(pi);
    case Face::west:
        break;
    }
    return Mat4::translation({-halfW, 0, 0}) * ModelMath::rotationY(-pi / 2);
}

void MeshBuilder::window(float x, float y, float w, float h, bool shutters, Float3 shutterColor) {
    const float fw = OMath::clamp(0.17f * w, 0.014f, 0.022f);
    const Float3 t = Pal::timber;
    withColor(t * 0.7f, [&] { box({x, y, 0.006f}, {w + 0.012f, h + 0.012f, 0.012f}, 0.002f); });
    emissive = 1;
    withColor(Pal::glass, [&] { box({x, y, 0.011f}, {w, h, 0.008f}, 0.002f); });
    emissive = 0;
    withColor(t * 0.55f, [&] { box({x, y + h / 2 - 0.006f, 0.019f}, {w, 0.012f, 0.006f}, 0.001f); });
    withColor(t, [&] {
        for (const float f : {-1.0f, 1.0f})
            box({x + f * (w / 2 + fw / 2), y, 0.016f}, {fw, h + fw, 0.03f}, 0.004f);
        box({x, y + h / 2 + 0.6f * fw, 0.02f}, {w + 3.2f * fw, 1.3f * fw, 0.038f}, 0.005f);
    });
    withColor(t * 1.15f, [&] {
        if (w > 0.105f) {
            for (const float o : {-w / 6, w / 6})
                box({x + o, y, 0.018f}, {0.01f, h, 0.01f}, 0.002f);
        } else {
            box({x, y, 0.018f}, {0.01f, h, 0.01f}, 0.002f);
        }
        const float yb = h > 0.11f ? y + 0.12f * h : y;
        box({x, yb, 0.018f}, {w, 0.01f, 0.01f}, 0.002f);
    });
    withColor(Pal::woodLight, [&] {
        box({x, y - h / 2 - 0.014f, 0.034f}, {w + 0.07f, 0.022f, 0.056f}, 0.006f);
        box({x, y - h / 2 - 0.03f, 0.026f}, {w + 0.03f, 0.012f, 0.03f}, 0.003f);
    });
    if (!shutters) return;
    const float sw = 0.52f * w;
    const int n = w > 0.1f ? 3 : 2;
    const auto nf = static_cast<float>(n);
    const Float3 c = shutterColor;
    const auto shutter = [&](float s) {
        for (int i = 0; i < n; ++i) {
            const float tone = rand(0.86f, 1.06f);
            withColor(c * tone, [&] {
                box({(static_cast<float>(i) + 0.5f) * sw * s / nf, 0, 0},
                    {sw / nf - 0.003f, h + 0.02f, 0.012f}, 0.002f);
            });
        }
        withColor(c * 0.72f, [&] {
            for (const float f : {-0.34f, 0.34f})
                box({0.5f * s * sw, f * h, 0.008f}, {0.9f * sw, 0.012f, 0.006f}, 0.002f);
            beam({0.1f * s * sw, -0.3f * h, 0.009f}, {0.9f * s * sw, 0.3f * h, 0.009f}, 0.004f, 3);
        });
        withColor(Pal::iron, [&] {
            for (const float f : {-0.34f, 0.34f})
                box({0.18f * s * sw, f * h, 0.012f}, {0.36f * sw, 0.006f, 0.004f}, 0.001f);
        });
    };
    with(Mat4::translation({x - w / 2 - fw, y, 0.03f}) * ModelMath::rotationY(-0.5f), [&] { shutter(-1); });
    with(Mat4::translation({x + w / 2 + fw, y, 0.03f}) * ModelMath::rotationY(0.5f), [&] { shutter(1); });
}

void MeshBuilder::door(float x, float base, float w, float h, Float3 doorColor, bool arch, bool isDouble,
                       DoorBrace brace, Float3 braceColor) {
    withColor(Pal::timber, [&] {
        box({x, base + h / 2 + 0.01f, 0.01f}, {w + 0.04f, h + 0.03f, 0.02f}, 0.004f);
    });
    withColor(Pal::woodLight * 0.85f, [&] {
        for (const float f : {-1.0f, 1.0f})
            box({x + f * (w / 2 + 0.012f), base + h / 2, 0.024f}, {0.018f, h + 0.018f, 0.022f}, 0.003f);
    });
    emissive = 0.8f;
    for (int k = 0; k < 4; ++k) {
        const float xk = x - w / 2 + (static_cast<float>(k) + 0.5f) * w / 4;
        const float t = rand(0.85f, 1.05f);
        const float hk = !arch ? h : (k == 0 || k == 3) ? 0.89875f * h : 0.98875f * h;
        withColor(interiorColor * t, [&] {
            box({xk, base + hk / 2, 0.021f}, {w / 4 + 0.001f, hk, 0.004f}, 0.001f);
        });
    }
    emissive = 0;
    doorLeaves(x, base, w, h, 0.024f, doorColor, arch, isDouble, brace, braceColor);
}

void MeshBuilder::doorLeaves(float x, float base, float w, float h, float z, Float3 leafColor, bool arch,
                             bool isDouble, DoorBrace brace, Float3 braceColor) {
    const Float3 front = (transform() * Float4(x, base, z + 0.12f, 1)).xyz();
    const auto record = [&](float hingeX, float leafW, bool mirrored) {
        const DoorLeafSpec leaf{leafW, h, leafColor, mirrored, arch, isDouble, brace, braceColor};
        doors.push_back(
            {leaf, transform() * Mat4::translation({hingeX, base, z}), mirrored ? 1.0f : -1.0f, front});
    };
    if (!isDouble) {
        record(x - w / 2, w, false);
    } else {
        record(x - w / 2, w / 2, false);
        record(x + w / 2, w / 2, true);
    }
}

void MeshBuilder::doorway(float x, float base, float w, float h) {
    withColor(Pal::timber, [&] { box({x, base + h + 0.02f, 0.016f}, {w + 0.08f, 0.04f, 0.036f}, 0.005f); });
    withColor(Pal::stone, [&] { box({x, base - 0.005f, 0.03f}, {w + 0.04f, 0.02f, 0.07f}, 0.004f); });
    emissive = 0.8f;
    withColor(interiorColor, [&] { box({x, base + h / 2, 0.004f}, {w, h, 0.012f}, 0.002f); });
    emissive = 0;
}

void MeshBuilder::doorLeaf(const DoorLeafSpec& spec) {
    const float dir = spec.mirrored ? -1.0f : 1.0f;
    const float w = spec.w, h = spec.h;
    const auto n = spec.isDouble ? std::max<std::int64_t>(2, ModelMath::roundHalfAway(w / 0.055f)) : 4;
    const auto nf = static_cast<float>(n);
    const float p = w / nf;
    for (std::int64_t i = 0; i < n; ++i) {
        const float xc = static_cast<float>(i) + 0.5f;
        float ph = h;
        if (spec.arch) {
            const float u = xc / nf;
            const float v = spec.isDouble ? 1 - u : 2 * u - 1;
            ph = h * (1 - 0.18f * (v * v));
        }
        const float t = rand(0.85f, 1.05f);
        withColor(spec.color * t, [&] {
            box({xc * dir * p, ph / 2, 0.007f}, {p - 0.005f, ph, 0.014f}, 0.003f);
        });
    }
    const float sw = dir * w;
    withColor(spec.braceColor, [&] {
        if (spec.brace == DoorBrace::diagonal) {
            beam({0.08f * sw, 0.08f * h, 0.02f}, {0.92f * sw, 0.9f * h, 0.02f}, 0.012f, 4);
        } else if (spec.brace == DoorBrace::cross) {
            beam({0.08f * sw, 0.08f * h, 0.02f}, {0.92f * sw, 0.9f * h, 0.02f}, 0.013f, 4);
            beam({0.08f * sw, 0.9f * h, 0.02f}, {0.92f * sw, 0.08f * h, 0.02f}, 0.013f, 4);
        }
    });
    withColor(Pal::iron, [&] {
        for (const float f : {0.22f, 0.78f})
            box({0.44f * sw, f * h, 0.016f}, {0.82f * w, 0.014f, 0.006f}, 0.002f);
        const float k = spec.isDouble ? 0.86f : 0.82f;
        blob({k * sw, 0.5f * h, 0.02f}, {0.011f, 0.011f, 0.011f}, 0, 0, false, 0.08f, 0);
    });
}

} // namespace om
