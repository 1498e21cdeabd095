// The size factors of the building models, the dispatch of the workplace landmarks and their props.
#include "OstrelModels/Buildings/BuildingIdentity.hpp"

#include "OstrelModels/Buildings/Emblems.hpp"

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

void addLandmark(BuildingType type, MeshBuilder& b) {
    using namespace Emblems;
    switch (type) {
    case BuildingType::woodcutter:
        return woodcutter(b);
    case BuildingType::forester:
        return forester(b);
    case BuildingType::bakery:
        return bakery(b);
    case BuildingType::fishery:
        return banner(b, {0.42f, 0, -0.1f}, 0.98f, 0.17f, Pal::blue);
    case BuildingType::butcher:
        return butcher(b);
    case BuildingType::dairy:
        return dairy(b);
    case BuildingType::coalMine:
    case BuildingType::ironMine:
    case BuildingType::goldMine:
    case BuildingType::graniteMine:
        return mine(b, type);
    case BuildingType::smelter:
        return smelter(b);
    case BuildingType::goldsmith:
        return goldsmith(b);
    case BuildingType::toolmaker:
        return toolmaker(b);
    case BuildingType::weaponsmith:
        return weaponsmith(b);
    case BuildingType::brickKiln:
        return brickKiln(b);
    case BuildingType::potter:
        return potter(b);
    case BuildingType::meadery:
        return meadery(b);
    case BuildingType::weaver:
        return weaver(b);
    case BuildingType::cidery:
        return cidery(b);
    case BuildingType::tavern:
        return tavern(b);
    case BuildingType::masonry:
        return masonry(b);
    case BuildingType::brewery:
        return brewery(b);
    case BuildingType::bowyer:
        return bowyer(b);
    case BuildingType::leatherworks:
        return leatherworks(b);
    case BuildingType::roadwatchLodge:
        return banner(b, {0.4f, 0, 0.3f}, 0.95f, 0.2f, Pal::red);
    default:
        return;
    }
}

void signPost(MeshBuilder& b, Float3 at, float h, float arm, Float3 board, Float2 boardSize,
              const Emblem& emblem) {
    const float bh = boardSize.y;
    b.withColor(Pal::timber, [&] {
        b.beam(at, at + Float3(0, h, 0), 0.016f, 5);
        b.beam({at.x, at.y + h - 0.02f, at.z}, {at.x + arm, at.y + h - 0.02f, at.z}, 0.011f, 4);
    });
    const Float3 c{at.x + 0.82f * arm, at.y + h - 0.1f, at.z};
    b.withColor(Pal::timber, [&] {
        for (const float dx : {-0.05f, 0.05f})
            b.beam({c.x + dx, c.y + 0.08f, c.z}, {c.x + dx, c.y + bh / 2 - 0.02f, c.z}, 0.003f, 3);
    });
    b.withColor(board, [&] { b.box(c, {boardSize.x, bh, 0.025f}, 0.008f); });
    emblem(c + Float3(0, 0, 0.018f));
}

void banner(MeshBuilder& b, Float3 at, float h, float w, Float3 color) {
    b.withColor(Pal::timber, [&] { b.beam(at, at + Float3(0, h, 0), 0.012f, 5); });
    b.material = Material::cloth;
    b.sway = 0.5f;
    const float yt = at.y + h - 0.02f;
    const float yb = yt - 1.6f * w;
    b.withColor(color, [&] {
        for (const float z : {at.z, at.z - 0.004f})
            b.polyFacing({{at.x + 0.01f, yt, z},
                          {at.x + w, yt, z},
                          {at.x + w, yb + 0.05f, z},
                          {at.x + 0.5f * w, yb, z},
                          {at.x + 0.01f, yb + 0.05f, z}},
                         {0, 0, z == at.z ? 1.0f : -1.0f});
    });
    b.sway = 0;
    b.material = Material::standard;
}

void sack(MeshBuilder& b, Float3 at, Float3 color, float r) {
    b.withColor(color, [&] {
        b.blob(at + Float3(0, 0.8f * r, 0), {r, 0.95f * r, 0.85f * r}, 0, 0.15f, true, 0.08f, 0);
    });
}

void stack(MeshBuilder& b, Float3 at, float h, float r, bool glow) {
    b.withColor(Pal::brick * 0.9f, [&] { b.cylinder(at, r, h, 8, 0.72f * r, true, 0); });
    b.withColor(Pal::iron,
                [&] { b.cylinder(at + Float3(0, h, 0), 0.8f * r, 0.035f, 8, 0.86f * r, true, 0); });
    if (!glow) return;
    b.emissive = 1;
    b.withColor(hex(0xFF8A2E),
                [&] { b.cylinder(at + Float3(0, h + 0.03f, 0), 0.55f * r, 0.012f, 8, 0.55f * r, true, 0); });
    b.emissive = 0;
}

} // namespace om::BuildingIdentity
