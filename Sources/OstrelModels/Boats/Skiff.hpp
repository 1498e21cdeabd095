// The rowing boat and its oar: the clinker hull lofted from a closed-form surface, drawn into a caller's
// builder (the skiff model, the shipwright's yard and the fishery's mooring), and the two models.
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"

namespace om::VillageModels {

// Adds a boat to b at `at`, turned by yaw about the vertical and scaled uniformly, its bow at +x, with
// ground occlusion off for its parts: `strakes` rows of planking per side (0 to 4, more counts as 4; 4
// is a finished boat), and two oars lying in it when `oars`. Throws std::invalid_argument for a
// negative strakes count. Leaves b's transform stack, colour and ground occlusion as they were.
void skiffHull(MeshBuilder& b, Float3 at, float yaw, float scale, int strakes, bool oars);
// Adds one oar along x in b's current frame, the blade towards +x, the lock at the origin.
void oarShape(MeshBuilder& b);

// The finished rowing boat, its bow at +x, the gunwale 0.05 above its origin amidships.
ModelDef skiff();
// One oar in its own frame.
ModelDef oar();

} // namespace om::VillageModels
