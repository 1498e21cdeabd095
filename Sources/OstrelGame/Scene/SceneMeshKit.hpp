// MeshKit: the small mesh accumulator the scene's low-detail models are written with. No transform stack,
// no random variation, no palette: every primitive writes finished vertices with explicit positions,
// normals, colours and a fixed ambient occlusion, then its triangle indices from the vertex count it
// started at. Model space in world units, y up; angles in radians.
#pragma once

#include "OstrelPlatform/Render/MeshData.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

struct MeshKit {
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    float material = 0; // written into every new vertex
    float sway = 0;
    float emissive = 0;

    // The unit normal of a triangle, turned to face `toward` (else up); (0, 1, 0) for a degenerate one.
    static Float3 faceNormal(Float3 a, Float3 b, Float3 c, std::optional<Float3> toward = std::nullopt);

    void quad(Float3 a, Float3 b, Float3 c, Float3 d, Float4 color,
              std::optional<Float3> normal = std::nullopt, float ao = 1,
              std::optional<Float3> toward = std::nullopt);
    void triangle(Float3 a, Float3 b, Float3 c, Float4 color, std::optional<Float3> toward = std::nullopt);
    // Five faces; no bottom.
    void box(Float3 lo, Float3 hi, Float4 color, std::optional<Float4> top = std::nullopt);
    // A gable roof whose ridge runs along x at y + h; the slopes overhang by 0.06, the gables do not.
    void roof(float hx, float hz, float y, float h, Float4 color, Float4 gable);
    // A latitude–longitude ellipsoid of separate quads.
    void blob(Float3 c, Float3 r, Float4 color, std::optional<Float4> top, int segments, int rings,
              bool flat);
    // Open at the bottom.
    void cone(Float3 base, float r, float h, Float4 color, std::optional<Float4> tip, int sides);
    // A tapered prism open at both ends.
    void prism(Float3 base, float r0, float r1, float h, Float4 color, int sides);
    // A 7 × 2 cloth strip in z = 0 from a pole at x = 0; cloth material with a sway growing to −1.
    void flagCloth(Float4 color);

    MeshData meshData() const { return {vertices, indices}; }

  private:
    std::uint32_t base() const { return static_cast<std::uint32_t>(vertices.size()); }
    void vertex(Float3 p, Float3 n, Float4 color, float ao);
    void quadIndices(std::uint32_t b);
};

} // namespace om
