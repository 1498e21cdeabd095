// The size factors of the building models, and the workplace landmarks.
#include "OstrelModels/Buildings/BuildingIdentity.hpp"

#include <array>
#include <cstddef>

namespace om::BuildingIdentity {

namespace {

constexpr std::size_t firstScaled = static_cast<std::size_t>(BuildingType::woodcutter);

// woodcutter … roadwatchLodge in declaration order.
constexpr std::array<float, 44> scales = {
    1.12f, // woodcutter
    1.12f, // forester
    1.0f,  // sawmill
    1.12f, // quarry
    1.0f,  // farm
    1.0f,  // windmill
    1.18f, // bakery
    1.12f, // fishery
    1.0f,  // pigFarm
    1.18f, // butcher
    1.0f,  // cattlePasture
    1.2f,  // dairy
    1.25f, // coalMine
    1.25f, // ironMine
    1.25f, // goldMine
    1.25f, // graniteMine
    1.3f,  // smelter
    1.2f,  // goldsmith
    1.25f, // toolmaker
    1.25f, // weaponsmith
    1.0f,  // clayPit
    1.12f, // brickKiln
    1.12f, // potter
    1.0f,  // charcoalBurner
    1.0f,  // apiary
    1.2f,  // meadery
    1.0f,  // sheepfold
    1.18f, // weaver
    1.0f,  // villageGreen
    1.0f,  // orchard
    1.18f, // cidery
    1.0f,  // paver
    1.4f,  // tavern
    1.18f, // shrine
    1.0f,  // garden
    1.0f,  // well
    1.0f,  // statue
    1.2f,  // masonry
    1.0f,  // hunterCamp
    1.35f, // brewery
    1.12f, // bowyer
    1.18f, // leatherworks
    1.0f,  // barracks
    1.18f, // roadwatchLodge
};
static_assert(firstScaled + scales.size() == static_cast<std::size_t>(BuildingType::roadwatchLodge) + 1);

} // namespace

float scale(BuildingType type) {
    const auto i = static_cast<std::size_t>(type);
    return i >= firstScaled && i - firstScaled < scales.size() ? scales[i - firstScaled] : 1.0f;
}

// Not built yet: the landmarks of the workplaces (sign posts, banners, sacks, stacks and the per-type
// emblems); until they are, no type gets one.
void addLandmark(BuildingType, MeshBuilder&) {}

} // namespace om::BuildingIdentity
