// What the rasterizer's set-up reads of a mesh at every draw but works out only once per mesh: which
// vertices share a position or a normal (equal when their bits are) and the extent of the positions.
#pragma once

#include "OstrelPlatform/Render/MeshData.hpp"

#include <cstdint>
#include <vector>

namespace om {

struct MeshSharing {
    std::vector<std::uint32_t> positionOf, normalOf; // per vertex: its entry in positions, normals
    std::vector<std::uint32_t> positions, normals;   // the first vertex with each
    MeshBounds bounds{};                             // of the positions; zero without vertices
    bool built = false;
    bool queued = false; // to be built in this draw

    // Works the sharing out for `mesh`; `table` is room for the search, kept by the caller.
    void build(const MeshData& mesh, std::vector<std::uint32_t>& table);
};

// A mesh to draw and its sharing, which the owner of the mesh keeps beside it and which the rasterizer
// builds at the mesh's first draw (then left as it is while the mesh does not change).
struct RasterMesh {
    const MeshData* data = nullptr;
    MeshSharing* sharing = nullptr;
};

} // namespace om
