// RealmScene: the one long-lived object that turns the local realm (and the other realms handed to it)
// into a render frame every frame. A read-only view of the simulation: it never changes it. It owns every
// mesh it uploaded, the animation state that lasts from frame to frame and the render settings the shell
// writes into it; it holds the renderer weakly and does nothing that needs it once the renderer is gone.
#pragma once

#include "OstrelCore/Buildings/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/Workers/Worker/Profession.hpp"
#include "OstrelGame/Scene/DetailModels.hpp"
#include "OstrelModels/Effects/Particles3D.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace om {

class Simulation;
struct GameCamera;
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
    struct Mark {
        Vec2 at;
        float size = 0;
    };
    struct DoorState {
        float open = 0;
        float holdUntil = 0;
    };
    struct RoadDetailMesh {
        std::int64_t x = 0, y = 0;
        MeshHandle mesh;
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

    // Not built yet: frame(_:camera:markers:alpha:time:), the frame assembly of both paths (terrain
    // chunks, roads, building and figure instances, markers and previews on the low-detail path; ground,
    // buildings, props, figures, animals and doors on the full-detail path).

    // The simple path's ground chunks: at once when the map's size changed (everything of the old map is
    // forgotten through reset first), otherwise only when `force`; a chunk is rebuilt when its signature
    // changed. A renderer error ends the sync; the chunk being rebuilt has forgotten its released mesh and
    // keeps its old signature, so the next check rebuilds it without releasing that mesh again.
    void syncChunks(const Simulation& sim, bool force);
    // What shows in chunk (cx, cy): exploration, ownership, field stages of 200 and the terrain version.
    static std::uint64_t chunkSignature(const Simulation& sim, std::int64_t cx, std::int64_t cy);
    // Seven vertices (centre, then corners 0…5) and six triangles per tile of chunk (cx, cy).
    static MeshData chunkMesh(const Simulation& sim, std::int64_t cx, std::int64_t cy);
    // A chunk tile's colour: biome or field, jitter, then dulled when not owned and darkened when unseen.
    static Float4 tileColor(const WorldState& state, const Terrain& terrain, std::int64_t x, std::int64_t y,
                            std::int64_t i, float height);

    // The simple path's road mesh of the local realm (waterways left out), rebuilt and uploaded as "roads"
    // when the network's signature changed. A renderer error leaves the new signature stored and no mesh.
    void syncRoads(const Simulation& sim);
    // Topology version, segment count, and every segment's id and level.
    static std::uint64_t roadNetworkSignature(const Simulation& sim);
    // A square per road tile and two quads following the ground between neighbouring tiles.
    static MeshData roadMeshData(const Simulation& sim);

    std::int64_t detailModelCount() const { return detailModels_ ? detailModels_->count() : 0; }
    const std::optional<DetailModels>& detailModels() const { return detailModels_; }
    const std::map<std::string, MeshHandle, std::less<>>& models() const { return models_; }
    const std::vector<Chunk>& chunks() const { return chunks_; }
    std::optional<MeshHandle> roadMesh() const { return roadMesh_; }
    std::uint64_t roadSignature() const { return roadSignature_; }
    std::int64_t lastChunkCheck() const { return lastChunkCheck_; }
    std::int64_t frameIndex() const { return frameIndex_; }
    std::int64_t chunkRebuilds() const { return chunkRebuilds_; }

    // ---- Settings, read afresh every frame (detail at the next attach) ----
    RealmDetail detail = RealmDetail::simple;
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
    std::map<std::int64_t, float> workerYaw;
    std::map<std::int64_t, FigureGait> gaits;
    std::map<std::int64_t, float> soldierLift;
    std::map<std::int64_t, DoorState> doorStates;
    Particles3D particles;
    std::optional<float> lastTime;

    // ---- Colour tables (RGBA, alpha 1) ----
    static Float4 professionColor(Profession p);
    static Float4 goodColor(Good g);
    static Float4 wallColor(BuildCategory c);
    static Float4 roofColor(BuildingType type, BuildCategory c);

  private:
    // Uploads one mesh under a key of `models_`, releasing a handle the key held before.
    void upload(RenderBackend& renderer, const std::string& key, MeshData data);
    // Releases the full-detail ground, water and road meshes and forgets their keys; the keys are
    // forgotten even without a renderer.
    void releaseGround(RenderBackend* renderer);
    void releaseChunksAndRoads(RenderBackend& renderer);

    std::weak_ptr<RenderBackend> backend_;
    std::map<std::string, MeshHandle, std::less<>> models_;
    std::vector<Chunk> chunks_;
    std::int64_t chunkCols_ = 0;
    std::int64_t chunkRows_ = 0;
    std::optional<MeshHandle> roadMesh_;
    std::uint64_t roadSignature_ = noSignature;
    std::int64_t lastChunkCheck_ = -1000;
    std::int64_t frameIndex_ = 0;
    std::int64_t chunkRebuilds_ = 0;
    std::optional<DetailModels> detailModels_;
    // Not built yet: the full-detail ground, coast and road meshes are made by the full-detail frame;
    // until then these stay empty and are only released.
    std::optional<MeshHandle> groundMesh_;
    std::optional<MeshHandle> waterMesh_;
    std::optional<MeshHandle> groundRoads_;
    std::optional<std::string> groundKey_;
    std::optional<std::string> groundRoadKey_;
    std::vector<RoadDetailMesh> groundRoadDetail_;
};

} // namespace om
