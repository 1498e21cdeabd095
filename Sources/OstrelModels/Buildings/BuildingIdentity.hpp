// BuildingIdentity: the size factor of each building type's model and the workplace landmark added on
// top of a finished building model.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <functional>

namespace om::BuildingIdentity {

// The factor by which a type's model is built (1 for the types outside woodcutter … roadwatchLodge);
// the one table of model sizes.
float scale(BuildingType type);

// Adds the type's landmark to a builder holding the finished model, in the builder's current frame
// (nothing for the types without one). Leaves the transform stack and colour as they were, and the
// material, sway and emissive at standard, 0 and 0 where it changed them.
void addLandmark(BuildingType type, MeshBuilder& b);

// ---- The props of the landmarks ----
// Draws an emblem into the builder before a sign board's front, at the point it is given.
using Emblem = std::function<void(Float3)>;
// A post of height h with an arm of length arm (negative: toward −x) from which a board of size
// (width, height) hangs, the emblem drawn 0.018 before the board's centre.
void signPost(MeshBuilder& b, Float3 at, float h, float arm, Float3 board, Float2 boardSize,
              const Emblem& emblem);
// A pole of height h with a cloth w wide hanging from its top toward +x, ending in a point below.
void banner(MeshBuilder& b, Float3 at, float h, float w, Float3 color);
// A filled sack of radius r standing on at.
void sack(MeshBuilder& b, Float3 at, Float3 color, float r);
// A brick chimney stack of height h and radius r with an iron rim, with a glowing ember when glow.
void stack(MeshBuilder& b, Float3 at, float h, float r, bool glow);

} // namespace om::BuildingIdentity
