// ModelDef: a finished model, the mesh builder that holds its vertices, indices and door spots (shared,
// not copied, between copies of the record) and its named anchor points.
#pragma once

#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace om {

// Anchor points read by the realm scene: chimney smoke, a glow billboard, the mount of the windmill's
// sails and where live pigs stand. Models record other names too ("work", "bees", "cart", "pole").
namespace PointName {
inline constexpr const char* smoke = "smoke";
inline constexpr const char* light = "light";
inline constexpr const char* hub = "hub";
inline constexpr const char* pen = "pen";
inline constexpr const char* work = "work";
} // namespace PointName

struct ModelDef {
    std::shared_ptr<MeshBuilder> builder;
    std::map<std::string, Float3, std::less<>> points; // in name order

    ModelDef() = default;
    // A model whose builder is new, seeded with `seed` (scaled while a building model is made), with room
    // for about `vertices` vertices and their triangles.
    explicit ModelDef(std::uint64_t seed, std::size_t vertices = 0)
        : builder(std::make_shared<MeshBuilder>(seed)) {
        builder->vertices.reserve(vertices);
        builder->indices.reserve(vertices / 4 * 7);
    }
};

} // namespace om
