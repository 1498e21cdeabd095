// The software rasterizer's frame: the batches to draw, the pieces of them that may reach the view, runs
// of those of about equal work for the set-up stage, then the bands of rows for the fill, each stage one
// call on the worker pool.
#include "OstrelPlatform/Render/SoftRasterizer.hpp"

#include "OstrelPlatform/Render/RasterFill.hpp"
#include "OstrelPlatform/Render/RasterSetup.hpp"
#include "OstrelPlatform/Render/WorkerPool.hpp"
#include "OstrelPlatform/Services/UsableProcessors.hpp"

#include <algorithm>

namespace om {

namespace {

// The processors the process may run on, at most 8: a thread beyond them would be descheduled in the
// middle of its share while the frame waits for it.
int usableThreads() { return std::clamp(usableProcessors(), 1, 8); }

} // namespace

SoftRasterizer::SoftRasterizer(int threads) { setThreads(threads); }

SoftRasterizer::~SoftRasterizer() = default;

int SoftRasterizer::threads() const { return pool_->threads(); }

void SoftRasterizer::setThreads(int threads) {
    if (threads <= 0) threads = usableThreads();
    if (pool_ && pool_->threads() == threads) return;
    pool_ = std::make_unique<WorkerPool>(threads);
    while (canvases_.size() < static_cast<std::size_t>(threads))
        canvases_.push_back(std::make_unique<BandCanvas>());
    sharingTables_.resize(std::max(sharingTables_.size(), static_cast<std::size_t>(threads)));
}

std::int64_t SoftRasterizer::draw(const RenderFrame& frame, HostSurface& surface, const MeshLookup& lookup,
                                  std::optional<std::uint32_t> clearPixel) {
    // Without a keeper, each batch's mesh gets its sharing built afresh in room kept for that batch.
    std::size_t used = 0;
    return draw(
        frame, surface,
        [&](MeshHandle handle) -> RasterMesh {
            const MeshData* data = lookup(handle);
            if (!data) return {};
            if (used == ownSharing_.size()) ownSharing_.push_back(std::make_unique<MeshSharing>());
            MeshSharing& sharing = *ownSharing_[used++];
            sharing.forget();
            return {data, &sharing};
        },
        clearPixel);
}

std::int64_t SoftRasterizer::draw(const RenderFrame& frame, HostSurface& surface,
                                  const RasterMeshLookup& lookup, std::optional<std::uint32_t> clearPixel) {
    const std::int64_t width = surface.width(), height = surface.height();
    if (width <= 0 || height <= 0) return 0;
    // Every entry is written by the fill, 1 where no triangle reaches.
    depth_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const RasterTerms terms =
        rasterTerms(frame, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));

    // The batches to draw, in frame order.
    batches_.clear();
    toShare_.clear();
    for (const DrawBatch& batch : frame.batches) {
        if (batch.pass == RenderPass::ghost || batch.instances.empty()) continue;
        const RasterMesh mesh = lookup(batch.mesh);
        if (!mesh.data || mesh.data->indices.empty()) continue;
        if (!mesh.sharing->built() && !mesh.sharing->queued) {
            mesh.sharing->queued = true;
            toShare_.push_back(mesh);
        }
        batches_.push_back({mesh.data, mesh.sharing, batch.instances});
    }
    // New meshes (a rebuilt chunk, a model first seen) find their sharing side by side.
    pool_->run(toShare_.size(), [&](std::size_t k, int thread) {
        toShare_[k].sharing->build(*toShare_[k].data, sharingTables_[static_cast<std::size_t>(thread)]);
        toShare_[k].sharing->queued = false;
    });
    // The pieces that may reach the view.
    pieces_.clear();
    lastSkipped_ = 0;
    for (std::size_t b = 0; b < batches_.size(); ++b)
        lastSkipped_ += listPieces(terms, batches_, static_cast<std::uint32_t>(b), rejectInstances_, pieces_);
    std::size_t work = 0;
    for (const RasterPiece& piece : pieces_)
        work += piece.work;

    // Runs of pieces of about equal work, several per thread so that uneven runs even out.
    const int threadCount = pool_->threads();
    const std::size_t wantedChunks = threadCount == 1 ? 1 : static_cast<std::size_t>(8 * threadCount);
    chunkStarts_.assign(1, 0);
    std::size_t done = 0;
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        // A run ends once it reaches its share of the work.
        done += pieces_[k].work;
        if (done * wantedChunks >= work * chunkStarts_.size() && k + 1 < pieces_.size())
            chunkStarts_.push_back(k + 1);
    }
    chunkStarts_.push_back(pieces_.size());
    const std::size_t chunkCount = pieces_.empty() ? 0 : chunkStarts_.size() - 1;
    while (chunks_.size() < chunkCount)
        chunks_.push_back(std::make_unique<RasterChunk>());

    const auto bandCount = static_cast<std::size_t>((height + rasterBandRows - 1) / rasterBandRows);
    pool_->run(chunkCount, [&](std::size_t c, int) {
        chunks_[c]->setUp(terms, batches_,
                          std::span(pieces_).subspan(chunkStarts_[c], chunkStarts_[c + 1] - chunkStarts_[c]),
                          bandCount);
    });

    for (int thread = 0; thread < threadCount; ++thread)
        canvases_[static_cast<std::size_t>(thread)]->reserve(static_cast<std::int32_t>(width));
    // Bands are handed out busiest first (by triangles), so that no thread is left with a busy band
    // when the others have finished; which thread fills a band changes no pixel.
    bandCounts_.assign(bandCount, 0);
    bandLoads_.assign(bandCount, 0);
    bandOrder_.resize(bandCount);
    for (std::size_t band = 0; band < bandCount; ++band) {
        for (std::size_t c = 0; c < chunkCount; ++c)
            bandLoads_[band] += chunks_[c]->bin(band).size();
        bandOrder_[band] = band;
    }
    std::sort(bandOrder_.begin(), bandOrder_.end(), [&](std::size_t a, std::size_t b) {
        return bandLoads_[a] != bandLoads_[b] ? bandLoads_[a] > bandLoads_[b] : a < b;
    });
    std::uint32_t* pixels = surface.mutablePixels().data();
    float* depth = depth_.data();
    pool_->run(bandCount, [&](std::size_t job, int thread) {
        const std::size_t band = bandOrder_[job];
        const auto y0 = static_cast<std::int32_t>(band) * rasterBandRows;
        const auto y1 = static_cast<std::int32_t>(std::min<std::int64_t>(height, y0 + rasterBandRows));
        if (bandLoads_[band] == 0) {
            if (clearPixel) std::fill(pixels + y0 * width, pixels + y1 * width, *clearPixel);
            std::fill(depth + y0 * width, depth + y1 * width, 1.0f);
            return;
        }
        BandCanvas& canvas = *canvases_[static_cast<std::size_t>(thread)];
        canvas.begin(y0, y1, static_cast<std::int32_t>(width), pixels, clearPixel);
        std::int64_t written = 0;
        for (std::size_t c = 0; c < chunkCount; ++c)
            written += canvas.fill(chunks_[c]->triangles(), chunks_[c]->bin(band));
        canvas.end(pixels, depth);
        bandCounts_[band] = written;
    });

    std::int64_t total = 0;
    for (const std::int64_t n : bandCounts_)
        total += n;
    return total;
}

} // namespace om
