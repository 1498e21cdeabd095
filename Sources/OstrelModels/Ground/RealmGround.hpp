// RealmGround: the ground and road meshes of the full-detail scene. From the static terrain, the realm's
// ownership and exploration and the road networks it builds the one ground mesh (a lattice of corners with
// the coast strip laid into it), the base road mesh (ribbons, kerbs, steps, aprons, flag stones, jetties)
// and the road detail chunks, and the change keys that tell the scene when to build them again.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Ground/Shoreline.hpp"
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace om {

// One square of 16 × 16 tiles of road detail (pebbles, tufts, puddles): tile columns 16 cx to 16 cx + 15
// and rows 16 cy to 16 cy + 15.
struct RoadDetailChunk {
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    MeshBuilder builder{5};
};

namespace RealmGround {

// Extra road clearance per unit of local relief.
inline constexpr float roadSlopeLift = 0.06f;
// Tiles per side of one road detail chunk.
inline constexpr std::int64_t roadDetailChunk = 16;

// The surface codes a ground-material vertex carries in its colour's alpha; the ground shader paints
// plain terrain, trodden earth, cobbles or flagstones from them.
namespace Surface {
inline constexpr float terrain = 1;
inline constexpr float earth = 0.6f;
inline constexpr float cobbles = 0.3f;
inline constexpr float flagstones = 0;
} // namespace Surface

// The colour, seen fraction and owned fraction of one lattice corner.
struct CornerShade {
    Float3 color;
    float seen = 0;
    float owned = 0;
};

// The colour of one tile of a biome; fert is its fertility, seed the terrain seed.
Float3 biomeColor(Biome b, const Tile& t, float fert, std::uint64_t seed);

// The large-scale warm and cool tint, brightness, canopy shade and height tint of corner (cx, cy) applied
// to the mean colour of its tiles.
Float3 tintCorner(const Terrain& terrain, std::int64_t cx, std::int64_t cy, Float3 col, float canopy);

// The shade of lattice corner (cx, cy) from the map tiles that meet there; tileColors maps a tile index
// y × width + x to that tile's colour.
template <class TileColors>
CornerShade cornerShade(const Simulation& sim, std::int64_t cx, std::int64_t cy, TileColors&& tileColors) {
    const WorldState& s = sim.state;
    const Terrain& t = s.terrain;
    Float3 col{0, 0, 0};
    float n = 0, owned = 0, seen = 0, canopy = 0;
    for (const Tile& tile : Terrain::tilesAround(cx, cy)) {
        if (!t.contains(tile)) continue;
        const auto i = static_cast<std::size_t>(t.index(tile));
        col += tileColors(static_cast<std::int64_t>(i));
        n += 1;
        if (s.owned[i]) owned += 1;
        if (s.explored.empty() || s.explored[i]) seen += 1;
        if (s.flora[i].kind == FloraKind::tree) canopy += 0.25f;
    }
    if (n > 0) {
        col = col / Float3(n, n, n);
        seen /= n;
        owned /= n;
    }
    return {tintCorner(t, cx, cy, col, canopy), seen, owned};
}

// The whole ground mesh of the local realm; shore and coast must come from the same terrain.
MeshBuilder terrain(const Simulation& sim, const Shoreline& shore, const Shoreline::CoastGeometry& coast);
// The ground by chunk of roadDetailChunk × roadDetailChunk tiles: each chunk holds the lattice of its tiles
// (its border corners repeated in its neighbours) and the coast triangles whose middle lies in its tiles.
struct GroundChunkPlan {
    struct Chunk {
        std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0; // its lattice corners x0 … x1, y0 … y1
        // The corners x0 … x1, y0 … y1 its vertices are shaded from: its lattice and its coast vertices'
        // tiles.
        std::array<std::int64_t, 4> reach{};
        std::vector<std::uint32_t> coastVertices; // into the coast's vertices, ascending
        std::vector<std::uint32_t> coastIndices;  // triangles into coastVertices
    };
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    std::vector<Chunk> chunks; // row by row
};
GroundChunkPlan groundChunkPlan(const Terrain& t, const Shoreline::CoastGeometry& coast);
// Per chunk a hash (never 0) of everything its mesh is made from: the heights, biomes, fertility,
// ownership, exploration and trees as far as its normals and corner shades reach.
void groundChunkSignatures(const Simulation& sim, const GroundChunkPlan& plan,
                           std::vector<std::uint64_t>& out);
struct GroundChunk {
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    MeshBuilder mesh{1};
};
// The ground meshes of the chunks with want[cy × columns + cx] set (every chunk when want is empty),
// ascending by chunk key; each vertex equals its vertex in terrain().
std::vector<GroundChunk> groundChunks(const Simulation& sim, const Shoreline& shore,
                                      const Shoreline::CoastGeometry& coast, const GroundChunkPlan& plan,
                                      std::span<const std::uint8_t> want = {});
// The change key of the ground mesh: seed, completed-building hash, explored count / 24, terrain version.
std::string terrainKey(const Simulation& sim);

// The change key of the road meshes and the other realms' segments to draw with them.
std::pair<std::string, std::vector<RoadSegment>> roadKey(const Simulation& sim);

struct RoadLayers {
    MeshBuilder base{3};
    std::vector<RoadDetailChunk> detail; // ascending by chunk key
};
// Every road mesh of the local realm plus the given foreign segments: the chunks' meshes of roadChunks
// joined, the base in chunk order and the detail by the chunk its points fall in.
RoadLayers roadLayers(const Simulation& sim, std::span<const RoadSegment> theirs);

// The road meshes of one road detail chunk: what is laid for the aprons, segments, pads and flag stones
// whose tile (a segment's first) lies in it, in the order of the whole pass; its detail (which may fall
// into neighbouring chunks) split by the chunk its points fall in, ascending by chunk key. What a chunk
// holds depends on nothing outside what roadChunkSignatures hashes for it, so the meshes of a chunk built
// alone are those of the chunk in a build of every chunk.
struct RoadChunkLayers {
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    MeshBuilder base{3};
    std::vector<RoadDetailChunk> detail;
};
// The columns and rows of road detail chunks of a map.
std::int64_t roadChunkColumns(const Terrain& t);
std::int64_t roadChunkRows(const Terrain& t);
// The road meshes of the chunks with want[cy × columns + cx] set (every chunk when want is empty), each
// chunk with anything laid in it once, ascending by chunk key.
std::vector<RoadChunkLayers> roadChunks(const Simulation& sim, std::span<const RoadSegment> theirs,
                                        std::span<const std::uint8_t> want = {});
// Per chunk, a hash of everything its road meshes are made from: its aprons', segments', pads' and flag
// stones' records, and the ownership, exploration, trees and corner heights around them. 0 for a chunk
// without any of them.
void roadChunkSignatures(const Simulation& sim, std::span<const RoadSegment> theirs,
                         std::vector<std::uint64_t>& out);
// The base mesh of roadLayers alone.
MeshBuilder roads(const Simulation& sim, std::span<const RoadSegment> theirs);
// The height road layers rest on at world point (x, z).
float roadGround(const Terrain& t, float x, float z);

} // namespace RealmGround
} // namespace om
