// The building-model frame: the dispatch from a type to its builder, `make` with its scale, landmark,
// enlargement shed and the farm's turn, the turn itself and the door-leaf meshes.
#include "OstrelModels/Library/BuildingModels.hpp"

#include "OstrelModels/Buildings/BuildingIdentity.hpp"

#include <array>
#include <cstddef>
#include <stdexcept>

namespace om::BuildingModels {

namespace {

using Builder = ModelDef (*)();

// One builder per type, in declaration order; the farm's entry is never reached from `make`.
constexpr std::array<Builder, enumCount<BuildingType>> baseBuilders = {
    &ostrelHall,                                             // ostrelHall
    &storehouse,                                             // storehouse
    [] { return HomeModels::cottage(0, 0); },                // cottage
    [] { return HomeModels::longhouse(0); },                 // longhouse
    &watchtower,                                             // watchtower
    &woodcutter,                                             // woodcutter
    &forester,                                               // forester
    [] { return sawmill(false); },                           // sawmill
    &quarry,                                                 // quarry
    [] { return farm(false); },                              // farm
    &windmill,                                               // windmill
    &bakery,                                                 // bakery
    &fishery,                                                // fishery
    &pigFarm,                                                // pigFarm
    &butcher,                                                // butcher
    &VillageModels::cattlePasture,                           // cattlePasture
    &VillageModels::dairy,                                   // dairy
    [] { return MiningModels::mine(DepositKind::coal); },    // coalMine
    [] { return MiningModels::mine(DepositKind::iron); },    // ironMine
    [] { return MiningModels::mine(DepositKind::gold); },    // goldMine
    [] { return MiningModels::mine(DepositKind::granite); }, // graniteMine
    &MiningModels::smelter,                                  // smelter
    &MiningModels::goldsmith,                                // goldsmith
    &MiningModels::toolmaker,                                // toolmaker
    &MiningModels::weaponsmith,                              // weaponsmith
    &CraftModels::clayPit,                                   // clayPit
    &CraftModels::brickKiln,                                 // brickKiln
    &CraftModels::potter,                                    // potter
    &CraftModels::charcoalBurner,                            // charcoalBurner
    &CraftModels::apiary,                                    // apiary
    &CraftModels::meadery,                                   // meadery
    &VillageModels::sheepfold,                               // sheepfold
    &VillageModels::weaver,                                  // weaver
    &VillageModels::villageGreen,                            // villageGreen
    &CraftModels::orchard,                                   // orchard
    &CraftModels::cidery,                                    // cidery
    &VillageModels::paversHut,                               // paver
    &VillageModels::tavern,                                  // tavern
    &VillageModels::shrine,                                  // shrine
    &VillageModels::garden,                                  // garden
    &VillageModels::well,                                    // well
    &VillageModels::statue,                                  // statue
    &DefenseModels::masonsLodge,                             // masonry
    &MusterModels::hunterCamp,                               // hunterCamp
    &MusterModels::brewery,                                  // brewery
    &MusterModels::bowyer,                                   // bowyer
    &MusterModels::leatherworks,                             // leatherworks
    &MusterModels::barracks,                                 // barracks
    &MusterModels::roadwatchLodge,                           // roadwatchLodge
    &MusterModels::ostrelwardKeep,                           // ostrelwardKeep
    &VillageModels::donkeyFarm,                              // donkeyFarm
    &tradePost,                                              // tradePost
    [] { return VillageModels::shipwright(); },              // shipwright
};

std::size_t indexOf(BuildingType type) {
    const std::size_t i = enumIndex(type);
    if (i >= enumCount<BuildingType>) throw std::invalid_argument("no building type has this value");
    return i;
}

ModelDef base(BuildingType type) { return baseBuilders[indexOf(type)](); }

// The enlargement shed of an upgraded workplace: where it stands and its half sizes.
struct Shed {
    Float3 offset;
    float halfW, halfD;
};

std::optional<Shed> shedOf(BuildingType type) {
    switch (type) {
    case BuildingType::farm:
        return Shed{{0.58f, 0, -0.6f}, 0.13f, 0.13f};
    case BuildingType::pigFarm:
        return Shed{{0.36f, 0, -0.5f}, 0.2f, 0.13f};
    case BuildingType::cattlePasture:
        return Shed{{-0.6f, 0, 0.32f}, 0.12f, 0.17f};
    default:
        return std::nullopt;
    }
}

void shed(MeshBuilder& b, float w, float d) {
    b.stonePlinth(w + 0.02f, d + 0.02f, 0.04f);
    b.walls(w, d, 0.2f, Pal::wood * 0.86f, 0.04f);
    b.onFace(Face::south, w, d, [&] {
        b.withColor(Pal::woodDark, [&] { b.box({0, 0.1f, 0.012f}, {0.09f, 0.12f, 0.01f}, 0.002f, 0); });
    });
    b.gableEnds(w, d, 0.24f, 0.13f, Pal::wood * 0.76f, false);
    b.with(Mat4::translation({0, 0.24f, 0}),
           [&] { b.thatchGable(2 * w, 2 * d, 0.13f, 0.05f, Pal::thatch * 0.94f); });
}

} // namespace

void enlarge(BuildingType type, MeshBuilder& b) {
    const std::optional<Shed> s = shedOf(type);
    if (!s) return;
    b.with(Mat4::translation(s->offset), [&] { shed(b, s->halfW, s->halfD); });
}

ModelDef make(BuildingType type, std::int64_t level) {
    indexOf(type);
    const float scale = BuildingIdentity::scale(type);
    const BaseScaleGuard guard(scale);
    ModelDef def = type == BuildingType::farm ? farm(level > 0) : base(type);
    BuildingIdentity::addLandmark(type, *def.builder);
    if (level > 0) enlarge(type, *def.builder);
    if (scale != 1.0f)
        for (auto& [name, p] : def.points)
            p = p * scale;
    if (type == BuildingType::farm) turn(def, -1.5707963f);
    return def;
}

void turn(ModelDef& def, float yaw) {
    const Mat4 r = ModelMath::rotationY(yaw);
    MeshBuilder& b = *def.builder;
    for (RenderVertex& v : b.vertices) {
        v.position = (r * Float4(v.position, 1)).xyz();
        v.normal = (r * Float4(v.normal, 0)).xyz();
    }
    for (DoorSpot& spot : b.doors) {
        spot.frame = r * spot.frame;
        spot.front = (r * Float4(spot.front, 1)).xyz();
    }
    decltype(def.points) turned;
    for (const auto& [name, p] : def.points)
        turned.emplace(name, (r * Float4(p, 1)).xyz());
    def.points = std::move(turned);
}

std::uint64_t djb2(std::string_view text) {
    std::uint64_t h = 5381;
    for (const char c : text)
        h = h * 33 + static_cast<unsigned char>(c);
    return h;
}

ModelDef doorLeaf(const DoorLeafSpec& spec) {
    ModelDef def(djb2(spec.meshName()));
    def.builder->groundAO = false;
    def.builder->doorLeaf(spec);
    return def;
}

} // namespace om::BuildingModels
