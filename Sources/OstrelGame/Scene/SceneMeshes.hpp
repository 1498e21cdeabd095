// SceneMeshes: the simple path's ground chunk and road meshes as data, with the change keys that tell when
// one must be built again.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"
#include "OstrelPlatform/Render/MeshData.hpp"

#include <cstdint>

namespace om {

class Simulation;
struct Terrain;
struct WorldState;

struct SceneMeshes {
    // What shows in chunk (cx, cy): exploration, ownership, field stages of 200 and the terrain version.
    static std::uint64_t chunkSignature(const Simulation& sim, std::int64_t cx, std::int64_t cy);
    // Seven vertices (centre, then corners 0…5) and six triangles per tile of chunk (cx, cy).
    static MeshData chunkMesh(const Simulation& sim, std::int64_t cx, std::int64_t cy);
    // A chunk tile's colour: biome or field, jitter, then dulled when not owned and darkened when unseen.
    static Float4 tileColor(const WorldState& state, const Terrain& terrain, std::int64_t x, std::int64_t y,
                            std::int64_t i, float height);
    // Topology version, segment count, and every segment's id and level.
    static std::uint64_t roadNetworkSignature(const Simulation& sim);
    // A square per road tile and two quads following the ground between neighbouring tiles.
    static MeshData roadMeshData(const Simulation& sim);
};

} // namespace om
