// The registration table of the model library and the model names of placed buildings.
#include "OstrelModels/Library/ModelLibrary.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"
#include "OstrelModels/Boats/Skiff.hpp"
#include "OstrelModels/Creatures/CreatureModels.hpp"
#include "OstrelModels/Dressing/DressingModels.hpp"
#include "OstrelModels/Figures/FigureModels.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"
#include "OstrelModels/Nature/NatureModels.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace om::ModelLibrary {

namespace {

// The index of a row's loop, checked against its count.
std::size_t at(int i, std::size_t count) {
    if (i < 0 || static_cast<std::size_t>(i) >= count)
        throw std::invalid_argument("model index " + std::to_string(i) + " is outside its row");
    return static_cast<std::size_t>(i);
}

template <std::size_t N>
std::string keyOf(const std::array<const char*, N>& names, int i) {
    return names[at(i, N)];
}

// Names × numbers, the number outer: names[0] + n0, names[1] + n0, …, names[0] + n1, …
template <std::size_t N>
std::string numbered(const std::array<const char*, N>& names, int i, int numbers, int first = 0) {
    const std::size_t k = at(i, N * static_cast<std::size_t>(numbers));
    return names[k % N] + std::to_string(first + static_cast<int>(k / N));
}

constexpr auto buildingTypes = allCases<BuildingType>();

// The types with a workplace enlargement, in declaration order.
const std::vector<BuildingType>& enlargedTypes() {
    static const std::vector<BuildingType> types = [] {
        std::vector<BuildingType> out;
        for (const BuildingType t : buildingTypes)
            if (BuildingCatalog::workplaceUpgrade(t)) out.push_back(t);
        return out;
    }();
    return types;
}

BuildingType enlargedType(int i) { return enlargedTypes()[at(i, enlargedTypes().size())]; }

constexpr auto goods = allCases<Good>();

// The builder of a row of one key.
template <ModelDef (*Build)()>
ModelDef single(int i) {
    at(i, 1);
    return Build();
}

ModelDef sawmillPreview() { return BuildingModels::sawmill(true); }

// The builder of a row of fixed keys: the model of key i from the i-th builder.
template <ModelDef (*... Builds)()>
ModelDef each(int i) {
    constexpr std::array<ModelDef (*)(), sizeof...(Builds)> builds{Builds...};
    return builds[at(i, builds.size())]();
}

// A row of fixed keys and their builders.
template <const auto& Names, ModelDef (*... Builds)()>
constexpr Row built() {
    static_assert(Names.size() == sizeof...(Builds));
    return {static_cast<int>(Names.size()), [](int i) { return keyOf(Names, i); }, &each<Builds...>};
}

constexpr std::array wellParts{"b.well.crank", "b.well.bucket", "b.well.rope"};
constexpr std::array cottages{"b.cottage."};
constexpr std::array longhouses{"b.longhouse"};
constexpr std::array stages{"c.stakes", "c.foundation", "c.frame"};
constexpr std::array nature{"t.conifer", "t.broad", "r.rock", "d.grass", "d.crop"};
constexpr std::array crags{"m.crag", "m.peak"};
constexpr std::array plants{"t.sapling", "t.stump", "d.bush", "d.reeds"};
constexpr std::array water{"d.lily", "d.rushes"};
constexpr std::array ground{"d.shoreStones", "d.driftwood", "d.clover",
                            "d.pebbles",     "d.mushrooms", "d.field"};
constexpr std::array dressing{"d.wayside", "d.flower"};
constexpr std::array yards{"p.yard"};
constexpr std::array wayposts{"n.post", "n.flag", "n.ground"};
constexpr std::array herd{"a.pig", "a.sheep", "a.cow"};
constexpr std::array wolf{"a.wolf"};
constexpr std::array deer{"a.deer", "a.deerBody", "a.deerLeg"};
constexpr std::array wallPieces{"w.pal.c", "w.pal.h", "w.st.c", "w.st.h", "w.gate.1", "w.gate.2"};
constexpr std::array bunting{"fx.bunting"};
constexpr std::array cart{"mine.cart"};
constexpr std::array donkeys{"a.packDonkey", "a.donkeyLeg", "a.tradeRider"};
constexpr std::array boats{"a.skiff", "a.oar"};
constexpr std::array flyers{"a.birdBody", "a.birdWing", "a.bflyWing"};
constexpr std::array bodyParts{"f.leg",        "f.shin",      "f.foot",  "f.torso",
                               "f.torsoApron", "f.torsoVest", "f.sleeve"};
constexpr std::array farParts{"f.leg.far",        "f.shin.far",      "f.foot.far", "f.torso.far",
                              "f.torsoApron.far", "f.torsoVest.far", "f.arm.far"};
constexpr std::array armour{"gear.cuirass", "gear.cuirass.far"};
constexpr std::array hats{"h.cap", "h.hood", "h.straw", "h.helm"};
constexpr std::array helmets{"h.kettle", "h.sallet", "h.greathelm"};
constexpr std::array tools{"tool.axe",   "tool.hammer", "tool.pick", "tool.saw",
                           "tool.spade", "tool.sickle", "tool.rod",  "tool.paddle"};
constexpr std::array weapons{"tool.bow",   "tool.sword",    "tool.shield",
                             "tool.spear", "tool.crossbow", "tool.kite"};
constexpr std::array rankGear{"gear.quiver", "gear.pauldron1", "gear.pauldron2",
                              "gear.plume1", "gear.plume2",    "gear.cape"};

// Per skin 0 … 3: forearm, head, far head, and from skin 1 on the far arm (skin 0's is "f.arm.far").
std::string skinKey(int i) {
    const std::size_t k = at(i, 15);
    const std::size_t skin = k < 3 ? 0 : 1 + (k - 3) / 4;
    const std::size_t part = k < 3 ? k : (k - 3) % 4;
    const std::string n = std::to_string(skin);
    switch (part) {
    case 0:
        return "f.forearm" + n;
    case 1:
        return "f.head" + n;
    case 2:
        return "f.head" + n + ".far";
    default:
        return "f.arm" + n + ".far";
    }
}

constexpr std::array<Row, 40> table = {{
    // 1. Every building type at level 0.
    {static_cast<int>(buildingTypes.size()),
     [](int i) { return "b." + std::string(rawValue(buildingTypes[at(i, buildingTypes.size())])); },
     [](int i) { return BuildingModels::make(buildingTypes[at(i, buildingTypes.size())], 0); }},
    // 2. The windmill's sails.
    {1, [](int i) { return keyOf(std::array{"b.windmill.sails"}, i); },
     &single<&BuildingModels::windmillSails>},
    // 3. The well's crank, bucket and rope: VillageModels::wellCrank(), wellBucket(), wellRope().
    {3, [](int i) { return keyOf(wellParts, i); },
     [](int i) {
         switch (at(i, 3)) {
         case 0:
             return VillageModels::wellCrank();
         case 1:
             return VillageModels::wellBucket();
         default:
             return VillageModels::wellRope();
         }
     }},
    // 4. The cottage's three looks: HomeModels::cottage(v, 0).
    {3, [](int i) { return numbered(cottages, i, 3); },
     [](int i) { return HomeModels::cottage(static_cast<std::int64_t>(at(i, 3)), 0); }},
    // 5. The enlarged cottages, level outer: HomeModels::cottage(v, l).
    {6,
     [](int i) {
         const std::size_t k = at(i, 6);
         return "b.cottage" + std::to_string(1 + k / 3) + "." + std::to_string(k % 3);
     },
     [](int i) {
         const std::size_t k = at(i, 6);
         return HomeModels::cottage(static_cast<std::int64_t>(k % 3), static_cast<std::int64_t>(1 + k / 3));
     }},
    // 6. The enlarged longhouses: HomeModels::longhouse(l).
    {2, [](int i) { return numbered(longhouses, i, 2, 1); },
     [](int i) { return HomeModels::longhouse(static_cast<std::int64_t>(1 + at(i, 2))); }},
    // 7. The sawmill's build-menu picture.
    {1, [](int i) { return keyOf(std::array{"preview.sawmill"}, i); }, &single<&sawmillPreview>},
    // 8. The saw blade.
    {1, [](int i) { return keyOf(std::array{"b.sawmill.blade"}, i); }, &single<&BuildingModels::sawBlade>},
    // 9. The great hall: CraftModels::greatHall().
    {1, [](int i) { return keyOf(std::array{"b.greatHall"}, i); }, &single<&CraftModels::greatHall>},
    // 10. The stone watchtower.
    {1, [](int i) { return keyOf(std::array{"b.stoneWatchtower"}, i); },
     &single<&BuildingModels::stoneWatchtower>},
    // 11. The enlarged workplaces at level 1.
    {3, [](int i) { return "b." + std::string(rawValue(enlargedType(i))) + ".large"; },
     [](int i) { return BuildingModels::make(enlargedType(i), 1); }},
    // 12. The construction stages of size 1, then of size 2.
    {6, [](int i) { return numbered(stages, i, 2, 1); },
     [](int i) {
         const std::size_t k = at(i, 6);
         const auto size = static_cast<std::int64_t>(1 + k / 3);
         return k % 3 == 0   ? BuildingModels::stakes(size)
                : k % 3 == 1 ? BuildingModels::foundation(size)
                             : BuildingModels::frame(size);
     }},
    // 13. NatureModels::conifer(i), broadleaf(i), rock(i), grass(i), crops(i).
    {15, [](int i) { return numbered(nature, i, 3); },
     [](int i) {
         const std::size_t k = at(i, 15);
         const int v = static_cast<int>(k / 5);
         return k % 5 == 0   ? NatureModels::conifer(v)
                : k % 5 == 1 ? NatureModels::broadleaf(v)
                : k % 5 == 2 ? NatureModels::rock(v)
                : k % 5 == 3 ? NatureModels::grass(v)
                             : NatureModels::crops(v);
     }},
    // 14. NatureModels::crag(i, snow: false), crag(i, snow: true).
    {4, [](int i) { return numbered(crags, i, 2); },
     [](int i) { return NatureModels::crag(static_cast<int>(at(i, 4) / 2), i % 2 == 1); }},
    // 15. NatureModels::sapling(), stump(), bush(), reeds().
    built<plants, &NatureModels::sapling, &NatureModels::stump, &NatureModels::bush, &NatureModels::reeds>(),
    // 16. NatureModels::lilyPads(i), rushes(i).
    {4, [](int i) { return numbered(water, i, 2); },
     [](int i) {
         const int v = static_cast<int>(at(i, 4) / 2);
         return i % 2 == 0 ? NatureModels::lilyPads(v) : NatureModels::rushes(v);
     }},
    // 17. NatureModels::shoreStones(), driftwood(), clover(), pebbles(), mushrooms(), field().
    built<ground, &NatureModels::shoreStones, &NatureModels::driftwood, &NatureModels::clover,
          &NatureModels::pebbles, &NatureModels::mushrooms, &NatureModels::field>(),
    // 18. DressingModels::wayside(i), flowers(i).
    {6, [](int i) { return numbered(dressing, i, 3); },
     [](int i) {
         const int v = static_cast<int>(at(i, 6) / 2);
         return i % 2 == 0 ? DressingModels::wayside(v) : DressingModels::flowers(v);
     }},
    // 19. DressingModels::yard(i).
    {4, [](int i) { return numbered(yards, i, 4); },
     [](int i) { return DressingModels::yard(static_cast<int>(at(i, 4))); }},
    // 20. NatureModels::waypost(flag: false), waypost(flag: true), groundPatch().
    {3, [](int i) { return keyOf(wayposts, i); },
     [](int i) { return at(i, 3) == 2 ? NatureModels::groundPatch() : NatureModels::waypost(i == 1); }},
    // 21. NatureModels::pigAnimal(), VillageModels::sheepAnimal(), cowAnimal().
    {3, [](int i) { return keyOf(herd, i); },
     [](int i) {
         switch (at(i, 3)) {
         case 0:
             return NatureModels::pigAnimal();
         case 1:
             return VillageModels::sheepAnimal();
         default:
             return VillageModels::cowAnimal();
         }
     }},
    // 22. DefenseModels::wolf().
    {1, [](int i) { return keyOf(wolf, i); },
     [](int i) {
         at(i, 1);
         return DefenseModels::wolf();
     }},
    // 23. CreatureModels::deer(legs: true), deer(legs: false), deerLeg().
    {3, [](int i) { return keyOf(deer, i); },
     [](int i) { return at(i, 3) == 2 ? CreatureModels::deerLeg() : CreatureModels::deer(i == 0); }},
    // 24. DefenseModels::palisadeCenter(), palisadeHalf(), stoneCenter(), stoneHalf(), gate(palisade),
    // gate(stone).
    {6, [](int i) { return keyOf(wallPieces, i); },
     [](int i) {
         switch (at(i, 6)) {
         case 0:
             return DefenseModels::palisadeCenter();
         case 1:
             return DefenseModels::palisadeHalf();
         case 2:
             return DefenseModels::stoneCenter();
         case 3:
             return DefenseModels::stoneHalf();
         case 4:
             return DefenseModels::gate(WallKind::palisade);
         default:
             return DefenseModels::gate(WallKind::stone);
         }
     }},
    // 25. VillageModels::bunting().
    built<bunting, &VillageModels::bunting>(),
    // 26. MiningModels::cart().
    {1, [](int i) { return keyOf(cart, i); },
     [](int i) {
         at(i, 1);
         return MiningModels::cart();
     }},
    // 27. VillageModels::packDonkey(), donkeyLeg(), tradeRider().
    {3, [](int i) { return keyOf(donkeys, i); },
     [](int i) {
         switch (at(i, 3)) {
         case 0:
             return VillageModels::packDonkey();
         case 1:
             return VillageModels::donkeyLeg();
         default:
             return VillageModels::tradeRider();
         }
     }},
    // 28. VillageModels::skiff(), oar().
    built<boats, &VillageModels::skiff, &VillageModels::oar>(),
    // 29. CreatureModels::birdBody(), birdWing(), butterflyWing().
    built<flyers, &CreatureModels::birdBody, &CreatureModels::birdWing, &CreatureModels::butterflyWing>(),
    // 30. MiningModels::marker(kind) for coal, iron, gold and granite (numbered 1 to 4).
    {4, [](int i) { return "marker." + std::to_string(1 + at(i, 4)); },
     [](int i) { return MiningModels::marker(static_cast<DepositKind>(1 + at(i, 4))); }},
    // 31. NatureModels::good(g) for every good.
    {static_cast<int>(goods.size()),
     [](int i) { return "g." + std::string(rawValue(goods[at(i, goods.size())])); },
     [](int i) { return NatureModels::good(goods[at(i, goods.size())]); }},
    // 32. FigureModels::leg(), shin(), foot(), torso(), torso(apron), torso(vest), sleeve().
    {7, [](int i) { return keyOf(bodyParts, i); },
     [](int i) {
         switch (at(i, 7)) {
         case 0:
             return FigureModels::leg();
         case 1:
             return FigureModels::shin();
         case 2:
             return FigureModels::foot();
         case 3:
             return FigureModels::torso();
         case 4:
             return FigureModels::torso(true, false);
         case 5:
             return FigureModels::torso(false, true);
         default:
             return FigureModels::sleeve();
         }
     }},
    // 33. FigureModels::forearm(i), head(i), head(i, far), distant("arm", i) per skin.
    {15, &skinKey,
     [](int i) {
         const std::size_t k = at(i, 15);
         const int skin = k < 3 ? 0 : static_cast<int>(1 + (k - 3) / 4);
         switch (k < 3 ? k : (k - 3) % 4) {
         case 0:
             return FigureModels::forearm(skin);
         case 1:
             return FigureModels::head(skin);
         case 2:
             return FigureModels::head(skin, true);
         default:
             return FigureModels::distant("arm", skin);
         }
     }},
    // 34. FigureModels::distant(part).
    {7, [](int i) { return keyOf(farParts, i); },
     [](int i) {
         constexpr std::array parts{"leg", "shin", "foot", "torso", "torsoApron", "torsoVest", "arm"};
         return FigureModels::distant(parts[at(i, parts.size())]);
     }},
    // 35. FigureModels::armor(), armor(far: true).
    {2, [](int i) { return keyOf(armour, i); }, [](int i) { return FigureModels::armor(at(i, 2) == 1); }},
    // 36. FigureModels::hat(kind).
    {4, [](int i) { return keyOf(hats, i); },
     [](int i) { return FigureModels::hat(std::string_view(keyOf(hats, i)).substr(2)); }},
    // 37. MusterModels::helmet(kind).
    {3, [](int i) { return keyOf(helmets, i); },
     [](int i) { return MusterModels::helmet(std::string_view(helmets[at(i, 3)]).substr(2)); }},
    // 38. FigureModels::tool(kind).
    {8, [](int i) { return keyOf(tools, i); },
     [](int i) { return FigureModels::tool(std::string_view(keyOf(tools, i)).substr(5)); }},
    // 39. MusterModels::gear(kind).
    {6, [](int i) { return keyOf(weapons, i); },
     [](int i) { return MusterModels::gear(std::string_view(weapons[at(i, 6)]).substr(5)); }},
    // 40. MusterModels::rankGear(kind).
    {6, [](int i) { return keyOf(rankGear, i); },
     [](int i) { return MusterModels::rankGear(std::string_view(rankGear[at(i, 6)]).substr(5)); }},
}};

} // namespace

std::span<const Row> rows() { return table; }

std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (const Row& row : table)
        for (int i = 0; i < row.count; ++i)
            out.push_back(row.key(i));
    return out;
}

std::string modelName(BuildingType type, std::int64_t level, std::int64_t id) {
    const std::int64_t look = (id % 3 + 3) % 3; // store ids are 1 or more
    switch (type) {
    case BuildingType::ostrelHall:
        return level > 0 ? "b.greatHall" : "b.ostrelHall";
    case BuildingType::cottage:
        if (level <= 0) return "b.cottage." + std::to_string(look);
        return "b.cottage" + std::to_string(std::min<std::int64_t>(level, 2)) + "." + std::to_string(look);
    case BuildingType::longhouse:
        return level > 0 ? "b.longhouse" + std::to_string(std::min<std::int64_t>(level, 2)) : "b.longhouse";
    case BuildingType::watchtower:
        return level > 0 ? "b.stoneWatchtower" : "b.watchtower";
    default:
        break;
    }
    std::string key = "b." + std::string(rawValue(type));
    if (level > 0 && BuildingCatalog::workplaceUpgrade(type)) key += ".large";
    return key;
}

std::string modelName(const Building& b) { return modelName(b.type, b.level, b.id); }

} // namespace om::ModelLibrary
