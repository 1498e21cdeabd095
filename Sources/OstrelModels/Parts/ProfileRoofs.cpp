// Roofs of any cross-section: a (z, y) profile extruded along x, its two gable ends, and the gambrel
// section.
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <cmath>

namespace om {

namespace {

// The profile's height at z: the first segment that brackets z, else the first point's height.
float interpY(std::span<const Float2> profile, float z) {
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Float2 a = profile[i], b = profile[i + 1];
        if (a.x == b.x) continue;
        if ((a.x - z) * (b.x - z) <= 0) return a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x);
    }
    return profile[0].y;
}

} // namespace

std::array<Float2, 5> MeshBuilder::gambrel(float halfD, float y, float knee, float rise, float overhang) {
    const float e = halfD + overhang;
    const float y0 = y - 0.9f * overhang;
    return {Float2(e, y0), Float2(0.78f * halfD, y + knee), Float2(0, y + rise),
            Float2(-0.78f * halfD, y + knee), Float2(-e, y0)};
}

void MeshBuilder::profileEnds(float halfW, float halfD, float base, std::span<const Float2> profile,
                              Float3 endColor) {
    std::vector<Float2> outline{{halfD, base}};
    for (const Float2& p : profile)
        if (std::fabs(p.x) <= halfD + 0.0001f) outline.push_back(p);
    if (profile.size() >= 2) {
        if (profile.front().x > halfD)
            outline.insert(outline.begin() + 1, Float2(halfD, interpY(profile, halfD)));
        if (profile.back().x < -halfD) outline.push_back({-halfD, interpY(profile, -halfD)});
    }
    outline.push_back({-halfD, base});
    if (outline.size() < 3) return; // not a valid outline: nothing to close
    std::vector<Float3> points(outline.size());
    withColor(endColor, [&] {
        for (const float s : {-1.0f, 1.0f}) {
            for (std::size_t i = 0; i < outline.size(); ++i)
                points[i] = {s * halfW, outline[i].y, outline[i].x};
            polyFacing(points, {s, 0, 0});
        }
    });
}

void MeshBuilder::profileRoof(float halfW, std::span<const Float2> profile, Float3 roofColor, bool thatch,
                              float thickness) {
    if (profile.size() < 2) return;
    const float slab = thatch ? 1.9f * thickness : thickness;
    const float spacing = thatch ? 0.09f : 0.065f;
    const Float3 courseColor = roofColor * (thatch ? 0.8f : 0.72f);
    const float courseRadius = thatch ? 0.012f : 0.006f;
    const float vergeRadius = thatch ? 0.014f : 0.011f;
    const Material topMaterial = thatch ? Material::thatch : Material::shingle;
    const Float3 c0 = color;
    const Material m0 = material;

    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Float2 a = profile[i], b = profile[i + 1];
        const Float3 n = OMath::normalize({0, -(b.x - a.x), b.y - a.y});
        const Float3 p0{-halfW, a.y, a.x}, p1{halfW, a.y, a.x}, p2{halfW, b.y, b.x}, p3{-halfW, b.y, b.x};
        const Float3 down = n * slab;
        material = topMaterial;
        color = roofColor * (i % 2 == 0 ? 0.95f : 1.01f);
        polyFacing({p0, p1, p2, p3}, n);
        material = m0;
        color = roofColor * 0.5f;
        polyFacing({p0 - down, p1 - down, p2 - down, p3 - down}, -n);
        color = roofColor * 0.7f;
        polyFacing({p0, p3, p3 - down, p0 - down}, {-1, 0, 0});
        polyFacing({p1, p2, p2 - down, p1 - down}, {1, 0, 0});
        const Float2 ab = b - a;
        const auto courses = std::max<std::int64_t>(1, ModelMath::truncate(OMath::length(ab) / spacing));
        const Float2 lift = Float2(n.z, n.y) * 0.004f;
        color = courseColor;
        for (std::int64_t k = 1; k <= courses; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(courses + 1);
            const Float2 p = a + ab * u + lift;
            beam({-halfW, p.y, p.x}, {halfW, p.y, p.x}, courseRadius, 4);
        }
        const Float2 under = Float2(n.z, n.y) * (0.3f * slab);
        const Float2 a2 = a - under, b2 = b - under;
        color = Pal::timber;
        for (const float x : {-(halfW + 0.006f), halfW + 0.006f})
            beam({x, a2.y, a2.x}, {x, b2.y, b2.x}, vergeRadius, 4);
        color = c0;
    }

    color = thatch ? roofColor * 0.84f : Pal::timber;
    const float drop = thatch ? 0.01f : thickness;
    const float trimRadius = thatch ? 0.03f : 0.6f * thickness;
    const int trimSegments = thatch ? 7 : 4;
    for (const Float2& p : {profile.front(), profile.back()})
        beam({-halfW, p.y - drop, p.x}, {halfW, p.y - drop, p.x}, trimRadius, trimSegments);
    const float ridgeRadius = thatch ? 0.04f : 1.3f * thickness;
    for (std::size_t j = 1; j + 1 < profile.size(); ++j) {
        const Float2 p = profile[j];
        if (!(p.y >= profile[j - 1].y && p.y >= profile[j + 1].y)) continue;
        color = roofColor * 0.66f;
        beam({-halfW - 0.01f, p.y + 0.008f, p.x}, {halfW + 0.01f, p.y + 0.008f, p.x}, ridgeRadius, 6);
    }
    color = c0;
}

} // namespace om
