// NatureModels: everything that grows or lies in the valley (trees, rocks, crags, plants, the field and
// its crop, water-side dressing, the ground patch), the waypost and the flag, the pig and the goods.
// Model frame: y up, standing on the origin; each builder owns its seeded generator, so the same call
// gives the same mesh. A variant must be 0 or more; a negative one throws std::invalid_argument.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelModels/Library/ModelDef.hpp"

#include <array>

namespace om {

namespace Painter3D {
// The dark ink of the pig's eyes.
inline constexpr Float3 ink = rgb(58, 42, 34);
} // namespace Painter3D

namespace NatureModels {

// ---- Trees ----
ModelDef conifer(int variant);
ModelDef broadleaf(int variant);
ModelDef sapling();
ModelDef stump();

// ---- Rocks, crags and plants ----
// The z offsets of the field's ridges, on which the crop stands.
inline constexpr std::array<float, 5> fieldRows{-0.32f, -0.16f, 0, 0.16f, 0.32f};

ModelDef rock(int variant);
ModelDef crag(int variant, bool snow);
ModelDef grass(int variant);
// Sprouting (0), growing (1) or ripe (2); any other variant throws std::invalid_argument.
ModelDef crops(int variant);
ModelDef field();
ModelDef bush();
ModelDef reeds();
ModelDef lilyPads(int variant);
ModelDef rushes(int variant);
ModelDef shoreStones();
ModelDef driftwood();
ModelDef clover();
ModelDef pebbles();
ModelDef mushrooms();
ModelDef groundPatch();

// ---- Wayposts ----
// The plain post (false) or the flagged post (true), with its "light" point above the lantern.
ModelDef waypost(bool flag);

// ---- Pig and goods ----
ModelDef pigAnimal();
// The model of any good: ten built here, water the water jug, the others by the goods builders of the
// craft, village, mining and muster models.
ModelDef good(Good g);

} // namespace NatureModels

} // namespace om
