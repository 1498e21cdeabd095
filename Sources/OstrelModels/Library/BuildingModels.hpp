// BuildingModels: the one entry point from a building type and level to its model (`make`: scaled by
// type, with the workplace landmark, the enlargement shed and the farm's turn), the helpers the
// building files share, and the builders of the building models, props and construction stages.
// Every model's frame: y up, the footprint centred on the origin at ground level, the door side
// facing +z (the south face) and the east face at +x.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelModels/Crafts/CraftModels.hpp"
#include "OstrelModels/Defense/DefenseModels.hpp"
#include "OstrelModels/Homes/HomeModels.hpp"
#include "OstrelModels/Library/ModelDef.hpp"
#include "OstrelModels/Mining/MiningModels.hpp"
#include "OstrelModels/Muster/MusterModels.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include <cstdint>
#include <string_view>

namespace om {

// Sets MeshBuilder::baseScale for one building model and sets it back to 1 (not to the value before)
// when it goes, also when the build throws.
class BaseScaleGuard {
  public:
    explicit BaseScaleGuard(float scale) { MeshBuilder::baseScale = scale; }
    ~BaseScaleGuard() { MeshBuilder::baseScale = 1; }
    BaseScaleGuard(const BaseScaleGuard&) = delete;
    BaseScaleGuard& operator=(const BaseScaleGuard&) = delete;
};

namespace BuildingModels {

// The model of a type at a level (a level of 0 or less is level 0), built afresh: scaled by the type's
// size factor (points included), landmarked, with the shed of an enlarged farm, pig farm or cattle
// pasture, the farm turned by −π/2. MeshBuilder::baseScale is 1 on return. Throws
// std::invalid_argument for a value that is no building type.
ModelDef make(BuildingType type, std::int64_t level = 0);
// The enlargement shed of the farm, pig farm and cattle pasture at its place; nothing for other types.
void enlarge(BuildingType type, MeshBuilder& b);
// Turns a finished model about the vertical axis: vertices, normals, door spots and points.
void turn(ModelDef& def, float yaw);
// The mesh of one door leaf, seeded from its mesh name, so that equal specs give equal meshes.
ModelDef doorLeaf(const DoorLeafSpec& spec);
// djb2 over the bytes of a text, in wrapping 64-bit arithmetic.
std::uint64_t djb2(std::string_view text);

// ---- Building models ----
ModelDef ostrelHall();
ModelDef storehouse();
ModelDef watchtower();
ModelDef woodcutter();
ModelDef forester();
// The in-world sawmill (preview false) or its build-menu picture with the blade and a log on the bench.
ModelDef sawmill(bool preview);
ModelDef quarry();
ModelDef farm(bool upgraded);
ModelDef windmill();
ModelDef bakery();
ModelDef fishery();
ModelDef pigFarm();
ModelDef butcher();
// The trade post: a market stall with a counter under a striped awning, shelves of cloth and jars.
ModelDef tradePost();

// ---- Separate props and level looks ----
ModelDef sawBlade();
ModelDef windmillSails();
ModelDef stoneWatchtower();

// ---- Construction stages: size 1 gives the small stage, any other size the large one ----
ModelDef stakes(std::int64_t size);
ModelDef foundation(std::int64_t size);
ModelDef frame(std::int64_t size);

} // namespace BuildingModels

namespace VillageModels {
ModelDef shipwright();
} // namespace VillageModels

} // namespace om
