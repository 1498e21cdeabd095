// SceneGround: the full-detail path's ground: the terrain meshes by chunk of the ground's plan with the coast
// laid into them, the water sheet, and the road meshes with their detail chunks, each chunk rebuilt when its
// change key moves. The coast can be built ahead of the first frame on a worker thread.
#pragma once

#include "OstrelGame/Scene/SceneGrid.hpp"
#include "OstrelModels/Ground/GroundKeys.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModels/Ground/Shoreline.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om {

class SceneBatches;
class Simulation;
struct Terrain;

class SceneGround final {
  public:
    // One full-detail ground mesh per chunk of the ground's chunk plan, with the change key it was built for.
    struct GroundChunkMesh {
        std::optional<MeshHandle> mesh;
        std::uint64_t signature = 0;
    };
    struct RoadDetailMesh {
        std::int64_t x = 0, y = 0;
        MeshHandle mesh;
    };
    // The full-detail road meshes of one road chunk, with the change key they were built at.
    struct RoadChunkMeshes {
        std::uint64_t signature = 0;
        std::optional<MeshHandle> base;
        std::vector<RoadDetailMesh> detail; // by the chunk the detail falls in
        // Releases the meshes and forgets them (and the key), so that none is released twice.
        void release(RenderBackend& renderer);
    };

    // The map's coast as the full-detail ground takes it: the shoreline, the coast strip, the ground's chunk
    // plan and the water sheet, worked out from the terrain alone.
    struct CoastBuild {
        Shoreline shoreline;
        Shoreline::CoastGeometry coast;
        RealmGround::GroundChunkPlan plan;
        MeshData water;
    };
    static CoastBuild buildCoast(const Terrain& t);
    // Starts building the realm's coast on a worker thread from a copy of its terrain, so that the frame that
    // first needs it only takes it, waiting for what is left of the build. A build is taken only by a frame
    // of the same map at the same terrain version; any other frame builds its own.
    void prepare(const Simulation& sim);

    // Brings the ground, water and road meshes up to date with the local realm and the other realms drawn.
    void sync(RenderBackend& renderer, const Simulation& sim, std::span<const Simulation* const> realms);
    // The ground chunks, the water sheet and the road meshes as batches, with the road detail chunks meeting
    // the tiles drawn when `roadDetail`.
    void draw(SceneBatches& batches, RenderFrame& frame, const SceneGrid::Bounds& bounds,
              bool roadDetail) const;
    // Releases the ground, water and road meshes and forgets their keys; the keys are forgotten even without
    // a renderer.
    void release(RenderBackend* renderer);

    const std::vector<GroundChunkMesh>& chunks() const { return chunks_; }
    std::optional<MeshHandle> water() const { return water_; }
    const std::vector<RoadChunkMeshes>& roads() const { return roads_; }
    // How many times some ground chunks were rebuilt.
    std::int64_t rebuilds() const { return rebuilds_; }

  private:
    // The coast for the terrain: the one started by prepare when it was started for this map at this terrain
    // version, else one built now.
    CoastBuild takeCoast(const Terrain& t, std::int64_t terrainVersion);
    // Rebuilds the road chunks whose change key moved since they were built.
    void syncRoads(RenderBackend& renderer, const Simulation& sim, std::span<const Simulation* const> realms);

    std::vector<GroundChunkMesh> chunks_;
    std::optional<RealmGround::GroundChunkPlan> plan_;
    std::vector<std::uint64_t> signatures_;
    std::vector<std::uint8_t> wanted_;
    std::optional<MeshHandle> water_;
    std::vector<RoadChunkMeshes> roads_;
    std::optional<std::string> key_;
    std::optional<std::string> roadKey_;
    GroundKeys keys_;
    std::vector<std::uint64_t> roadSignatures_;
    std::vector<std::uint8_t> roadWanted_;
    std::optional<Shoreline> shoreline_;
    std::optional<Shoreline::CoastGeometry> coast_;
    // The coast being built off the frame, with the map and terrain version it is built for.
    std::future<CoastBuild> coastBuild_;
    std::uint64_t coastBuildSeed_ = 0;
    std::int64_t coastBuildWidth_ = 0;
    std::int64_t coastBuildHeight_ = 0;
    std::int64_t coastBuildVersion_ = 0;
    std::int64_t rebuilds_ = 0;
};

} // namespace om
