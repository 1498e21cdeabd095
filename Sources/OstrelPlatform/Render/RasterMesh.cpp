// The distinct positions and normals of a mesh, found through an open-addressing table of their bits.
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
    positionOf.resize(n);
    normalOf.resize(n);
    positions.clear();
    normals.clear();
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(n))
        size *= 2;
    table.assign(size, UINT32_MAX);
    for (std::uint32_t i = 0; i < n; ++i)
        positionOf[i] = distinctIndex(vertices, &RenderVertex::position, i, positions, table);
    std::fill(table.begin(), table.end(), UINT32_MAX);
    for (std::uint32_t i = 0; i < n; ++i)
        normalOf[i] = distinctIndex(vertices, &RenderVertex::normal, i, normals, table);
    bounds = mesh.bounds().value_or(MeshBounds{});
    built = true;
}

} // namespace om
