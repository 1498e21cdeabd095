// The distinct positions and normals of a mesh, found through an open-addressing table of their bits,
// and the parts of a large mesh, each numbering what its triangles use from 0.
#include "OstrelPlatform/Render/RasterMesh.hpp"

#include <algorithm>
#include <bit>

namespace om {

namespace {

// Index of a Float3 in a list of distinct ones (by bits), adding it when new.
std::uint32_t distinctIndex(const std::vector<RenderVertex>& vertices, Float3 RenderVertex::*field,
                            std::uint32_t vertex, std::vector<std::uint32_t>& firsts,
                            std::vector<std::uint32_t>& table) {
    const Float3 v = vertices[vertex].*field;
    const std::uint32_t key[3] = {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                  std::bit_cast<std::uint32_t>(v.z)};
    const std::size_t mask = table.size() - 1;
    std::size_t at = ((key[0] * 0x9E3779B1u) ^ (key[1] * 0x85EBCA77u) ^ (key[2] * 0xC2B2AE3Du)) & mask;
    for (;; at = (at + 1) & mask) {
        const std::uint32_t entry = table[at];
        if (entry == UINT32_MAX) {
            table[at] = static_cast<std::uint32_t>(firsts.size());
            firsts.push_back(vertex);
            return table[at];
        }
        const Float3 seen = vertices[firsts[entry]].*field;
        if (std::bit_cast<std::uint32_t>(seen.x) == key[0] &&
            std::bit_cast<std::uint32_t>(seen.y) == key[1] && std::bit_cast<std::uint32_t>(seen.z) == key[2])
            return entry;
    }
}

} // namespace

void MeshSharing::build(const MeshData& mesh, std::vector<std::uint32_t>& table) {
    const std::vector<RenderVertex>& vertices = mesh.vertices;
    const auto n = static_cast<std::uint32_t>(vertices.size());
    positionOf_.resize(n);
    normalOf_.resize(n);
    positions_.clear();
    normals_.clear();
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(n))
        size *= 2;
    table.assign(size, UINT32_MAX);
    for (std::uint32_t i = 0; i < n; ++i)
        positionOf_[i] = distinctIndex(vertices, &RenderVertex::position, i, positions_, table);
    std::fill(table.begin(), table.end(), UINT32_MAX);
    for (std::uint32_t i = 0; i < n; ++i)
        normalOf_[i] = distinctIndex(vertices, &RenderVertex::normal, i, normals_, table);
    buildParts(mesh, table);
    built_ = true;
}

void MeshSharing::buildParts(const MeshData& mesh, std::vector<std::uint32_t>& marks) {
    const auto n = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto triangles = static_cast<std::uint32_t>(mesh.indices.size() / 3);
    parts_.clear();
    for (std::vector<std::uint32_t>* list : {&partPositionVertex_, &partNormalVertex_, &partVertices_,
                                             &partPositionOf_, &partNormalOf_, &partCorners_})
        list->clear();
    if (triangles <= 2 * partTriangles) {
        parts_.push_back({0, triangles, 0, static_cast<std::uint32_t>(positions_.size()), 0,
                          static_cast<std::uint32_t>(normals_.size()), 0, n,
                          mesh.bounds().value_or(MeshBounds{})});
        mostPositions_ = positions_.size();
        mostNormals_ = normals_.size();
        mostVertices_ = n;
        return;
    }
    // The part's own number of each vertex, position and normal it has taken so far, and the part that
    // numbered it.
    marks.assign(6 * static_cast<std::size_t>(n), UINT32_MAX);
    std::uint32_t* vertexPart = marks.data();
    std::uint32_t* vertexLocal = vertexPart + n;
    std::uint32_t* positionPart = vertexLocal + n;
    std::uint32_t* positionLocal = positionPart + n;
    std::uint32_t* normalPart = positionLocal + n;
    std::uint32_t* normalLocal = normalPart + n;
    mostPositions_ = mostNormals_ = mostVertices_ = 0;
    partCorners_.reserve(3 * static_cast<std::size_t>(triangles));
    for (std::uint32_t first = 0; first < triangles; first += partTriangles) {
        const auto k = static_cast<std::uint32_t>(parts_.size());
        Span part;
        part.firstTriangle = first;
        part.endTriangle = std::min(triangles, first + partTriangles);
        part.firstPosition = static_cast<std::uint32_t>(partPositionVertex_.size());
        part.firstNormal = static_cast<std::uint32_t>(partNormalVertex_.size());
        part.firstVertex = static_cast<std::uint32_t>(partVertices_.size());
        for (std::uint32_t t = part.firstTriangle; t < part.endTriangle; ++t) {
            const std::uint32_t* corner = mesh.indices.data() + 3 * static_cast<std::size_t>(t);
            if (corner[0] >= n || corner[1] >= n || corner[2] >= n) {
                partCorners_.insert(partCorners_.end(), 3, UINT32_MAX); // draws nothing
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = corner[c];
                if (vertexPart[v] != k) {
                    vertexPart[v] = k;
                    vertexLocal[v] = static_cast<std::uint32_t>(partVertices_.size()) - part.firstVertex;
                    partVertices_.push_back(v);
                    const std::uint32_t p = positionOf_[v], q = normalOf_[v];
                    if (positionPart[p] != k) {
                        positionPart[p] = k;
                        positionLocal[p] =
                            static_cast<std::uint32_t>(partPositionVertex_.size()) - part.firstPosition;
                        const Float3 at = mesh.vertices[v].position;
                        part.bounds = partPositionVertex_.size() == part.firstPosition
                                          ? MeshBounds{at, at}
                                          : MeshBounds{min(part.bounds.min, at), max(part.bounds.max, at)};
                        partPositionVertex_.push_back(v);
                    }
                    if (normalPart[q] != k) {
                        normalPart[q] = k;
                        normalLocal[q] =
                            static_cast<std::uint32_t>(partNormalVertex_.size()) - part.firstNormal;
                        partNormalVertex_.push_back(v);
                    }
                    partPositionOf_.push_back(positionLocal[p]);
                    partNormalOf_.push_back(normalLocal[q]);
                }
                partCorners_.push_back(vertexLocal[v]);
            }
        }
        part.endPosition = static_cast<std::uint32_t>(partPositionVertex_.size());
        part.endNormal = static_cast<std::uint32_t>(partNormalVertex_.size());
        part.endVertex = static_cast<std::uint32_t>(partVertices_.size());
        mostPositions_ = std::max<std::size_t>(mostPositions_, part.endPosition - part.firstPosition);
        mostNormals_ = std::max<std::size_t>(mostNormals_, part.endNormal - part.firstNormal);
        mostVertices_ = std::max<std::size_t>(mostVertices_, part.endVertex - part.firstVertex);
        parts_.push_back(part);
    }
}

MeshSharing::Part MeshSharing::part(const MeshData& mesh, std::size_t k) const {
    const Span& s = parts_[k];
    if (parts_.size() == 1)
        return {positions_.data(),  positions_.size(), normals_.data(),
                normals_.size(),    nullptr,           mesh.vertices.size(),
                positionOf_.data(), normalOf_.data(),  mesh.indices.data(),
                s.endTriangle,      s.bounds};
    return {partPositionVertex_.data() + s.firstPosition,
            s.endPosition - s.firstPosition,
            partNormalVertex_.data() + s.firstNormal,
            s.endNormal - s.firstNormal,
            partVertices_.data() + s.firstVertex,
            s.endVertex - s.firstVertex,
            partPositionOf_.data() + s.firstVertex,
            partNormalOf_.data() + s.firstVertex,
            partCorners_.data() + 3 * static_cast<std::size_t>(s.firstTriangle),
            s.endTriangle - s.firstTriangle,
            s.bounds};
}

} // namespace om
