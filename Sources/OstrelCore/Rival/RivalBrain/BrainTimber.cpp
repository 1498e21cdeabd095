// The AI's timber beyond its build plan: sawmills and their woodcutters grow with the realm, woodcutters
// also with the charcoal burners they feed, and foresters with the woodcutters; and the tools that growth
// and the fields wait for.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace om::RivalBrain {
namespace {

constexpr std::array<BuildingType, 3> timberMakers{BuildingType::sawmill, BuildingType::woodcutter,
                                                   BuildingType::forester};

// The plan raises the first sawmill, woodcutters and forester itself, and its muster before more; a realm
// whose soldiers have all fallen goes on growing its timber.
bool timberGrows(const RivalHand& hand) {
    return hand.count(BuildingType::forester) > 0 && hand.count(BuildingType::sawmill) > 0 &&
           soldiersRaised(hand);
}

// A bare woodcutter moves only to ground where a woodcutter reaches this many grown trees,
constexpr std::int64_t grownWood = 12;
// and after a move that found none, waits under a key of its own: the timber's and the plan's
// woodcutters fail on ground of their own.
constexpr std::string_view movingWoodcutter = "movingWoodcutter";

// Logs in store enough that a further woodcutter can wait.
constexpr std::int64_t logsToWaitOn = 5;
// Logs in store that pile for want of saws.
constexpr std::int64_t logsPiling = 12;

// A kit maker of the muster wanting `tool` still stands nowhere while logs lie in store: the realm trains
// soldiers with kits from elsewhere, and the kit maker's tool comes before a further woodcutter's.
bool musterOwed(const RivalHand& hand, Good tool) {
    return hand.stored(Good::log) >= logsToWaitOn &&
           std::any_of(musterChain.begin(), musterChain.end(), [&](BuildingType type) {
               return hand.count(type) == 0 && BuildingCatalog::tool(type) == tool;
           });
}

} // namespace

std::vector<BuildingType> timberDue(std::int64_t population, const TimberMakers& have) {
    std::vector<BuildingType> due;
    // Woodcutters for the sawmills the realm's size calls for, standing or not: the standing ones wait for
    // logs long before the next is due, and two woodcutters fell about what one sawmill saws.
    const std::int64_t sawmills = 1 + population / settlersPerSawmill;
    const std::int64_t woodcutters = 2 * std::max(have.sawmills, sawmills) + have.burners;
    if (have.woodcutters < woodcutters) due.push_back(BuildingType::woodcutter);
    // A further sawmill only once the standing ones have their woodcutters.
    if (have.sawmills < sawmills && have.woodcutters >= 2 * have.sawmills)
        due.push_back(BuildingType::sawmill);
    if (have.foresters < (have.woodcutters + 1) / 2) due.push_back(BuildingType::forester);
    return due;
}

TimberMakers timberMakersOf(const RivalHand& hand) {
    return {hand.count(BuildingType::sawmill), hand.count(BuildingType::woodcutter),
            hand.count(BuildingType::forester), hand.count(BuildingType::charcoalBurner)};
}

std::vector<Good> toolsWanted(const RivalHand& hand) {
    // Until the muster has trained a soldier its workshops' tools come first, as the toolmaker picks them.
    if (!timberGrows(hand)) return {};
    std::vector<BuildingType> waiting = timberDue(hand.population(), timberMakersOf(hand));
    if (foodHalves(hand) < foodHalvesWanted(hand.population())) waiting.push_back(BuildingType::farm);
    std::vector<Good> tools;
    for (const BuildingType type : waiting) {
        const Good tool = BuildingCatalog::tool(type);
        if (hand.spareToolsFor(type) <= std::max<std::int64_t>(reserve(type, hand), 0) &&
            std::find(tools.begin(), tools.end(), tool) == tools.end())
            tools.push_back(tool);
    }
    return tools;
}

std::int64_t toolsForTimber(const RivalHand& hand, Good tool) {
    if (!timberGrows(hand) || musterOwed(hand, tool)) return 0;
    const std::vector<BuildingType> due = timberDue(hand.population(), timberMakersOf(hand));
    const bool waits = std::any_of(due.begin(), due.end(), [&](BuildingType t) {
        return t != BuildingType::forester && BuildingCatalog::tool(t) == tool;
    });
    return waits ? 1 : 0;
}

bool timberBuilding(const RivalHand& hand) {
    if (!timberGrows(hand)) return false;
    const auto sites = hand.sites();
    return std::any_of(sites.begin(), sites.end(),
                       [](const RivalHand::Site& s) { return !s.constructed && isIn(timberMakers, s.type); });
}

bool timberHoldsHomes(RivalHand& hand, const RivalBrainState& memory) {
    if (!timberBuilding(hand)) return false;
    if (pushHeldBy(hand, memory) != PushHold::shortOfHands) return true;
    for (const RivalHand::Site& s : hand.sites()) {
        if (s.constructed || !isIn(timberMakers, s.type)) continue;
        for (const GoodAmount& line : BuildingCatalog::spec(s.type).cost)
            if (hand.siteLacks(s.id, line.good)) return true;
    }
    return false;
}

bool moveBareWoodcutter(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                        std::int64_t maxOpen) {
    using B = BuildingType;
    // With an axe free a new woodcutter needs none of the bare one's (the timber's growth places it), and
    // one move at a time.
    if (open >= maxOpen || hand.freeInHall(Good::axe) > 0 || retrying(movingWoodcutter, hand, memory))
        return false;
    const auto sites = hand.sites();
    if (hasUnfinished(sites, B::woodcutter)) return false;
    const auto bare = std::find_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return s.type == B::woodcutter && s.constructed && hand.waitsForTrees(s.id);
    });
    if (bare == sites.end()) return false;
    const std::optional<Tile> near = site(B::woodcutter, hand, hall);
    const RivalHand::Score grown = [&hand](Tile t) {
        return 2.0 * static_cast<double>(hand.matureTreesInReach(t));
    };
    // The new site's building id, 0 for none.
    const std::int64_t placed = near ? hand.build(B::woodcutter, *near, 3, 12, grown, 3.0).value_or(0) : 0;
    std::optional<Tile> movedTo;
    for (const RivalHand::Site& s : hand.sites())
        if (placed != 0 && s.id == placed) movedTo = s.tile;
    if (!movedTo || hand.matureTreesInReach(*movedTo) < grownWood) {
        if (placed != 0) hand.demolish(placed);
        retryLater(movingWoodcutter, hand, memory);
        return false;
    }
    // Its axe and its woodcutter go back to the hall, where the new site's worker takes them up.
    hand.demolish(bare->id);
    hand.setPriority(placed, BuildingPriority::high);
    ++open;
    return true;
}

bool plantBareWoods(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                    std::int64_t maxOpen) {
    using B = BuildingType;
    // Until the muster has trained a soldier its workshops' axes come first.
    if (!soldiersRaised(hand) || hand.count(B::woodcutter) < 2 || !hand.isUnlocked(B::forester)) return false;
    const auto sites = hand.sites();
    const auto bare = std::find_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return s.type == B::woodcutter && s.constructed && hand.waitsForTrees(s.id);
    });
    // A forester at work, or one still being built, plants already.
    const bool planting = std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return s.type == B::forester && (!s.constructed || hand.isStaffed(s.id));
    });
    if (bare == sites.end() || planting) return false;
    // While another woodcutter still fells, the forester's site goes up first and the bare woodcutter keeps
    // its axe: handed back before the forester stands, the axe goes to whichever workplace waits for one
    // then (a burner, a hunter) and the realm is left a woodcutter short with no forester either. Once the
    // forester stands and waits for an axe with none in the hall, the bare woodcutter gives up its own; with
    // every woodcutter bare no log comes for the forester's site, and the axe goes back at once.
    const bool felling = std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return s.type == B::woodcutter && s.constructed && hand.isStaffed(s.id) && !hand.waitsForTrees(s.id);
    });
    const bool axeInHall = hand.freeInHall(Good::axe) > 0;
    if (hand.count(B::forester) > 0 || (!felling && !axeInHall)) {
        if (!axeInHall) hand.demolish(bare->id);
        return false;
    }
    if (open >= maxOpen || retrying(B::forester, hand, memory)) return false;
    const std::optional<std::int64_t> placed = EconomyScaling::placeSite(B::forester, hand, memory, hall);
    if (!placed) return false;
    ++open;
    hand.setPriority(*placed, BuildingPriority::high);
    return true;
}

bool growTimber(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                std::int64_t maxOpen) {
    if (!timberGrows(hand)) return false;
    const TimberMakers have = timberMakersOf(hand);
    const auto sites = hand.sites();
    // A timber site gets its materials first: every other site waits on the planks it makes.
    for (const RivalHand::Site& s : sites)
        if (!s.constructed && isIn(timberMakers, s.type)) hand.setPriority(s.id, BuildingPriority::high);
    // Logs piling in store while planks run short and a sawmill is due: the sawmill is placed past the
    // open-site limit, since every site open waits on the planks it would saw.
    const bool logsPile = hand.stored(Good::log) >= logsPiling && hand.stored(Good::plank) < plankReserve;
    if (open >= maxOpen + (logsPile ? 1 : 0) || hand.idleSettlers() <= 0 || hand.carriersShort() != 0)
        return false;
    const std::optional<double> food = hand.foodMinutesLeft();
    if (food && *food <= 2.0) return false;
    for (const BuildingType type : timberDue(hand.population(), have)) {
        if (hasUnfinished(sites, type) || (open >= maxOpen && type != BuildingType::sawmill)) continue;
        // Placed before the stores hold its cost: planks sit at none while other sites take each one.
        if (retrying(type, hand, memory) || !hand.isUnlocked(type) ||
            hand.spareToolsFor(type) <=
                reserve(type, hand) + (musterOwed(hand, BuildingCatalog::tool(type)) ? 1 : 0))
            continue;
        if (EconomyScaling::place(type, hand, memory, hall)) {
            ++open;
            return true;
        }
    }
    return false;
}

} // namespace om::RivalBrain
