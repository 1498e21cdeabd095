// SoftRasterizer: draws the meshes of a RenderFrame into a HostSurface on the CPU, lit per vertex by
// the sun, a grey ambient term, night glow and distance fog, ground cooler outside the realm and old
// parchment where the realm has not explored, with a depth buffer and no blending.
// Instances beyond a side or the near plane are skipped, and of a large mesh each part of its triangles
// beyond one. The vertex stage and triangle set-up are split by runs of instances (and of parts of
// large ones) over worker threads, each run filing its triangles under the bands of rows they reach; the fill
// is split by bands, each band filled by one thread with every triangle that reaches it in frame order. Every
// pixel sees its triangles in frame order, so the image is the same bytes at any thread count.
#pragma once

#include "OstrelPlatform/Render/HostSurface.hpp"
#include "OstrelPlatform/Render/RasterMesh.hpp"
#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace om {

class WorkerPool;
class RasterChunk;
class BandCanvas;
struct RasterBatch;
struct RasterPiece;

class SoftRasterizer {
  public:
    using MeshLookup = std::function<const MeshData*(MeshHandle)>;
    // A mesh and the sharing its owner keeps beside it; no data for an unknown handle.
    using RasterMeshLookup = std::function<RasterMesh(MeshHandle)>;

    // `threads` counts the calling thread; 0 takes the processors the process may run on (at most 8).
    explicit SoftRasterizer(int threads = 0);
    ~SoftRasterizer();
    SoftRasterizer(const SoftRasterizer&) = delete;
    SoftRasterizer& operator=(const SoftRasterizer&) = delete;

    // Draws every opaque and water batch into the surface (which the caller has cleared) and returns
    // the number of pixel writes. A 0 × 0 surface returns 0 and leaves the depth buffer as it was.
    // With `clearPixel`, every pixel is first set to it, band by band on the worker threads: the same
    // bytes as clearing the surface before the draw. Once the buffers have grown to the frame, a draw
    // allocates nothing.
    std::int64_t draw(const RenderFrame& frame, HostSurface& surface, const MeshLookup& mesh,
                      std::optional<std::uint32_t> clearPixel = std::nullopt);
    // The same draw, for meshes whose owner keeps their sharing: a sharing not yet built is built here
    // (on the worker threads) and kept, so that later draws of the mesh skip that work.
    std::int64_t draw(const RenderFrame& frame, HostSurface& surface, const RasterMeshLookup& mesh,
                      std::optional<std::uint32_t> clearPixel = std::nullopt);

    int threads() const;
    void setThreads(int threads);
    // Skipping whole instances (and parts of large ones) outside the view (on by default); off only to
    // check that it changes no pixel.
    bool rejectsInstances() const { return rejectInstances_; }
    void setRejectsInstances(bool on) { rejectInstances_ = on; }
    std::span<const float> depth() const { return depth_; }
    // Instances of the last draw skipped whole as outside the view, each part of a large mesh counted
    // as one.
    std::int64_t lastSkippedInstances() const { return lastSkipped_; }

  private:
    std::unique_ptr<WorkerPool> pool_;
    bool rejectInstances_ = true;
    std::vector<float> depth_;
    std::vector<RasterBatch> batches_;
    std::vector<RasterPiece> pieces_;
    std::vector<RasterMesh> toShare_;                       // sharings to build in this draw
    std::vector<std::vector<std::uint32_t>> sharingTables_; // one per thread
    std::vector<std::unique_ptr<MeshSharing>> ownSharing_;  // per batch, for meshes without a keeper
    std::vector<std::size_t> chunkStarts_; // run k: pieces chunkStarts_[k] … chunkStarts_[k + 1] − 1
    std::vector<std::unique_ptr<RasterChunk>> chunks_;
    std::vector<std::unique_ptr<BandCanvas>> canvases_; // one per thread
    std::vector<std::size_t> bandLoads_, bandOrder_;
    std::vector<std::int64_t> bandCounts_;
    std::int64_t lastSkipped_ = 0;
};

} // namespace om
