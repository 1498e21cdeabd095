// The rowing boat's hull and oar, drawn into a caller's builder (the skiff model, the shipwright's yard
// and the fishery's mooring).
#pragma once

#include "OstrelModels/MeshKit/MeshBuilder.hpp"

namespace om::VillageModels {

// Adds a boat to b at `at`, turned by yaw about the vertical and scaled uniformly, its bow at +x, with
// ground occlusion off for its parts: `strakes` rows of planking per side (0 to 4, more counts as 4; 4
// is a finished boat), and two oars lying in it when `oars`. Throws std::invalid_argument for a
// negative strakes count. Leaves b's transform stack, colour and ground occlusion as they were.
void skiffHull(MeshBuilder& b, Float3 at, float yaw, float scale, int strakes, bool oars);
// Adds one oar along x in b's current frame, the blade towards +x, the lock at the origin.
void oarShape(MeshBuilder& b);

} // namespace om::VillageModels
