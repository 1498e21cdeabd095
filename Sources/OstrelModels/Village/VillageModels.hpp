// VillageModels: the donkeys of the roads and their props, and the village buildings. Animals stand on
// y 0 centred on the origin and face +x.
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"

#include <array>

namespace om::VillageModels {

inline constexpr Float3 donkeyCol = hex(0x8C8278);
inline constexpr Float3 donkeyMuzzle = hex(0xD9D0C2);
inline constexpr Float3 waterCol = hex(0x5C8FB0);

// The leg pivots of a donkey: their height above the ground and their (x, z) under the body.
inline constexpr float donkeyHip = 0.07f;
struct LegSpot {
    float x, z;
};
inline constexpr std::array<LegSpot, 4> donkeyLegs = {
    {{0.06f, 0.03f}, {0.06f, -0.03f}, {-0.06f, 0.03f}, {-0.06f, -0.03f}}};

// Adds a donkey standing at `at` turned by yaw about the vertical, with a saddle cloth and two packs
// when packed and its own legs when legs. Leaves the builder's transform and colour as they were.
void donkey(MeshBuilder& b, Float3 at, float yaw, bool packed, bool legs);
// The pack donkey without legs (the scene draws four donkeyLeg models under it).
ModelDef packDonkey();
// One leg hanging from its hip pivot at the origin down to y −0.07.
ModelDef donkeyLeg();
// A clay jug with water in its neck; also the model of the good water.
ModelDef waterJug();

} // namespace om::VillageModels
