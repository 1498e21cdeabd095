// RealmModels: the eleven small meshes of the scene's low-detail path, each a pure function of nothing,
// built once when the scene attaches to a renderer and uploaded under the keys below, in that order.
#pragma once

#include "OstrelPlatform/Render/MeshData.hpp"

#include <array>
#include <string_view>

namespace om::RealmModels {

MeshData unitBox(Float4 color);
MeshData houseBody();
MeshData roof();
MeshData tree();
MeshData pine();
MeshData settler();
MeshData stump();
MeshData rock();
MeshData flag();
MeshData tileQuad();
MeshData ring();

// The upload keys in upload order.
inline constexpr std::array<std::string_view, 11> keys{"box",   "house", "roof", "tree", "pine", "settler",
                                                       "stump", "rock",  "flag", "tile", "ring"};
// The mesh of a key of `keys` (the box in white); an empty mesh for any other key.
MeshData build(std::string_view key);

} // namespace om::RealmModels
