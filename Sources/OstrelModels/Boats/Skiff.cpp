// The skiff's hull: planking in clinker strakes lofted from a sheer line, a keel line and a section
// shape, with its inner skin, rail, stems, keel rod, frames and the fittings of a finished boat; the oar.
#include "OstrelModels/Boats/Skiff.hpp"

#include "OstrelModels/Figures/FigureStyle.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace om::VillageModels {

namespace {

using ModelMath::pi;
using ModelMath::pow;
namespace Skiff = FigureStyle::Skiff;

constexpr float L = Skiff::halfLength;
constexpr float B = Skiff::halfBeam;
constexpr float g = Skiff::gunwale;
constexpr Float3 rope = rgb(200, 180, 138);

float section(float u) { return std::max(0.0f, 1 - u * u); }
float halfWidth(float u) { return B * pow(section(u), 0.6f); }
float keel(float u) { return 0.04f * pow(u, 8) - 0.03f * pow(section(u), 0.7f); }
float sheer(float u) { return g + 0.012f * (u * u) + 0.03f * pow(u, 6); }

// The point of the hull surface at length u (−1 stern, +1 bow), height fraction v (0 keel, 1 gunwale)
// on side σ, let down by the lap l and set in by d.
Float3 hullPoint(float u, float v, float side, float lap, float inset) {
    const float s = section(u);
    const float k = keel(u);
    const float y = k + (sheer(u) - k) * pow(v, 1.35f) - lap / 2 + (1 - v) * inset;
    const float z =
        side * std::max(0.0f, halfWidth(u) * (1 - (1 - v) * (1 - v)) + lap * pow(s, 0.6f) - v * inset);
    return {L * u, y, z};
}

float u12(int j) { return 2 * static_cast<float>(j) / 12 - 1; }

void planking(MeshBuilder& b, int rows) {
    for (const float side : {-1.0f, 1.0f})
        for (int i = 0; i < rows; ++i) {
            const float vA = static_cast<float>(i) / 4, vB = static_cast<float>(i + 1) / 4;
            const float lap = i == 0 ? 0 : 0.0028f;
            const Float3 row = i == 3 ? Pal::blue * 0.95f : Pal::wood * (i % 2 == 0 ? 0.92f : 0.84f);
            for (int j = 0; j < 12; ++j) {
                const float uA = u12(j), uB = u12(j + 1);
                b.polyFacing(
                    {hullPoint(uA, vA, side, lap, 0), hullPoint(uB, vA, side, lap, 0),
                     hullPoint(uB, vB, side, 0, 0), hullPoint(uA, vB, side, 0, 0)},
                    {0, -0.4f, side},
                    row * (1 + 0.04f * ModelMath::sin(2.3f * static_cast<float>(j) + static_cast<float>(i))));
                b.polyFacing({hullPoint(uA, vA, side, 0, 0.004f), hullPoint(uB, vA, side, 0, 0.004f),
                              hullPoint(uB, vB, side, 0, 0.004f), hullPoint(uA, vB, side, 0, 0.004f)},
                             {0, 0.4f, -side}, Pal::wood * 0.66f * (1 - 0.1f * std::fabs((uA + uB) / 2)));
            }
        }
}

void rail(MeshBuilder& b) {
    b.withColor(Pal::woodDark, [&] {
        for (const float side : {-1.0f, 1.0f}) {
            const auto at = [&](float u) { return Float3(L * u, sheer(u) + 0.002f, side * halfWidth(u)); };
            for (int k = 1; k <= 10; ++k)
                b.beam(at(u12(k)), at(u12(k + 1)), 0.0045f, 4);
        }
    });
}

void stemsAndKeel(MeshBuilder& b) {
    for (const float e : {-1.0f, 1.0f}) {
        const Float3 a{0.96f * L * e, keel(0.96f * e), 0};
        const Float3 foot{(L + 0.006f) * e, sheer(e) - 0.01f, 0};
        const Float3 head{(L + 0.02f) * e, sheer(e) + 0.022f, 0};
        b.withColor(Pal::woodDark * 1.05f, [&] {
            b.beam(a, foot, 0.007f, 5);
            b.beam(foot, head, 0.007f, 5, 0.0055f);
        });
        if (e > 0)
            b.withColor(Pal::blue * 0.9f, [&] {
                b.blob(head + Float3(0.002f, 0.004f, 0), {0.009f, 0.009f, 0.008f}, 1, 0, false, 0.08f);
            });
    }
    const float k = keel(0.92f) - 0.002f;
    b.withColor(Pal::woodDark, [&] { b.beam({-0.92f * L, k, 0}, {0.92f * L, k, 0}, 0.005f, 4); });
}

void frames(MeshBuilder& b, bool finished) {
    const float top = finished ? 0.96f : 1.0f;
    b.withColor(Pal::woodDark * 0.9f, [&] {
        for (const float u : {-0.66f, -0.4f, -0.14f, 0.12f, 0.38f, 0.64f})
            for (const float side : {-1.0f, 1.0f}) {
                const Float3 p[4] = {
                    hullPoint(u, 0.12f, side, 0, 0.006f), hullPoint(u, 0.45f, side, 0, 0.006f),
                    hullPoint(u, 0.75f, side, 0, 0.006f), hullPoint(u, top, side, 0, 0.006f)};
                for (int i = 0; i < 3; ++i)
                    b.beam(p[i], p[i + 1], 0.0032f, 3);
            }
    });
}

void thwart(MeshBuilder& b, float x, float y, float width, float kneeWidth) {
    const float W = 2 * B * pow(std::max(0.0f, 1 - (x / L) * (x / L)), 0.6f) - 0.006f;
    b.withColor(Pal::woodLight * 0.92f, [&] { b.box({x, y, 0}, {width, 0.008f, W}, 0.002f); });
    b.withColor(Pal::woodDark, [&] {
        for (const float s : {-1.0f, 1.0f})
            b.box({x, y - 0.012f, s * (W / 2 - 0.006f)}, {kneeWidth, 0.016f, 0.006f}, 0.001f);
    });
}

void fittings(MeshBuilder& b) {
    b.withColor(Pal::woodLight * 0.82f, [&] {
        for (const float z : {-0.026f, 0.0f, 0.026f})
            b.box({-0.01f, -0.006f, z}, {0.3f, 0.004f, 0.022f}, 0.001f);
    });
    thwart(b, Skiff::seatX, 0.025f, 0.04f, 0.02f);
    thwart(b, -0.16f, sheer(-0.64f) - 0.016f, 0.034f, 0.017f);
    thwart(b, 0.175f, sheer(0.7f) - 0.014f, 0.028f, 0.014f);
    for (const Float3& lock : Skiff::locks) {
        b.withColor(Pal::woodDark, [&] {
            b.box({lock.x, g + 0.004f, 0.97f * lock.z}, {0.03f, 0.008f, 0.012f}, 0.002f);
        });
        b.withColor(Pal::timber, [&] {
            for (const float dx : {-0.008f, 0.008f})
                b.cylinder({lock.x + dx, g + 0.006f, lock.z}, 0.0022f, 0.016f, 4);
        });
        b.withColor(rope, [&] {
            b.cylinder({lock.x, lock.y - 0.002f, lock.z}, 0.0055f, 0.003f, 6, std::nullopt, false);
        });
    }
    b.withColor(rope, [&] {
        const auto coil = [](int k) {
            const float a = static_cast<float>(k) * 2 * pi / 8;
            return Float3(0.2f + 0.016f * ModelMath::cos(a), 0.002f, 0.016f * ModelMath::sin(a));
        };
        for (int k = 0; k < 8; ++k)
            b.beam(coil(k), coil(k + 1), 0.0042f, 4);
        b.beam({0.216f, 0.005f, 0}, {L + 0.004f, g + 0.03f, 0}, 0.0022f, 3);
    });
}

} // namespace

void skiffHull(MeshBuilder& b, Float3 at, float yaw, float scale, int strakes, bool oars) {
    if (strakes < 0) throw std::invalid_argument("a hull has no negative number of strakes");
    const int rows = std::min(strakes, 4);
    const bool finished = rows >= 4;
    const bool saved = b.groundAO;
    b.groundAO = false;
    b.with(Mat4::translation(at) * ModelMath::rotationY(yaw) * Mat4::diagonal({scale, scale, scale, 1}), [&] {
        planking(b, rows);
        if (finished) rail(b);
        stemsAndKeel(b);
        frames(b, finished);
        if (finished) fittings(b);
        if (oars) {
            b.with(Mat4::translation({-0.02f, 0.041f, -0.03f}) * ModelMath::rotationY(-0.05f),
                   [&] { oarShape(b); });
            b.with(Mat4::translation({-0.02f, 0.041f, 0.03f}) * ModelMath::rotationY(0.05f),
                   [&] { oarShape(b); });
        }
    });
    b.groundAO = saved;
}

void oarShape(MeshBuilder& b) {
    b.withColor(Pal::woodLight, [&] {
        b.beam({-0.062f, 0, 0}, {0.18f, 0, 0}, 0.0042f, 5, 0.0036f);
        b.box({0.21f, 0, 0}, {0.075f, 0.026f, 0.004f}, 0.0015f);
    });
    b.withColor(Pal::woodLight * 0.8f, [&] { b.beam({-0.09f, 0, 0}, {-0.06f, 0, 0}, 0.0034f, 5); });
    b.withColor(rgb(107, 74, 48), [&] { b.beam({-0.012f, 0, 0}, {0.016f, 0, 0}, 0.0052f, 5); });
    b.withColor(Pal::blue * 0.95f, [&] { b.box({0.242f, 0, 0}, {0.014f, 0.027f, 0.0046f}, 0.0015f); });
}

ModelDef skiff() {
    ModelDef def(840);
    skiffHull(*def.builder, {0, 0, 0}, 0, 1, 4, false);
    return def;
}

ModelDef oar() {
    ModelDef def(842);
    def.builder->groundAO = false;
    oarShape(*def.builder);
    return def;
}

} // namespace om::VillageModels
