// SceneGroundChunks: the simple path's ground, one mesh per square of 16 × 16 tiles laid out over the map,
// each with the signature of what showed in it when it was built.
#pragma once

#include "OstrelGame/Scene/SceneGrid.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class SceneBatches;
class Simulation;
struct Terrain;

class SceneGroundChunks final {
  public:
    static constexpr std::int64_t chunkSize = 16;
    static constexpr std::uint64_t noSignature = 0xFFFFFFFFFFFFFFFFull;

    struct Chunk {
        std::optional<MeshHandle> mesh;
        std::uint64_t signature = noSignature;
    };

    // Whether the chunks were laid out for a map of another size (or not at all).
    bool resized(const Terrain& t) const;
    // Lays the chunks out afresh when the map's size changed, then rebuilds each chunk whose signature
    // changed, noting the frame as the last check. A renderer error ends the sync; the chunk being rebuilt
    // has forgotten its released mesh and keeps its old signature, so the next check rebuilds it without
    // releasing that mesh again.
    void sync(RenderBackend& renderer, const Simulation& sim, std::int64_t frameIndex);
    // Whether the chunks are due for a check at this frame.
    bool due(std::int64_t frameIndex, std::int64_t interval) const {
        return frameIndex - lastCheck_ >= interval;
    }
    // One opaque batch per chunk meeting the tiles drawn; false when the map has no chunks.
    bool draw(SceneBatches& batches, RenderFrame& frame, const SceneGrid::Bounds& bounds) const;

    // Releases every chunk's mesh, which stays recorded until cleared.
    void release(RenderBackend& renderer) const;
    void clear() { chunks_.clear(); }
    // Clears the chunks and makes the next frame check them.
    void forget() {
        chunks_.clear();
        lastCheck_ = -1000;
    }

    const std::vector<Chunk>& chunks() const { return chunks_; }
    std::int64_t lastCheck() const { return lastCheck_; }
    std::int64_t rebuilds() const { return rebuilds_; }

  private:
    std::vector<Chunk> chunks_;
    std::int64_t cols_ = 0;
    std::int64_t rows_ = 0;
    std::int64_t lastCheck_ = -1000;
    std::int64_t rebuilds_ = 0;
};

} // namespace om
