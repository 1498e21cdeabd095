// The simple path's ground chunks: laid out over the map, each rebuilt only when what shows in it changed.
#include "OstrelGame/Scene/SceneGroundChunks.hpp"

#include "OstrelGame/Scene/SceneBatches.hpp"
#include "OstrelGame/Scene/SceneMeshes.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <string>

namespace om {

namespace {

std::int64_t columnsOf(const Terrain& t) {
    return (t.width + SceneGroundChunks::chunkSize - 1) / SceneGroundChunks::chunkSize;
}
std::int64_t rowsOf(const Terrain& t) {
    return (t.height + SceneGroundChunks::chunkSize - 1) / SceneGroundChunks::chunkSize;
}

} // namespace

bool SceneGroundChunks::resized(const Terrain& t) const {
    const std::int64_t cols = columnsOf(t);
    const std::int64_t rows = rowsOf(t);
    return cols != cols_ || rows != rows_ || static_cast<std::int64_t>(chunks_.size()) != cols * rows;
}

void SceneGroundChunks::sync(RenderBackend& renderer, const Simulation& sim, std::int64_t frameIndex) {
    const Terrain& t = sim.state.terrain;
    const std::int64_t cols = columnsOf(t);
    const std::int64_t rows = rowsOf(t);
    if (resized(t)) {
        cols_ = cols;
        rows_ = rows;
        chunks_.assign(static_cast<std::size_t>(cols * rows), Chunk{});
    }
    lastCheck_ = frameIndex;
    for (std::int64_t cy = 0; cy < rows; ++cy)
        for (std::int64_t cx = 0; cx < cols; ++cx) {
            Chunk& chunk = chunks_[static_cast<std::size_t>(cy * cols + cx)];
            const std::uint64_t s = SceneMeshes::chunkSignature(sim, cx, cy);
            if (s == chunk.signature) continue;
            // Forgotten as it is released: should the upload below fail, the chunk holds no handle that
            // a later check or a detach would release a second time.
            if (chunk.mesh) renderer.releaseMesh(*chunk.mesh);
            chunk.mesh.reset();
            MeshData m = SceneMeshes::chunkMesh(sim, cx, cy);
            if (!m.isEmpty())
                chunk.mesh = renderer.makeMesh(std::move(m),
                                               "terrain." + std::to_string(cx) + "." + std::to_string(cy));
            chunk.signature = s;
            ++rebuilds_;
        }
}

bool SceneGroundChunks::draw(SceneBatches& batches, RenderFrame& frame, const SceneGrid::Bounds& b) const {
    if (rows_ <= 0 || cols_ <= 0) return false;
    for (std::int64_t cy = b.minY / chunkSize; cy <= std::min(b.maxY / chunkSize, rows_ - 1); ++cy)
        for (std::int64_t cx = b.minX / chunkSize; cx <= std::min(b.maxX / chunkSize, cols_ - 1); ++cx) {
            const std::size_t i = static_cast<std::size_t>(cy * cols_ + cx);
            if (i < chunks_.size() && chunks_[i].mesh)
                batches.push(frame, *chunks_[i].mesh, RenderPass::opaque)
                    .push_back(SceneGrid::instance(Mat4::identity()));
        }
    return true;
}

void SceneGroundChunks::release(RenderBackend& renderer) const {
    for (const Chunk& c : chunks_)
        if (c.mesh) renderer.releaseMesh(*c.mesh);
}

} // namespace om
