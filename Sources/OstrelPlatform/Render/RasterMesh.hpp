// What the rasterizer's set-up reads of a mesh at every draw but works out only once per mesh: which
// vertices share a position or a normal (equal when their bits are), the extent of the positions, and
// for a large mesh its parts, runs of triangles that are set up (or skipped as outside the view) apart.
#pragma once

#include "OstrelPlatform/Render/MeshData.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace om {

class MeshSharing {
  public:
    // A mesh of more triangles than twice this is set up in parts of this many.
    static constexpr std::uint32_t partTriangles = 4096;

    // What the set-up of one part reads: its distinct positions and normals (each given by a vertex that
    // has it) and its vertices, numbered from 0 within the part, with each vertex's position and normal
    // and the part's triangles by those numbers. A corner at or past `vertexCount` marks a triangle with
    // a bad index, which draws nothing.
    struct Part {
        const std::uint32_t* positionVertex;
        std::size_t positionCount;
        const std::uint32_t* normalVertex;
        std::size_t normalCount;
        const std::uint32_t* vertexOf; // the mesh's vertex of each of the part's; none: the same numbers
        std::size_t vertexCount;
        const std::uint32_t* positionOf;
        const std::uint32_t* normalOf;
        const std::uint32_t* corners; // three per triangle
        std::size_t triangleCount;
        MeshBounds bounds; // of the part's positions
    };

    bool built() const { return built_; }
    // Marks the sharing as to be built again, for a mesh that may have changed.
    void forget() { built_ = false; }
    // Works the sharing out for `mesh`; `table` is room for the search, kept by the caller.
    void build(const MeshData& mesh, std::vector<std::uint32_t>& table);
    std::size_t partCount() const { return parts_.size(); }
    // Part k of `mesh`, the mesh the sharing was built for.
    Part part(const MeshData& mesh, std::size_t k) const;
    // The most positions, normals and vertices of one part.
    std::size_t mostPositions() const { return mostPositions_; }
    std::size_t mostNormals() const { return mostNormals_; }
    std::size_t mostVertices() const { return mostVertices_; }

    bool queued = false; // to be built in the draw under way

  private:
    // A part's entries: triangles in corners_ (three places each), positions, normals and vertices in
    // their lists (of the mesh's sharing for the only part of a small mesh).
    struct Span {
        std::uint32_t firstTriangle = 0, endTriangle = 0;
        std::uint32_t firstPosition = 0, endPosition = 0;
        std::uint32_t firstNormal = 0, endNormal = 0;
        std::uint32_t firstVertex = 0, endVertex = 0;
        MeshBounds bounds{};
    };
    void buildParts(const MeshData& mesh, std::vector<std::uint32_t>& marks);

    std::vector<std::uint32_t> positionOf_, normalOf_; // per vertex: its entry in positions_, normals_
    std::vector<std::uint32_t> positions_, normals_;   // the first vertex with each
    std::vector<Span> parts_;                          // in triangle order; one for a small mesh
    // Of the parts of a large mesh, one after the other.
    std::vector<std::uint32_t> partPositionVertex_, partNormalVertex_, partVertices_;
    std::vector<std::uint32_t> partPositionOf_, partNormalOf_, partCorners_;
    std::size_t mostPositions_ = 0, mostNormals_ = 0, mostVertices_ = 0;
    bool built_ = false;
};

// A mesh to draw and its sharing, which the owner of the mesh keeps beside it and which the rasterizer
// builds at the mesh's first draw (then left as it is while the mesh does not change).
struct RasterMesh {
    const MeshData* data = nullptr;
    MeshSharing* sharing = nullptr;
};

} // namespace om
