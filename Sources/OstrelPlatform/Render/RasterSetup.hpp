// The rasterizer's first stage: the pieces to set up (instances, and parts of large ones, that may reach
// the view), then for one run of them the vertex stage (lighting and fog per vertex), near-plane clipping
// and triangle set-up, each triangle filed under the bands of rows it reaches, in the order the frame
// gives. Runs of pieces are set up on different threads.
#pragma once

#include "OstrelPlatform/Render/RasterFrame.hpp"
#include "OstrelPlatform/Render/RasterMesh.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace om {

// One batch to draw: its mesh (with its sharing built) and instances.
struct RasterBatch {
    const MeshData* mesh = nullptr;
    const MeshSharing* sharing = nullptr;
    std::span<const DrawInstance> instances;
};

// One piece to set up: an instance of a batch, or a part of one, with its model-view-projection and its
// work in vertices and triangles.
struct RasterPiece {
    Mat4 mvp;
    std::uint32_t batch = 0, instance = 0, part = 0;
    std::uint32_t work = 0;
};

// Appends the pieces of batch `b` to `pieces` in frame order, leaving out (with `reject`) those wholly
// outside the view; returns how many were left out.
std::int64_t listPieces(const RasterTerms& t, std::span<const RasterBatch> batches, std::uint32_t b,
                        bool reject, std::vector<RasterPiece>& pieces);

class RasterChunk {
  public:
    // The clip-space vertex of one instance's mesh, lit and fogged.
    struct ClipVertex {
        Float4 clip;
        Float3 color;
    };

    // Sets up a run of pieces of `batches`, binning their triangles into `bandCount` bands of
    // rasterBandRows rows.
    void setUp(const RasterTerms& t, std::span<const RasterBatch> batches,
               std::span<const RasterPiece> pieces, std::size_t bandCount);

    // The triangles that the bins' places refer to.
    const ScreenTriangle* triangles() const { return triangles_.data(); }
    // The triangles reaching one band, in frame order.
    std::span<const std::uint32_t> bin(std::size_t band) const {
        return {binned_.data() + binStarts_[band], binStarts_[band + 1] - binStarts_[band]};
    }

  private:
    // Makes the per-piece lists room enough for every part of a mesh with this sharing.
    void sizeFor(const MeshSharing& sharing);
    // The vertex stage transforms each distinct position and normal of the part once, as every vertex
    // sharing one would get the same bits.
    void setUpPiece(const RasterTerms& t, const MeshData& mesh, const MeshSharing::Part& part,
                    const DrawInstance& instance, const Mat4& mvp);
    // Adds the triangle of three screen positions (x, y, depth) and colours when its area and pixel box
    // are not empty, and files it under the bands it reaches.
    void addTriangle(const RasterTerms& t, const Float3& s0, const Float3& s1, const Float3& s2,
                     const Float3& c0, const Float3& c1, const Float3& c2);
    ScreenTriangle* newTriangle();
    void fileTriangle(std::int32_t ymin, std::int32_t ymax); // counts the last new triangle in its bands
    // Lays the bins out one after the other in one list and files every triangle in frame order.
    void fillBins(std::size_t bandCount);
    void addClipped(const RasterTerms& t, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c);

    // Per distinct position of the piece: clip position, fog amount, screen position and side code.
    std::vector<Float4> clip_;
    std::vector<float> fogAmount_;
    std::vector<Float3> screen_;
    std::vector<std::uint8_t> codes_;
    std::vector<float> facing_;  // per distinct normal: max(N · L, 0)
    std::vector<Float3> colors_; // per vertex
    std::vector<ClipVertex> polygon_;
    std::vector<ScreenTriangle> triangles_; // the first triangleCount_ are this frame's; the rest spare
    std::size_t triangleCount_ = 0;
    // The bins one after the other: band b's triangles (indices into triangles_) are binned_[binStarts_[b]]
    // … binned_[binStarts_[b + 1] − 1]. One list per run rather than one per band: a band's share moves
    // from frame to frame as figures walk and runs shift, and so many small lists would keep reaching new
    // high-water marks.
    std::vector<std::uint32_t> binned_; // the first binStarts_.back() are this frame's; the rest spare
    std::vector<std::size_t> binStarts_;
};

} // namespace om
