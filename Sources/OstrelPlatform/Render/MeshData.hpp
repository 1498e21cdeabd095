// The mesh records handed to a renderer: the 64-byte vertex the GPU reads as it lies in memory, a
// triangle-list mesh and the handle a renderer gives an uploaded mesh.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace om {

struct RenderVertex {
    Float3 position; // model space
    Float3 normal;   // model space, need not be unit length
    Float4 color;    // albedo rgb 0…1; a: the road surface code on ground meshes
    Float4 params;   // x ambient occlusion, y sway weight, z emissive, w material code

    friend bool operator==(const RenderVertex&, const RenderVertex&) = default;
};

static_assert(sizeof(RenderVertex) == 64);
static_assert(offsetof(RenderVertex, position) == 0 && offsetof(RenderVertex, normal) == 16);
static_assert(offsetof(RenderVertex, color) == 32 && offsetof(RenderVertex, params) == 48);

struct MeshBounds {
    Float3 min, max;
    friend bool operator==(const MeshBounds&, const MeshBounds&) = default;
};

// A triangle list: indices are read three at a time; no winding order is relied on.
struct MeshData {
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;

    bool isEmpty() const { return indices.empty(); }
    // The component-wise extent of the vertex positions; none without vertices. A NaN coordinate
    // never replaces a bound that is a number.
    std::optional<MeshBounds> bounds() const;

    friend bool operator==(const MeshData&, const MeshData&) = default;
};

struct MeshHandle {
    std::int64_t id = 0;
    friend bool operator==(MeshHandle, MeshHandle) = default;
    friend auto operator<=>(MeshHandle, MeshHandle) = default;
};

} // namespace om

template <>
struct std::hash<om::MeshHandle> {
    std::size_t operator()(om::MeshHandle h) const noexcept { return std::hash<std::int64_t>{}(h.id); }
};
