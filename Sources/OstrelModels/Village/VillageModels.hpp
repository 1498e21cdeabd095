// VillageModels: the donkeys of the roads and their props, sheep and cows, the village colours and the
// village buildings. Animals stand on
// y 0 centred on the origin and face +x.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelModels/Library/ModelDef.hpp"

#include <array>

namespace om::VillageModels {

inline constexpr Float3 donkeyCol = hex(0x8C8278);
inline constexpr Float3 donkeyMuzzle = hex(0xD9D0C2);
inline constexpr Float3 waterCol = hex(0x5C8FB0);
inline constexpr Float3 woolCol = hex(0xF2ECDD);
inline constexpr std::array<Float3, 4> clothCols = {Pal::red, hex(0x4E7FA8), Pal::gold, Pal::leaf2};
inline constexpr Float3 milkCol = hex(0xF6F2E6);
inline constexpr Float3 cheeseCol = hex(0xE8C25A);
inline constexpr Float3 cowPatch = hex(0x7A4E34);
// The dark of a stall, a loft door or a slit opening in the byre, the stable and the fold.
inline constexpr Float3 openingDark = hex(0x241A12);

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
// A sheep or a cow of size s standing on the origin of the caller's frame, facing +x, in the caller's
// material; the builder's colour is left as it was.
void sheepBody(MeshBuilder& b, float s);
void cowBody(MeshBuilder& b, float s);
// The stand-alone sheep (scale 1) and cow (scale 1.2).
ModelDef sheepAnimal();
ModelDef cowAnimal();

// The well's moving parts: the crank (pivot at the origin, arm 0.06 down, handle along +x; it turns
// about its x axis), the bucket (origin at the centre of its bottom) and the rope (one unit along −y).
ModelDef wellCrank();
ModelDef wellBucket();
ModelDef wellRope();
// A wooden bucket standing on p.
void wellBucketShape(MeshBuilder& b, Float3 p);

// A clay jug with water in its neck; also the model of the good water.
ModelDef waterJug();

// A wooden milk pail with an iron hoop and handle standing on p, scaled by s; a cheese wheel of radius r
// with a darker rind band standing on p. Neither draws a number; both leave the colour as it was.
void milkPail(MeshBuilder& b, Float3 p, float s);
void cheeseWheel(MeshBuilder& b, Float3 p, float r);
// The model of a good of the village chains (wool, cloth, milk, cheese); the empty model for any other.
ModelDef good(Good g);

// ---- The village buildings ----
// The well: a stone shaft under a little roof with a windlass. Points "axle", "pulley" and "keeper".
ModelDef well();
// The cattle pasture: a fenced meadow with a byre, a haystack, a trough and a cow. Points "pen" and
// "smoke".
ModelDef cattlePasture();
// The sheepfold: a fold house, a hurdle pen of three sheep and a shepherd's hut. Points "pen" and
// "smoke".
ModelDef sheepfold();
// The dairy: a whitewashed house with a cheese rack, churns and a pail. Point "smoke".
ModelDef dairy();
// The pavers' hut: a turf-roofed stone hut, a patch of setts, loose stones and a barrow. Point "smoke".
ModelDef paversHut();
// The tavern: a jettied house with a taproom wing and a porch. Points "smoke" and "light".
ModelDef tavern();
// The shrine: a stone chapel with an apse and a bell-cote, candles before the door. Point "light".
ModelDef shrine();
// The village garden: four beds, a bench, a birdbath, a fence and a rose arch. No points.
ModelDef garden();
// The statue: a robed figure with a lantern on a pedestal. Point "light".
ModelDef statue();
// The weaver's workshop under a thatched hip roof, with a basket of wool. Point "smoke".
ModelDef weaver();
// The village green with its maypole. Points "pole" and "light".
ModelDef villageGreen();
// One white pennant of the festival bunting, hanging from y 0 down to −0.06, seen from both sides.
ModelDef bunting();

// The trader riding a packed donkey that carries its own legs.
ModelDef tradeRider();
// The donkey farm: a stable of four stalls and a paddock with three donkeys. Points "pen" and "work".
ModelDef donkeyFarm();

} // namespace om::VillageModels
