// TerrainNoise: world heights of the terrain's corner lattice and the value noise that the ground, coast
// and road meshes take their variation from. Whatever must lie on the drawn ground asks meshHeight, which
// follows the two triangles per cell that the ground mesh is cut into.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/World/Terrain/Terrain.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>

namespace om::TerrainNoise {

// World units of height per unit of terrain elevation.
inline constexpr float heightScale = 0.6f;
// World x per column of tiles and of lattice corners (√3/2 in single precision).
inline constexpr float colPitch = 0.8660254f;
// The lowest corner elevation the ground mesh shows; deeper corners are drawn at this depth.
inline constexpr float cornerFloor = -0.3f;

// The tile's centre as world (x, z); odd columns sit half a row lower.
Float2 center(const Tile& t);
// The terrain's bilinear elevation at (x, z), floored at −0.05, in world units.
float height(const Terrain& t, float x, float z);
// The height of the ground mesh's surface at (wx, z); points off the map take the border cells.
float meshHeight(const Terrain& t, float wx, float z);
// The spread of the raw corner elevations of the cell under (x, z), in world units.
float relief(const Terrain& t, float x, float z);
// Smooth value noise on the unit lattice, in [0, 1).
double smooth(double x, double y, std::uint64_t seed);

} // namespace om::TerrainNoise
