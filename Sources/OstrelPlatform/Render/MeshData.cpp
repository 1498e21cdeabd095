// The extent of a mesh.
#include "OstrelPlatform/Render/MeshData.hpp"

namespace om {

std::optional<MeshBounds> MeshData::bounds() const {
    if (vertices.empty()) return std::nullopt;
    MeshBounds b{vertices.front().position, vertices.front().position};
    for (const RenderVertex& v : vertices) {
        b.min = min(b.min, v.position);
        b.max = max(b.max, v.position);
    }
    return b;
}

} // namespace om
