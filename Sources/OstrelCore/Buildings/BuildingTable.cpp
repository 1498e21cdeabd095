// The catalog entries of all 53 building types as written (durations in seconds, recipes and
// equipment where they differ from the defaults), and the rules that complete them.
#include "OstrelCore/Buildings/BuildingTable.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

namespace om::BuildingCatalog::detail {
namespace {

using G = Good;
using T = BuildingType;
using P = ProductionKind::Case;

// Limits of other buildings' rules that their blurbs quote.
constexpr std::int64_t lookoutArchers = 2;      // archers posted on a lookout tower
constexpr std::int64_t lodgeCapacity = 2;       // soldiers a roadwatch lodge supplies
constexpr std::int64_t lodgeMealTarget = 4;     // meals its keeper stocks
constexpr std::int64_t lodgeBeerTarget = 4;     // kegs of beer its keeper stocks
constexpr std::int64_t keepGarrisonCap = 4;     // soldiers the finished keep holds
constexpr std::int64_t donkeysPerFarm = 25;     // pack donkeys one farm houses
constexpr std::int64_t donkeyMealsPerFeed = 5;  // trough meals per feeding cycle
constexpr std::int64_t donkeyFoalsPerCycle = 5; // foals per feeding cycle while the herd is short
constexpr std::int64_t donkeyTripCapacity = 2;  // goods a donkey carries per trip
constexpr std::int64_t planksPerSkiff = 2;
constexpr std::int64_t skiffsPerYard = 6;

// One entry as written: durations in seconds, and the written equipment `tools` standing for the
// type's own tool.
struct WrittenEntry {
    BuildingType type = T::ostrelHall;
    std::string name{};
    BuildCategory category = BuildCategory::basics;
    std::int64_t size = 1;
    std::vector<GoodAmount> cost{};
    std::optional<Profession> profession{};
    ProductionKind production{};
    std::vector<Good> inputs{};
    std::int64_t inputCapacity = 0;
    std::optional<Good> output{};
    std::int64_t outputCapacity = 0;
    std::vector<Good> outputChoices{};
    std::int64_t outputPerCycle = 1;
    double workSeconds = 0;
    double restSeconds = 0;
    std::int64_t workRadius = 0;
    std::int64_t territoryRadius = 0;
    bool isStorage = false;
    bool playerBuildable = true;
    std::int64_t housing = 0;
    bool craftVisible = true;
    Activity craftActivity = Activity::hammer;
    std::string craftVerb = "Working";
    std::vector<Ingredient> recipe{}; // empty: one line of one item per input
    std::optional<Good> requires_ = G::tools;
    std::string blurb{};
};

std::string num(std::int64_t n) { return std::to_string(n); }

std::vector<Good> pool(std::span<const Good> goods) { return {goods.begin(), goods.end()}; }

std::vector<Good> join(std::initializer_list<std::span<const Good>> parts) {
    std::vector<Good> goods;
    for (const auto part : parts)
        goods.insert(goods.end(), part.begin(), part.end());
    return goods;
}

BuildingSpec complete(WrittenEntry w) {
    BuildingSpec s;
    s.type = w.type;
    s.name = std::move(w.name);
    s.blurb = std::move(w.blurb);
    s.category = w.category;
    s.size = w.size;
    s.cost = std::move(w.cost);
    s.profession = w.profession;
    s.production = w.production;
    s.inputs = std::move(w.inputs);
    s.inputCapacity = w.inputCapacity;
    s.output = w.output;
    s.outputCapacity = w.outputCapacity;
    s.workTicks = SimClock::ticks(w.workSeconds);
    s.restTicks = SimClock::ticks(w.restSeconds);
    s.workRadius = w.workRadius;
    s.territoryRadius = w.territoryRadius;
    s.isStorage = w.isStorage;
    s.playerBuildable = w.playerBuildable;
    s.craftVisible = w.craftVisible;
    s.craftActivity = w.craftActivity;
    s.craftVerb = std::move(w.craftVerb);
    s.recipe = std::move(w.recipe);
    if (s.recipe.empty())
        for (const Good g : s.inputs)
            s.recipe.push_back(Ingredient{{g}, 1});
    if (!s.profession || *s.profession == Profession::porter)
        s.requires_ = std::nullopt;
    else if (*s.profession == Profession::warden)
        s.requires_ = G::weapons;
    else if (w.requires_ == G::tools)
        s.requires_ = tool(s.type);
    else
        s.requires_ = w.requires_;
    s.mineRadius = 2;
    s.outputChoices = std::move(w.outputChoices);
    s.housing = w.housing;
    s.outputPerCycle = std::max<std::int64_t>(w.outputPerCycle, 1);
    return s;
}

// The mine of a deposit kind, by type, name and the opening of its blurb.
struct MineTexts {
    BuildingType type;
    const char* name;
    const char* blurb;
};

MineTexts mineTexts(DepositKind kind) {
    switch (kind) {
    case DepositKind::iron:
        return {T::ironMine, "Iron Mine", "Digs iron ore."};
    case DepositKind::gold:
        return {T::goldMine, "Gold Mine", "Digs precious gold ore."};
    case DepositKind::granite:
        return {T::graniteMine, "Granite Quarry", "Cuts stone out of the mountain."};
    default:
        return {T::coalMine, "Coal Mine", "Digs coal from surveyed seams."};
    }
}

// The four mines share one entry; only the deposit, and with it the name, blurb and output, differ.
WrittenEntry mine(DepositKind kind) {
    const MineTexts t = mineTexts(kind);
    return {
        .type = t.type,
        .name = t.name,
        .category = BuildCategory::mining,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 1}},
        .profession = Profession::miner,
        .production = ProductionKind::mine(kind),
        .inputs = pool(Goods::meals),
        .inputCapacity = 3,
        .output = yield(kind),
        .outputCapacity = 4,
        .workSeconds = 5,
        .restSeconds = 1,
        .craftVisible = false,
        .craftActivity = Activity::hammer,
        .craftVerb = "Digging underground",
        .recipe = {{pool(Goods::meals), 1}},
        .blurb = std::string(t.blurb) + " Miners eat one meal per haul (or two baskets of fruit).",
    };
}

} // namespace

std::vector<BuildingSpec> makeTable() {
    std::vector<BuildingSpec> e;
    e.reserve(enumCount<BuildingType>);
    const auto add = [&e](WrittenEntry w) { e.push_back(complete(std::move(w))); };

    add(WrittenEntry{
        .type = T::ostrelHall,
        .name = "Ostrel Hall",
        .category = BuildCategory::basics,
        .size = 2,
        .profession = Profession::porter,
        .production = ProductionKind::of(P::none),
        .territoryRadius = 10,
        .isStorage = true,
        .playerBuildable = false,
        .blurb = "Heart of the settlement. Houses settlers, stores goods, feeds newcomers.",
    });
    add(WrittenEntry{
        .type = T::storehouse,
        .name = "Storehouse",
        .category = BuildCategory::basics,
        .size = 2,
        .cost = {{G::plank, 4}, {G::stone, 3}},
        .profession = Profession::porter,
        .production = ProductionKind::of(P::none),
        .isStorage = true,
        .housing = 10,
        .blurb = "A regional depot. Goods must physically arrive here.",
    });
    add(WrittenEntry{
        .type = T::cottage,
        .name = "Cottage",
        .category = BuildCategory::basics,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 2}},
        .production = ProductionKind::of(P::none),
        .housing = cottageHousing,
        .blurb = "A snug family home. Room for " + num(cottageHousing) +
                 " more settlers — no one needs to work here. Enlarge it later into a Family House and a "
                 "Manor House.",
    });
    add(WrittenEntry{
        .type = T::longhouse,
        .name = "Longhouse",
        .category = BuildCategory::basics,
        .size = 2,
        .cost = {{G::bricks, 4}, {G::plank, 4}, {G::stone, 2}},
        .production = ProductionKind::of(P::none),
        .housing = longhouseHousing,
        .blurb = "A long brick-and-timber house for several families. Room for " + num(longhouseHousing) +
                 " more settlers. Enlarge it later into a Great Longhouse and a Ostrelstead.",
    });
    add(WrittenEntry{
        .type = T::watchtower,
        .name = "Lookout Tower",
        .category = BuildCategory::defense,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 3}},
        .profession = Profession::warden,
        .production = ProductionKind::of(P::none),
        .territoryRadius = 8,
        .blurb = "Extends your land once built. A warden inside keeps watch and drives off wolves and "
                 "raiders nearby; up to " +
                 num(lookoutArchers) +
                 " archers from a Barracks can be posted up top to shoot from the platform. Enlarge it with "
                 "stone into a Stone Watchtower.",
    });
    add(WrittenEntry{
        .type = T::woodcutter,
        .name = "Woodcutter's Lodge",
        .category = BuildCategory::woodStone,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 1}},
        .profession = Profession::woodcutter,
        .production = ProductionKind::gather(FloraKind::tree),
        .output = G::log,
        .outputCapacity = 4,
        .workSeconds = 9,
        .restSeconds = 14,
        .workRadius = 7,
        .blurb = "Fells mature trees and brings back logs.",
    });
    add(WrittenEntry{
        .type = T::forester,
        .name = "Forester's Cottage",
        .category = BuildCategory::woodStone,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 1}},
        .profession = Profession::forester,
        .production = ProductionKind::of(P::plant),
        .workSeconds = 3,
        .restSeconds = 4,
        .workRadius = 6,
        .blurb = "Plants saplings that grow into trees.",
    });
    add(WrittenEntry{
        .type = T::sawmill,
        .name = "Sawmill",
        .category = BuildCategory::woodStone,
        .size = 2,
        .cost = {{G::plank, 3}, {G::stone, 3}},
        .profession = Profession::sawyer,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::log},
        .inputCapacity = 4,
        .output = G::plank,
        .outputCapacity = 4,
        .workSeconds = 16,
        .restSeconds = 4,
        .craftActivity = Activity::saw,
        .craftVerb = "Sawing a log into planks",
        .blurb = "Saws logs into planks.",
    });
    add(WrittenEntry{
        .type = T::quarry,
        .name = "Stonecutter's Yard",
        .category = BuildCategory::woodStone,
        .size = 1,
        .cost = {{G::plank, 3}},
        .profession = Profession::stonecutter,
        .production = ProductionKind::gather(FloraKind::rock),
        .output = G::stone,
        .outputCapacity = 4,
        .workSeconds = 5,
        .restSeconds = 3,
        .workRadius = 7,
        .blurb = "Cuts stone from nearby boulders.",
    });
    add(WrittenEntry{
        .type = T::farm,
        .name = "Farmstead",
        .category = BuildCategory::food,
        .size = 2,
        .cost = {{G::plank, 3}, {G::stone, 1}},
        .profession = Profession::farmer,
        .production = ProductionKind::of(P::farm),
        .output = G::grain,
        .outputCapacity = 8,
        .workSeconds = 3,
        .restSeconds = 2,
        .workRadius = 4,
        .blurb = "Sows grain on the meadows around it and reaps it when golden. Enlarge it for a second "
                 "farmer and twice the fields.",
    });
    add(WrittenEntry{
        .type = T::windmill,
        .name = "Windmill",
        .category = BuildCategory::food,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .profession = Profession::miller,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::grain},
        .inputCapacity = 4,
        .output = G::flour,
        .outputCapacity = 4,
        .workSeconds = 5,
        .restSeconds = 0.5,
        .craftVisible = false,
        .craftActivity = Activity::hammer,
        .craftVerb = "Grinding grain",
        .requires_ = std::nullopt,
        .blurb = "Grinds grain into flour.",
    });
    add(WrittenEntry{
        .type = T::bakery,
        .name = "Bakery",
        .category = BuildCategory::food,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 3}},
        .profession = Profession::baker,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::flour, G::water},
        .inputCapacity = 4,
        .output = G::bread,
        .outputCapacity = 4,
        .outputPerCycle = 2,
        .workSeconds = 5,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Kneading dough",
        .requires_ = std::nullopt,
        .blurb =
            "Bakes " + num(breadPerTwoBatches) +
            " loaves from every two sacks of flour and water for the settlers. Needs a Village Well nearby.",
    });
    add(WrittenEntry{
        .type = T::fishery,
        .name = "Fisher's Hut",
        .category = BuildCategory::food,
        .size = 1,
        .cost = {{G::plank, 2}},
        .profession = Profession::fisher,
        .production = ProductionKind::of(P::fish),
        .output = G::fish,
        .outputCapacity = 4,
        .workSeconds = 7,
        .restSeconds = 3,
        .workRadius = 7,
        .requires_ = std::nullopt,
        .blurb = "Fishes the nearby waters. Fish return slowly.",
    });
    add(WrittenEntry{
        .type = T::pigFarm,
        .name = "Pig Farm",
        .category = BuildCategory::food,
        .size = 2,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .profession = Profession::swineherd,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::grain, G::water},
        .inputCapacity = 4,
        .output = G::pig,
        .outputCapacity = 4,
        .outputPerCycle = pigsPerGrain,
        .workSeconds = 9,
        .restSeconds = 1,
        .craftActivity = Activity::plant,
        .craftVerb = "Feeding the pigs",
        .blurb = "Fattens a litter of " + num(pigsPerGrain) +
                 " pigs on every sack of grain and water. Needs a Village Well nearby. Enlarge it for a "
                 "second swineherd.",
    });
    add(WrittenEntry{
        .type = T::butcher,
        .name = "Butcher's Shop",
        .category = BuildCategory::food,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 2}},
        .profession = Profession::butcher,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::pig},
        .inputCapacity = 3,
        .output = G::meat,
        .outputCapacity = 4,
        .workSeconds = 5,
        .restSeconds = 0.5,
        .craftActivity = Activity::hammer,
        .craftVerb = "Preparing meat",
        .blurb = "Turns pigs into meat.",
    });
    add(WrittenEntry{
        .type = T::cattlePasture,
        .name = "Cattle Pasture",
        .category = BuildCategory::food,
        .size = 2,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .profession = Profession::cowherd,
        .production = ProductionKind::of(P::pasture),
        .output = G::milk,
        .outputCapacity = 4,
        .workSeconds = 10,
        .restSeconds = 1,
        .workRadius = 4,
        .blurb = "A few cows graze the open grass around it — meadow or cleared forest floor; the cowherd "
                 "milks them. More grass, more milk. Enlarge it for a second cowherd.",
    });
    add(WrittenEntry{
        .type = T::dairy,
        .name = "Dairy",
        .category = BuildCategory::food,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 2}},
        .profession = Profession::cheesemaker,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::milk},
        .inputCapacity = 4,
        .output = G::cheese,
        .outputCapacity = 4,
        .workSeconds = 7,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Pressing curds into cheese",
        .recipe = {{{G::milk}, 2}},
        .blurb = "Presses two pails of milk into a cheese. Cheese keeps: it feeds settlers, newcomers and "
                 "miners like bread or meat.",
    });
    add(mine(DepositKind::coal));
    add(mine(DepositKind::iron));
    add(mine(DepositKind::gold));
    add(mine(DepositKind::granite));
    add(WrittenEntry{
        .type = T::smelter,
        .name = "Iron Smelter",
        .category = BuildCategory::mining,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 4}},
        .profession = Profession::smelter,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::ironOre, G::coal},
        .inputCapacity = 4,
        .output = G::iron,
        .outputCapacity = 4,
        .workSeconds = 6,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Working the bellows",
        .requires_ = std::nullopt,
        .blurb = "Melts iron ore with coal into iron bars.",
    });
    add(WrittenEntry{
        .type = T::goldsmith,
        .name = "Goldsmith",
        .category = BuildCategory::mining,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 3}},
        .profession = Profession::smith,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::goldOre, G::coal},
        .inputCapacity = 4,
        .output = G::gold,
        .outputCapacity = 4,
        .outputChoices = {G::gold, G::coin},
        .workSeconds = 7,
        .restSeconds = 0.5,
        .craftActivity = Activity::hammer,
        .craftVerb = "Casting gold",
        .blurb = "Casts gold bars — each bar in the Ostrel Hall makes room for two more settlers — or "
                 "strikes purses of gold coins for the Barracks: coins kit out a Ostrelguard and upgrade "
                 "soldiers. Choose which it makes.",
    });
    add(WrittenEntry{
        .type = T::toolmaker,
        .name = "Toolmaker",
        .category = BuildCategory::mining,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .profession = Profession::smith,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::iron, G::plank},
        .inputCapacity = 3,
        .output = G::tools,
        .outputCapacity = 4,
        .outputChoices = pool(Goods::toolKinds),
        .workSeconds = 6,
        .restSeconds = 0.5,
        .craftActivity = Activity::hammer,
        .craftVerb = "Forging tools",
        .blurb = "Forges tools from iron and planks: axes for woodsmen, pickaxes for miners and masons, "
                 "hammers for smiths, scythes, saws, shears and cleavers for their trades, hand tools for "
                 "everyone else. Choose which it makes.",
    });
    add(WrittenEntry{
        .type = T::weaponsmith,
        .name = "Armoury",
        .category = BuildCategory::mining,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 3}},
        .profession = Profession::smith,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::iron, G::coal},
        .inputCapacity = 3,
        .output = G::weapons,
        .outputCapacity = 4,
        .outputChoices = {G::weapons, G::sword, G::armor, G::spear, G::crossbow},
        .workSeconds = 7,
        .restSeconds = 0.5,
        .craftActivity = Activity::hammer,
        .craftVerb = "Forging at the anvil",
        .blurb = "Forges iron and coal into wardens' weapons, swords, iron armour, spears and crossbows — "
                 "each time whatever is wanted most.",
    });
    add(WrittenEntry{
        .type = T::clayPit,
        .name = "Clay Pit",
        .category = BuildCategory::crafts,
        .size = 1,
        .cost = {{G::plank, 2}},
        .profession = Profession::potter,
        .production = ProductionKind::of(P::clay),
        .output = G::clay,
        .outputCapacity = 4,
        .workSeconds = 5,
        .restSeconds = 2,
        .workRadius = 6,
        .blurb = "Digs clay from the banks of nearby water.",
    });
    add(WrittenEntry{
        .type = T::brickKiln,
        .name = "Brick Kiln",
        .category = BuildCategory::crafts,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 3}},
        .profession = Profession::potter,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::clay, G::log},
        .inputCapacity = 4,
        .output = G::bricks,
        .outputCapacity = 4,
        .workSeconds = 6,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Stacking the kiln",
        .blurb = "Fires clay into bricks over a log fire.",
    });
    add(WrittenEntry{
        .type = T::potter,
        .name = "Potter's Workshop",
        .category = BuildCategory::crafts,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 2}},
        .profession = Profession::potter,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::clay},
        .inputCapacity = 4,
        .output = G::pottery,
        .outputCapacity = 4,
        .workSeconds = 6,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Throwing a pot on the wheel",
        .recipe = {{{G::clay}, 2}},
        .blurb = "Throws two lumps of clay into a pot or jug. Pottery on the storehouse shelves makes homes "
                 "nicer; pots crack with use.",
    });
    add(WrittenEntry{
        .type = T::charcoalBurner,
        .name = "Charcoal Burner",
        .category = BuildCategory::crafts,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 1}},
        .profession = Profession::collier,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::log},
        .inputCapacity = 4,
        .output = G::coal,
        .outputCapacity = 4,
        .workSeconds = 9,
        .restSeconds = 0.5,
        .craftActivity = Activity::hammer,
        .craftVerb = "Tending the smouldering stack",
        .recipe = {{{G::log}, 2}},
        .blurb = "Smoulders two logs into a sack of charcoal — coal without a mine.",
    });
    add(WrittenEntry{
        .type = T::apiary,
        .name = "Apiary",
        .category = BuildCategory::crafts,
        .size = 1,
        .cost = {{G::plank, 2}},
        .profession = Profession::beekeeper,
        .production = ProductionKind::of(P::apiary),
        .output = G::honey,
        .outputCapacity = 4,
        .workSeconds = 10,
        .restSeconds = 1,
        .workRadius = 4,
        .blurb = "Bees gather from the flowers around. Plant it among open meadows.",
    });
    add(WrittenEntry{
        .type = T::meadery,
        .name = "Meadery",
        .category = BuildCategory::crafts,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .profession = Profession::brewer,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::honey, G::grain},
        .inputCapacity = 3,
        .output = G::mead,
        .outputCapacity = 4,
        .workSeconds = 7,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Stirring the mead",
        .blurb = "Brews honey and grain into mead. Mead in the pantry welcomes two newcomers at once.",
    });
    add(WrittenEntry{
        .type = T::sheepfold,
        .name = "Sheepfold",
        .category = BuildCategory::village,
        .size = 2,
        .cost = {{G::plank, 3}, {G::stone, 1}},
        .profession = Profession::shepherd,
        .production = ProductionKind::of(P::pasture),
        .output = G::wool,
        .outputCapacity = 4,
        .workSeconds = 12,
        .restSeconds = 1,
        .workRadius = 4,
        .blurb = "A flock grazes the open grass around it — meadow or cleared forest floor; the shepherd "
                 "shears their wool.",
    });
    add(WrittenEntry{
        .type = T::weaver,
        .name = "Weaver's Cottage",
        .category = BuildCategory::village,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 1}},
        .profession = Profession::weaver,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::wool},
        .inputCapacity = 4,
        .output = G::cloth,
        .outputCapacity = 4,
        .workSeconds = 7,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Working the loom",
        .recipe = {{{G::wool}, 2}},
        .blurb = "Weaves two fleeces into a bolt of bright cloth.",
    });
    add(WrittenEntry{
        .type = T::villageGreen,
        .name = "Village Green",
        .category = BuildCategory::village,
        .size = 2,
        .cost = {{G::plank, 4}, {G::stone, 2}},
        .profession = Profession::host,
        .production = ProductionKind::of(P::festival),
        .inputs = join({std::array{G::cloth, G::mead}, Goods::meals}),
        .inputCapacity = 2,
        .workSeconds = 20,
        .restSeconds = 1,
        .craftActivity = Activity::stretch,
        .craftVerb = "Hanging bunting and setting the tables",
        .recipe = {{{G::cloth}, 1}, {{G::mead}, 1}, {pool(Goods::meals), 2}},
        .requires_ = std::nullopt,
        .blurb = "Cloth bunting, mead and a feast make a festival: everyone works a third faster for a "
                 "while, and wanderers come to stay.",
    });
    add(WrittenEntry{
        .type = T::orchard,
        .name = "Orchard",
        .category = BuildCategory::food,
        .size = 2,
        .cost = {{G::plank, 3}, {G::stone, 1}},
        .profession = Profession::orchardist,
        .production = ProductionKind::of(P::orchard),
        .output = G::fruit,
        .outputCapacity = 4,
        .workSeconds = 9,
        .restSeconds = 1,
        .workRadius = 4,
        .blurb = "Fruit trees on the open meadow around it; the orchardist picks baskets of fruit. Fruit is "
                 "food at half strength — two baskets to a meal for settlers, miners, lodges, keeps, "
                 "festivals and newcomers; settlers eat it only once the proper food runs out. More free "
                 "meadow, faster picking.",
    });
    add(WrittenEntry{
        .type = T::cidery,
        .name = "Cider Press",
        .category = BuildCategory::food,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .profession = Profession::cidermaker,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::fruit},
        .inputCapacity = 4,
        .output = G::cider,
        .outputCapacity = 4,
        .workSeconds = 7,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Turning the cider press",
        .recipe = {{{G::fruit}, 2}},
        .blurb = "Presses two baskets of fruit into a cask of cider. Taverns pour it like mead; kept in "
                 "store it cheers homes without a tavern (half the cheer); in the pantry it welcomes a "
                 "newcomer; two casks stand in for a soldier's keg of beer.",
    });
    add(WrittenEntry{
        .type = T::paver,
        .name = "Paver's Hut",
        .category = BuildCategory::basics,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 2}},
        .profession = Profession::paver,
        .production = ProductionKind::of(P::paving),
        .inputs = {G::stone},
        .inputCapacity = 12,
        .workSeconds = 1.5,
        .restSeconds = 2,
        .workRadius = 25,
        .blurb = "Lays gravel and cobbles on roads you mark for upgrade — and on busy roads across a wide "
                 "stretch of the village, up to the level you set here. Faster carriers on every level. Mark "
                 "a paved road again for a High Road: broad flagstones with a second carrier, which carriers "
                 "prefer even the long way round.",
    });
    add(WrittenEntry{
        .type = T::tavern,
        .name = "Tavern",
        .category = BuildCategory::village,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .profession = Profession::innkeeper,
        .production = ProductionKind::of(P::tavern),
        .inputs = pool(Goods::drinks),
        .inputCapacity = 4,
        .workSeconds = 45,
        .restSeconds = 0.5,
        .craftVisible = false,
        .craftActivity = Activity::hammer,
        .craftVerb = "Pouring a drink",
        .recipe = {{pool(Goods::drinks), 1}},
        .requires_ = std::nullopt,
        .blurb = "Pours mead or cider for up to 40 settlers. A full mug keeps spirits high — twice the cheer "
                 "of cider kept at home.",
    });
    add(WrittenEntry{
        .type = T::shrine,
        .name = "Shrine",
        .category = BuildCategory::village,
        .size = 1,
        .cost = {{G::plank, 1}, {G::stone, 4}},
        .profession = Profession::keeper,
        .production = ProductionKind::of(P::none),
        .requires_ = std::nullopt,
        .blurb = "A quiet stone shrine with a keeper. Blesses up to 50 settlers.",
    });
    add(WrittenEntry{
        .type = T::garden,
        .name = "Flower Garden",
        .category = BuildCategory::village,
        .size = 1,
        .cost = {{G::plank, 1}},
        .production = ProductionKind::of(P::none),
        .blurb = "Beds of flowers and a bench. Pretty things make people happy.",
    });
    add(WrittenEntry{
        .type = T::well,
        .name = "Village Well",
        .category = BuildCategory::village,
        .size = 1,
        .cost = {{G::plank, 1}, {G::stone, 2}},
        .profession = Profession::wellKeeper,
        .production = ProductionKind::of(P::workshop),
        .output = G::water,
        .outputCapacity = 4,
        .workSeconds = 9,
        .restSeconds = 1,
        .craftActivity = Activity::stretch,
        .craftVerb = "Drawing water from the well",
        .requires_ = std::nullopt,
        .blurb = "Fresh water and a place to chat. A well keeper draws a jug of water about every ten "
                 "seconds for the bakery, the pig farm and the donkey farm — enough for a small cluster, so "
                 "a growing village digs several wells.",
    });
    add(WrittenEntry{
        .type = T::statue,
        .name = "Statue",
        .category = BuildCategory::village,
        .size = 1,
        .cost = {{G::stone, 4}, {G::gold, 1}},
        .production = ProductionKind::of(P::none),
        .blurb = "A statue of the founder. Everyone loves it.",
    });
    add(WrittenEntry{
        .type = T::masonry,
        .name = "Mason's Lodge",
        .category = BuildCategory::defense,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .profession = Profession::mason,
        .production = ProductionKind::of(P::walling),
        .inputs = {G::log, G::stone},
        .inputCapacity = 8,
        .workSeconds = 2,
        .restSeconds = 1,
        .workRadius = 14,
        .blurb = "Raises the walls you draw: palisades from logs, stone walls from stone. Walls keep the "
                 "wolves out; where they cross a road, a gate lets people through.",
    });
    add(WrittenEntry{
        .type = T::hunterCamp,
        .name = "Hunter's Camp",
        .category = BuildCategory::food,
        .size = 1,
        .cost = {{G::plank, 2}, {G::stone, 1}},
        .profession = Profession::hunter,
        .production = ProductionKind::of(P::hunt),
        .output = G::leather,
        .outputCapacity = 6,
        .workSeconds = 30,
        .restSeconds = 15,
        .workRadius = 8,
        .craftActivity = Activity::aim,
        .craftVerb = "Working",
        .blurb = "A hunter stalks deer in the woods nearby and brings home the hide as leather and a haunch "
                 "of venison for the stores. Build it among trees.",
    });
    add(WrittenEntry{
        .type = T::brewery,
        .name = "Brewery",
        .category = BuildCategory::crafts,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .profession = Profession::brewer,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::grain},
        .inputCapacity = 4,
        .output = G::beer,
        .outputCapacity = 4,
        .workSeconds = 8,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Mashing grain for beer",
        .recipe = {{{G::grain}, 2}},
        .blurb = "Brews two sacks of grain into a keg of beer. Soldiers drink beer to stay on duty.",
    });
    add(WrittenEntry{
        .type = T::bowyer,
        .name = "Bowyer's Shed",
        .category = BuildCategory::muster,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 1}},
        .profession = Profession::bowyer,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::plank, G::leather},
        .inputCapacity = 3,
        .output = G::bow,
        .outputCapacity = 4,
        .workSeconds = 7,
        .restSeconds = 0.5,
        .craftActivity = Activity::saw,
        .craftVerb = "Bending a bow stave",
        .blurb = "Shapes a plank and a strip of leather into a bow for an archer.",
    });
    add(WrittenEntry{
        .type = T::leatherworks,
        .name = "Leatherworks",
        .category = BuildCategory::muster,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 1}},
        .profession = Profession::tanner,
        .production = ProductionKind::of(P::workshop),
        .inputs = {G::leather},
        .inputCapacity = 3,
        .output = G::leatherArmor,
        .outputCapacity = 4,
        .workSeconds = 7,
        .restSeconds = 0.5,
        .craftActivity = Activity::knead,
        .craftVerb = "Stitching leather armour",
        .blurb = "Cuts and stitches leather into armour for archers.",
    });
    add(WrittenEntry{
        .type = T::barracks,
        .name = "Barracks",
        .category = BuildCategory::muster,
        .size = 2,
        .cost = {{G::plank, 5}, {G::stone, 4}},
        .profession = Profession::drillmaster,
        .production = ProductionKind::of(P::barracks),
        .inputs =
            join({std::array{G::bow, G::leatherArmor, G::sword, G::armor, G::spear, G::crossbow, G::coin},
                  Goods::soldiersDrink}),
        .inputCapacity = 4,
        .workSeconds = 12,
        .restSeconds = 1,
        .craftActivity = Activity::aim,
        .craftVerb = "Drilling a recruit",
        .recipe = {{{G::bow}, 1},
                   {{G::leatherArmor}, 1},
                   {{G::sword}, 1},
                   {{G::armor}, 1},
                   {{G::spear}, 1},
                   {{G::crossbow}, 1},
                   {{G::coin}, 1},
                   {pool(Goods::soldiersDrink), 1}},
        .requires_ = std::nullopt,
        .blurb = "Stockpiles soldiers' kits — bow, leather armour and beer for an archer; crossbow or spear "
                 "with leather; sword, iron armour and beer for a swordsman; sword, iron armour, two gold "
                 "coins and beer for a Ostrelguard — and drills a recruit whenever you hire one. Two casks "
                 "of cider stand in for any keg of beer (beer is poured first). Gold coins here also upgrade "
                 "soldiers (more hit points and harder blows). Soldiers drink beer (or cider) from here. "
                 "Select them to march them or man the walls.",
    });
    add(WrittenEntry{
        .type = T::roadwatchLodge,
        .name = "Roadwatch Lodge",
        .category = BuildCategory::muster,
        .size = 1,
        .cost = {{G::plank, 4}, {G::stone, 4}},
        .profession = Profession::lodgekeeper,
        .production = ProductionKind::of(P::lodge),
        .inputs = join({Goods::meals, Goods::soldiersDrink}),
        .inputCapacity = 4,
        .craftVisible = false,
        .craftActivity = Activity::hammer,
        .craftVerb = "Keeping the lodge",
        .recipe = {{pool(Goods::meals), 1}, {pool(Goods::soldiersDrink), 1}},
        .requires_ = std::nullopt,
        .blurb = "Strážnice cest · A supplied outpost for up to " + num(lodgeCapacity) +
                 " soldiers from a Barracks. The keeper stocks " + num(lodgeMealTarget) + " meals and " +
                 num(lodgeBeerTarget) +
                 " beer (two baskets of fruit count as a meal, two casks of cider as a keg); posted soldiers "
                 "refill their sortie supplies and drink here, a little beyond the border. Eats a meal a "
                 "minute while manned. Does not claim land.",
    });
    add(WrittenEntry{
        .type = T::ostrelwardKeep,
        .name = "Ostrelward Keep",
        .category = BuildCategory::muster,
        .size = 2,
        .cost = OstrelwardKeep::totalCost(),
        .production = ProductionKind::of(P::none),
        .blurb = "A small stone keep the village raises in three stages — foundations, body, walkway — from "
                 "its own stone, planks, bricks, iron and cloth. Once finished it holds up to " +
                 num(keepGarrisonCap) +
                 " of your barracks soldiers, supplied with meals and beer carried in (two baskets of fruit "
                 "count as a meal, two casks of cider as a keg). Does not claim land · Nezabírá území.",
    });
    add(WrittenEntry{
        .type = T::donkeyFarm,
        .name = "Donkey Farm",
        .category = BuildCategory::basics,
        .size = 2,
        .cost = {{G::plank, 4}, {G::stone, 2}},
        .profession = Profession::drover,
        .production = ProductionKind::of(P::stable),
        .inputs = {G::grain, G::water},
        .inputCapacity = 3,
        .workSeconds = 24,
        .restSeconds = 1,
        .craftActivity = Activity::plant,
        .craftVerb = "Feeding and watering the pack donkeys",
        .blurb = "Home to up to " + num(donkeysPerFarm) +
                 " pack donkeys. A drover feeds them on grain and water: each sack of grain and jug of water "
                 "fills the trough with " +
                 num(donkeyMealsPerFeed) + " meals and, while the herd is short, raises " +
                 num(donkeyFoalsPerCycle) +
                 " foals. By day the donkeys haul on their own on Paved Roads and High Roads, " +
                 num(donkeyTripCapacity) +
                 " goods a trip (a High Road has two lanes); at night they walk home to eat and sleep. A "
                 "donkey that finds the trough empty stays in the next day.",
    });
    add(WrittenEntry{
        .type = T::tradePost,
        .name = "Trade Post",
        .category = BuildCategory::basics,
        .size = 1,
        .cost = {{G::plank, 3}, {G::stone, 2}},
        .production = ProductionKind::of(P::none),
        .blurb = "Raised at a trade flag on your border (games with trade on). Lay a trade road from it to a "
                 "neighbour: a rider on a donkey from the stalls exchanges goods at fair rates. Porters "
                 "supply both posts; unmatched goods come home. Does not claim land.",
    });
    add(WrittenEntry{
        .type = T::shipwright,
        .name = "Shipwright's Yard",
        .category = BuildCategory::basics,
        .size = 1,
        .cost = {{G::plank, 4}, {G::stone, 1}},
        .profession = Profession::shipwright,
        .production = ProductionKind::of(P::stable),
        .inputs = {G::plank},
        .inputCapacity = 4,
        .workSeconds = 20,
        .restSeconds = 1,
        .craftActivity = Activity::saw,
        .craftVerb = "Building a skiff",
        .recipe = {{{G::plank}, 2}},
        .blurb = "Builds a skiff from " + num(planksPerSkiff) + " planks, up to " + num(skiffsPerYard) +
                 " per yard. Must stand by the water. Draw a road across the water between two flags on the "
                 "shore and a carrier rows the goods over in a skiff, one waterway per skiff.",
    });
    return e;
}

} // namespace om::BuildingCatalog::detail
