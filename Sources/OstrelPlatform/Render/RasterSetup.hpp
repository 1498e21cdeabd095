// The rasterizer's first stage for one run of instances: the vertex stage (lighting and fog per vertex),
// near-plane clipping and triangle set-up, each triangle filed under the bands of rows it reaches, in
// the order the frame gives. Runs of instances are set up on different threads.
#pragma once

#include "OstrelPlatform/Render/RasterFrame.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace om {

// One batch to draw: its mesh and instances, and the place of its first instance among every instance
// drawn.
struct RasterBatch {
    const MeshData* mesh = nullptr;
    std::span<const DrawInstance> instances;
    std::size_t firstInstance = 0;
};

class RasterChunk {
  public:
    // The clip-space vertex of one instance's mesh, lit and fogged.
    struct ClipVertex {
        Float4 clip;
        Float3 color;
    };

    // Sets up the instances first … last − 1 (places among every instance of `batches`), binning their
    // triangles into `bandCount` bands of rasterBandRows rows. With `reject`, instances wholly outside
    // the view are skipped.
    void setUp(const RasterTerms& t, std::span<const RasterBatch> batches, std::size_t first,
               std::size_t last, std::size_t bandCount, bool reject);

    const ScreenTriangle& triangle(std::uint32_t i) const { return triangles_[i]; }
    // The triangles reaching one band, in frame order.
    std::span<const std::uint32_t> bin(std::size_t band) const { return bins_[band]; }
    std::int64_t skipped() const { return skipped_; }

  private:
    // The distinct positions and normals of one mesh (equal when their bits are): the vertex stage
    // transforms each once per instance, as every vertex sharing one would get the same bits.
    struct Sharing {
        std::vector<std::uint32_t> positionOf, normalOf; // per vertex: its entry in positions, normals
        std::vector<std::uint32_t> positions, normals;   // the first vertex with each
        std::vector<std::uint32_t> table;                // open addressing, vertex indices
        void build(const MeshData& mesh);
    };

    // Finds the mesh's distinct positions and normals and sizes the per-instance lists for it.
    void sizeFor(const MeshData& mesh);
    void setUpInstance(const RasterTerms& t, const MeshData& mesh, const DrawInstance& instance,
                       const Mat4& mvp);
    void addTriangle(const RasterTerms& t, const float (&x)[3], const float (&y)[3], const float (&z)[3],
                     const Float3 (&c)[3]);
    void addClipped(const RasterTerms& t, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c);

    Sharing sharing_;
    // Per distinct position of the instance: clip position, fog amount, screen position and side code.
    std::vector<Float4> clip_;
    std::vector<float> fogAmount_, sx_, sy_, sz_;
    std::vector<std::uint8_t> codes_;
    std::vector<float> facing_;  // per distinct normal: max(N · L, 0)
    std::vector<Float3> colors_; // per vertex
    std::vector<ClipVertex> polygon_;
    std::vector<ScreenTriangle> triangles_;
    std::vector<std::vector<std::uint32_t>> bins_; // per band, indices into triangles_
    std::int64_t skipped_ = 0;                     // instances outside the view
};

} // namespace om
