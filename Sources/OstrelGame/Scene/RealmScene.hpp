// RealmScene: the one long-lived object that turns the local realm (and the other realms handed to it)
// into a render frame every frame. A read-only view of the simulation: it never changes it. It owns every
// mesh it uploaded, the animation state that lasts from frame to frame and the render settings the shell
// writes into it; it holds the renderer weakly and does nothing that needs it once the renderer is gone.
#pragma once

#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelGame/Scene/DetailModels.hpp"
#include "OstrelGame/Scene/SceneColours.hpp"
#include "OstrelGame/Scene/SceneDoors.hpp"
#include "OstrelGame/Scene/SceneFigureKeys.hpp"
#include "OstrelGame/Scene/SceneFigureMemory.hpp"
#include "OstrelGame/Scene/SceneGrid.hpp"
#include "OstrelGame/Scene/SceneMeshes.hpp"
#include "OstrelGame/Scene/SceneRoads.hpp"
#include "OstrelGame/Scene/SceneSelection.hpp"
#include "OstrelModels/Effects/Particles3D.hpp"
#include "OstrelModels/Ground/GroundKeys.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModels/Ground/Shoreline.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <algorithm>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct GameCamera;
struct ScenePass;
struct Worker;
struct Terrain;
struct WorldState;

// What the interface hands the scene each frame.
struct SceneMarkers {
    struct Ghost {
        BuildingType type;
        Tile tile;
        Facing facing;
        bool ok = false;
    };
    std::optional<Tile> hover;
    std::optional<EntityRef> selection;
    std::optional<Ghost> ghost;
    std::vector<Tile> roadPreview;
    bool roadPreviewValid = true;
    std::vector<Tile> tradePreview;
    // The other realms to draw; when empty the local realm's own rivals are drawn.
    std::vector<const Simulation*> otherRealms;
};

class RealmScene final {
  public:
    static constexpr std::int64_t chunkSize = 16;
    static constexpr std::uint64_t noSignature = 0xFFFFFFFFFFFFFFFFull;

    struct Chunk {
        std::optional<MeshHandle> mesh;
        std::uint64_t signature = noSignature;
    };
    using Mark = SceneMark;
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

    RealmScene() = default;
    RealmScene(const RealmScene&) = delete;
    RealmScene& operator=(const RealmScene&) = delete;

    // Uploads the low-detail model set and, with full detail, the model library; with simple detail the
    // rider, the pack donkey and the ground patch instead. A renderer error reaches the caller; what was
    // uploaded before it stays recorded. A mesh already held under a key is released when replaced.
    void attach(const std::shared_ptr<RenderBackend>& renderer);
    // Releases every mesh the scene holds, each once; without a live renderer nothing changes.
    void detach();
    // Forgets everything that belongs to one simulation; keeps the models, the library and the settings.
    void reset();

    // Fills the frame's constants: camera, sun and sky light, fog, the sun's shadow matrix, the animation
    // clock, the dimming and the render flags word. Touches nothing else of the frame or the scene.
    void light(RenderFrame& frame, const Simulation& sim, const GameCamera& camera, float alpha,
               float time) const;
    // The render flags word: 8 × effects (0…2) + 1 outlines off + 2 weather on + 4 shadows off.
    float flagsWord() const;

    // One frame of the local realm and the other realms: lit, culled to what the camera sees, drawn on
    // the full-detail path when the model library is loaded, else on the simple path. Renderer errors
    // from rebuilding a mesh reach the caller.
    RenderFrame frame(const Simulation& sim, const GameCamera& camera, const SceneMarkers& markers,
                      float alpha, float time);
    // The same into a frame kept by the caller, whose lists keep their capacity from frame to frame.
    void frame(RenderFrame& out, const Simulation& sim, const GameCamera& camera, const SceneMarkers& markers,
               float alpha, float time);

    // Appends an opaque batch of the low-detail model under the key; nothing for an empty list or a key
    // that was never uploaded.
    void add(RenderFrame& frame, std::string_view key, const std::vector<DrawInstance>& instances);
    // The body and roof boxes of one building on the simple path (a site has no roof).
    static void buildingInstances(const Building& building, const Terrain& terrain,
                                  std::optional<Float4> color, bool selected,
                                  std::vector<DrawInstance>& bodies, std::vector<DrawInstance>& roofs);
    // The hover ring, the selection rings, the ghost's footprint, box (with ghostModel) and flag ring, and
    // the road and trade previews, as "tile", "ring" and "house" batches.
    void markerBatches(RenderFrame& frame, const Simulation& sim, const SceneMarkers& markers,
                       bool ghostModel);

    // One jointed figure of a settler or soldier at a foot point, turned by yaw.
    void figure(InstanceGroups& groups, const Worker& worker, Float3 at, float yaw, const FigureGait& gait,
                float time, const Simulation& sim, bool detailed, std::optional<Float3> cloth);

    // The simple path's ground chunks: at once when the map's size changed (everything of the old map is
    // forgotten through reset first), otherwise only when `force`; a chunk is rebuilt when its signature
    // changed. A renderer error ends the sync; the chunk being rebuilt has forgotten its released mesh and
    // keeps its old signature, so the next check rebuilds it without releasing that mesh again.
    void syncChunks(const Simulation& sim, bool force);

    // The map's coast as the full-detail ground takes it: the shoreline, the coast strip, the ground's chunk
    // plan and the water sheet, worked out from the terrain alone.
    struct CoastBuild {
        Shoreline shoreline;
        Shoreline::CoastGeometry coast;
        RealmGround::GroundChunkPlan plan;
        MeshData water;
    };
    static CoastBuild buildCoast(const Terrain& t);
    // With the model library loaded, starts building the realm's coast on a worker thread from a copy of its
    // terrain, so that the frame that first needs it only takes it, waiting for what is left of the build.
    // A build is taken only by a frame of the same map at the same terrain version; any other frame builds
    // its own.
    void prepareGround(const Simulation& sim);

    // The simple path's road mesh of the local realm (waterways left out), rebuilt and uploaded as "roads"
    // when the network's signature changed. A renderer error leaves the new signature stored and no mesh.
    void syncRoads(const Simulation& sim) {
        if (const std::shared_ptr<RenderBackend> renderer = backend_.lock())
            roads_.sync(*renderer, sim, realms_);
    }

    std::int64_t detailModelCount() const { return detailModels_ ? detailModels_->count() : 0; }
    const std::optional<DetailModels>& detailModels() const { return detailModels_; }
    const std::map<std::string, MeshHandle, std::less<>>& models() const { return models_; }
    const std::vector<Chunk>& chunks() const { return chunks_; }
    std::optional<MeshHandle> roadMesh() const { return roads_.mesh(); }
    std::uint64_t roadSignature() const { return roads_.signature(); }
    std::int64_t lastChunkCheck() const { return lastChunkCheck_; }
    std::int64_t frameIndex() const { return frameIndex_; }
    std::int64_t chunkRebuilds() const { return chunkRebuilds_; }
    // One full-detail ground mesh per chunk of the ground's chunk plan, with the change key it was built for.
    struct GroundChunkMesh {
        std::optional<MeshHandle> mesh;
        std::uint64_t signature = 0;
    };
    const std::vector<GroundChunkMesh>& groundChunks() const { return groundChunks_; }
    std::optional<MeshHandle> waterMesh() const { return waterMesh_; }
    const std::vector<RoadChunkMeshes>& groundRoads() const { return groundRoads_; }
    // The door leaves' openings kept from frame to frame.
    SceneDoors& doors() { return doors_; }
    // The yaw, stride and lift of each figure kept from frame to frame.
    SceneFigureMemory& figures() { return figures_; }

    // ---- Settings, read afresh every frame (detail at the next attach) ----
    RealmDetail detail = RealmDetail::simple;
    // Changes the detail; an attached scene then gives its meshes back and uploads them again for it.
    void setDetail(RealmDetail to);
    std::optional<double> timeOfDay;
    bool inkOutlines = true;
    bool weather = true;
    bool shadows = true;
    bool groundDetail = true;
    std::int64_t effects = 2;
    std::optional<float> pixelScale;
    std::int64_t shadowMapSize = 2048;
    std::int64_t chunkCheckInterval = 20;
    // The logistics view's dimming of the scene towards grey, 0…1, carried in the frame's params.z.
    float dimming = 0;

    // ---- Per-figure state kept between frames by the detailed path ----
    Particles3D particles;
    std::optional<float> lastTime;

  private:
    // The simple path's instance lists, emptied each frame and kept with their capacity.
    struct SimpleLists {
        std::vector<DrawInstance> tree, pine, stump, rock, flag, walls, bodies, roofs, settlers, goods, marks,
            riders, cargo, donkeys, loads, tiles, rings, ghost;
        std::vector<Mark> selection;
        void clear();
    };

    // Uploads one mesh under a key of `models_`, releasing a handle the key held before.
    void upload(RenderBackend& renderer, const std::string& key, MeshData data);
    // Releases the full-detail ground, water and road meshes and forgets their keys; the keys are
    // forgotten even without a renderer.
    void releaseGround(RenderBackend* renderer);
    // The coast for the terrain: the one started by prepareGround when it was started for this map at this
    // terrain version, else one built now.
    CoastBuild takeCoast(const Terrain& t, std::int64_t terrainVersion);
    // Rebuilds the road chunks whose change key moved since they were built.
    void syncGroundRoads(RenderBackend& renderer, const Simulation& sim);
    void releaseChunksAndRoads(RenderBackend& renderer);

    // Copies a list into one kept from frame to frame, growing it (when it must) to the source's capacity
    // and by at least half, so that a count that wavers from frame to frame soon settles on a capacity that
    // holds it.
    template <class T>
    static void keepAssign(std::vector<T>& to, const std::vector<T>& from) {
        if (to.capacity() < from.size())
            to.reserve(std::max(from.capacity(), to.capacity() + to.capacity() / 2));
        to.assign(from.begin(), from.end());
    }
    // A new batch at the end of the frame, its instance list taken from the spare ones when there is one.
    std::vector<DrawInstance>& pushBatch(RenderFrame& frame, MeshHandle mesh, RenderPass pass);
    // The other realms drawn this frame: the markers' list, else the local realm's rivals.
    void gatherRealms(const Simulation& sim, const SceneMarkers& markers);
    void simpleFrame(RenderFrame& frame, const Simulation& sim, const SceneMarkers& markers,
                     const SceneGrid::Bounds& bounds, float alpha);
    void addSimpleWorkers(const Simulation& realm, std::optional<Float4> color, const Simulation& local,
                          const SceneGrid::Bounds& bounds, const SceneMarkers& markers, float alpha);

    // ---- The full-detail path ----
    void syncGround(const Simulation& sim);
    void detailFrame(RenderFrame& frame, const Simulation& sim, const GameCamera& camera,
                     const SceneGrid::Bounds& bounds, const SceneMarkers& markers, float alpha, float time);
    void detailProps(InstanceGroups& groups, const Simulation& sim, const GameCamera& camera,
                     const SceneGrid::Bounds& bounds, const SceneMarkers& markers, float alpha, float time,
                     float night, Float3 fog, float intensity, double dt);
    void addDressing(const ScenePass& pass);
    void addFlags(const ScenePass& pass, const Simulation& realm, bool rival, std::int64_t index);
    void addWalls(const ScenePass& pass, const Simulation& realm, bool rival);
    void addBuildings(const ScenePass& pass, const Simulation& realm, bool rival, std::int64_t index);
    void addBuildingProps(const ScenePass& pass, const Simulation& realm, const Building& building,
                          Float3 base, float yaw, const Mat4& m, const DetailModel* model);
    void addDetailWorkers(const ScenePass& pass, const Simulation& realm, bool rival, std::int64_t index);
    void addArrows(const ScenePass& pass);
    void addTradeRoads(const ScenePass& pass);
    void addAnimals(const ScenePass& pass);
    void addBorders(const ScenePass& pass);
    void addParticles(const ScenePass& pass);

    std::weak_ptr<RenderBackend> backend_;
    SceneDoors doors_;
    SceneFigureMemory figures_;
    std::map<std::string, MeshHandle, std::less<>> models_;
    std::vector<Chunk> chunks_;
    std::int64_t chunkCols_ = 0;
    std::int64_t chunkRows_ = 0;
    SceneRoads roads_;
    std::int64_t lastChunkCheck_ = -1000;
    std::int64_t frameIndex_ = 0;
    std::int64_t chunkRebuilds_ = 0;
    std::optional<DetailModels> detailModels_;
    // The full-detail ground, coast and road meshes with their change keys.
    std::vector<GroundChunkMesh> groundChunks_;
    std::optional<RealmGround::GroundChunkPlan> groundPlan_;
    std::vector<std::uint64_t> groundSignatures_;
    std::vector<std::uint8_t> groundWanted_;
    std::optional<MeshHandle> waterMesh_;
    std::vector<RoadChunkMeshes> groundRoads_;
    std::optional<std::string> groundKey_;
    std::optional<std::string> groundRoadKey_;
    GroundKeys groundKeys_;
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

    // Per-frame scratch kept with its capacity.
    std::vector<DrawBatch> spareBatches_;
    std::vector<const Simulation*> realms_;
    SimpleLists simple_;
    InstanceGroups groups_;
    SceneDoors::Traffic traffic_;
    std::vector<std::size_t> order_;
    std::vector<Float3> points_;
    std::vector<Good> goods_;
    std::vector<MatchView::PileEntry> piles_;
    std::vector<std::pair<Vec2, Vec2>> edges_;
};

} // namespace om
