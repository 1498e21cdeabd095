// Workplace upkeep of the AI: replacing exhausted quarries and mines, clearing a surplus well, and
// pacing toolmakers, shipwrights, sawmills, breweries, donkey farms, iron mines, farms, windmills and wells
// by their stock.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace om::RivalBrain {

namespace {

// A staple workplace, the good it makes and the stock marks that slow or stop it and start it again.
struct Staple {
    BuildingType type;
    Good good;
    std::int64_t high;
    std::int64_t low;
};
constexpr std::array<Staple, 3> staples{{{BuildingType::farm, Good::grain, 24, 8},
                                         {BuildingType::windmill, Good::flour, 12, 3},
                                         {BuildingType::well, Good::water, 16, 4}}};

// Below the first count of planks in store the charcoal burners may rest; from the second they work again.
constexpr std::int64_t planksBeforeCoal = 10;
constexpr std::int64_t planksForCoal = 20;
// While a tool runs short the burner rests for planks only with this much coal in store, and burns again
// below the lower mark.
constexpr std::int64_t coalInHand = 6;
constexpr std::int64_t coalLow = 2;
// Below this many planks the burner of an armed realm rests even while a tool runs short: coal makes no
// tool without them.
constexpr std::int64_t planksForTools = 4;
// The spare of each kind of tool an armed realm's toolmakers keep in the hall beyond the workplaces that
// wait for one.
constexpr std::int64_t spareToolsKept = 1;
// The brewery turns two sacks of grain into a keg for the soldiers' kits and drink. While the people go
// short, or live on fruit with no bread, fish or meat left in store, it rests once half a dozen kegs, half
// a day's drink for twelve soldiers, stand in store, and brews again when the muster counts its beer
// short: the grain goes to the bread meanwhile (a keg's two sacks bake three loaves).
constexpr std::int64_t beerStocked = 6;
constexpr std::int64_t beerShort = 2;
// Minutes of food left below which the stores count as running out.
constexpr double foodRunningOut = 3.0;
// The iron ore in store from which an iron mine rests while the people go short and no coal is in store to
// smelt it, and the ore at which it digs again.
constexpr std::int64_t oreStocked = 8;
constexpr std::int64_t oreLow = 4;

bool contains(std::span<const std::int64_t> ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Drops the pending types that have a building outside the exhausted ones.
void dropReplaced(std::vector<BuildingType>& pending, const RivalHand& hand,
                  const std::vector<std::int64_t>& spent) {
    const auto sites = hand.sites();
    std::erase_if(pending, [&](BuildingType type) {
        return std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
            return s.type == type && !contains(spent, s.id);
        });
    });
}

bool quarries(const ProductionKind& production) {
    return production.kind == ProductionKind::Case::gather && production.flora == FloraKind::rock;
}

// The own seams of the mine's deposit known near the hall.
std::vector<Tile> ownSeams(const ProductionKind& production, const RivalHand& hand, Tile hall) {
    std::vector<Tile> seams = hand.knownDeposits(production.deposit, hall, 30);
    std::erase_if(seams, [&](Tile t) { return !hand.isOwned(t); });
    return seams;
}

// Whether the realm knows ground of its own for a replacement of the type: rock for a quarry, a seam for a
// mine.
bool replacementGround(BuildingType type, const RivalHand& hand, Tile hall) {
    const ProductionKind production = BuildingCatalog::spec(type).production;
    if (quarries(production)) return hand.nearestRock(hall, 30).has_value();
    return production.kind == ProductionKind::Case::mine && !ownSeams(production, hand, hall).empty();
}

void tryReplacement(BuildingType type, RivalHand& hand, RivalBrainState& m, Tile hall) {
    const ProductionKind production = BuildingCatalog::spec(type).production;
    if (quarries(production)) {
        if (!canBuild(type, hand)) return;
        std::optional<Tile> rock = hand.nearestRock(hall, 30);
        if (!rock) rock = farRock(hand, hall);
        if (!rock) return;
        if (!hand.build(type, *rock, 3, 3, hand.freeStoneInReach(), 3.0)) retryLater(type, hand, m);
    } else if (production.kind == ProductionKind::Case::mine) {
        const std::vector<Tile> seams = ownSeams(production, hand, hall);
        if (seams.empty()) {
            if (hand.geologistsOut() == 0 && hand.idleSettlers() > 0) survey(hand, m, hall, 30, true);
        } else if (canBuild(type, hand) && !buildMine(type, seams, hand)) {
            retryLater(type, hand, m);
        }
    }
}

} // namespace

void replaceExhaustedWorkplaces(RivalHand& hand, RivalBrainState& m, Tile hall) {
    std::vector<BuildingType> pending = m.replacements.value_or(std::vector<BuildingType>{});
    const std::vector<RivalHand::Site> exhausted = hand.exhaustedSites();
    std::vector<std::int64_t> spent;
    for (const RivalHand::Site& s : exhausted) {
        spent.push_back(s.id);
        if (std::find(pending.begin(), pending.end(), s.type) != pending.end()) continue;
        pending.push_back(s.type);
        m.retryAfter.erase(std::string(caseName(s.type)));
    }
    dropReplaced(pending, hand, spent);
    for (const BuildingType type : std::vector<BuildingType>(pending)) {
        if (hand.openSites() >= 3) break;
        if (!retrying(type, hand, m)) tryReplacement(type, hand, m, hall);
    }
    dropReplaced(pending, hand, spent);
    // A spent workplace stands until its replacement does, unless the realm has no settler left to lay
    // the replacement's road, or has ground for the replacement but no spare tool for its worker (the
    // spent ones hold them): then it gives back its worker and tool, or neither would ever be built.
    const bool handsToSpare = hand.idleSettlers() - hand.carriersShort() > 1;
    for (const RivalHand::Site& s : exhausted) {
        const auto toolHeld = [&] {
            return hand.spareToolsFor(s.type) <= reserve(s.type, hand) &&
                   replacementGround(s.type, hand, hall);
        };
        if (handsToSpare && std::find(pending.begin(), pending.end(), s.type) != pending.end() && !toolHeld())
            continue;
        if (hand.demolish(s.id)) m.strandedSince.erase(std::to_string(s.id));
    }
    if (pending.empty())
        m.replacements.reset();
    else
        m.replacements = std::move(pending);
}

void clearWaste(RivalHand& hand) {
    auto wells = hand.sites();
    std::erase_if(wells.list(),
                  [](const RivalHand::Site& s) { return s.type != BuildingType::well || !s.constructed; });
    const bool oneWorks = std::any_of(wells.begin(), wells.end(), [&](const RivalHand::Site& s) {
        return !s.stopped && hand.isStaffed(s.id);
    });
    if (wells.size() >= 2 && hand.stored(Good::water) >= 16 && oneWorks) {
        const auto extra = std::find_if(wells.rbegin(), wells.rend(),
                                        [](const RivalHand::Site& s) { return s.stopped && !s.upgrading; });
        if (extra != wells.rend()) hand.demolish(extra->id);
    }
    hand.removeMisplacedWalls();
}

namespace {

// While the planks are below the realm's reserve, only the kinds a workplace or site waits for with none in
// the hall; else the tools the growth waits for, or when none, every kind short of its spare.
std::vector<Good> toolsAsked(const RivalHand& hand, const std::vector<Good>& wanted) {
    const bool planksShort = hand.stored(Good::plank) < plankReserve;
    if (!wanted.empty() && !planksShort) return wanted;
    const std::int64_t spare = planksShort ? 0 : spareToolsKept;
    std::vector<Good> asked;
    for (const Good tool : Goods::toolKinds)
        if (hand.spareTools(tool) < spare) asked.push_back(tool);
    return asked;
}

} // namespace

void balanceStaples(RivalHand& hand, std::span<const std::int64_t> skip) {
    const auto sites = hand.sites();
    // The toolmakers forge first the tools that new sawmills, woodcutters and farms wait for. Once the
    // muster has a soldier they forge only what is asked for (those, the tools of the workplaces still
    // waiting for one and a small spare of each kind while the planks allow) and rest while nothing is:
    // each tool takes a plank and iron from the realm's building and arms.
    const bool soldiers = !hand.soldiers().empty();
    const std::vector<Good> wanted = toolsWanted(hand);
    const std::vector<Good> asked = toolsAsked(hand, wanted);
    const bool shortOfTools = !asked.empty();
    for (const RivalHand::Site& s : sites) {
        const Building* b = hand.sim.state.buildings.find(s.id);
        if (!b || s.type != BuildingType::toolmaker || !s.constructed) continue;
        if (soldiers) hand.work(s.id, shortOfTools);
        const std::vector<Good>& makes = soldiers ? asked : wanted;
        if (b->makes || !makes.empty()) hand.make(s.id, makes);
    }
    // A shipwright's yard builds skiffs for waterways: while the realm has none it rests, and its planks
    // go to building.
    const bool waterways = hand.hasWaterway();
    for (const RivalHand::Site& s : sites)
        if (s.type == BuildingType::shipwright && s.constructed) hand.work(s.id, waterways);
    // Fresh logs go to the nearest workshop that asks for them, and the burner often stands nearer the
    // woods than the sawmills: it rests when planks run short and a sawmill works, and works again once
    // planks are plenty. While a tool runs short it burns on until a little coal is in store (the
    // toolmaker needs planks as much as iron, and some tool is nearly always short), and again when the
    // coal runs low or no sawmill works; but, once the muster has its tools and a soldier, never while
    // the planks are nearly gone.
    const std::int64_t planks = hand.stored(Good::plank);
    const bool sawing = std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return s.type == BuildingType::sawmill && s.constructed && !s.stopped && hand.isStaffed(s.id);
    });
    const std::int64_t coal = hand.stored(Good::coal);
    // Once the muster has trained a soldier, also after every soldier has fallen.
    const bool armed = soldiersRaised(hand);
    const bool rest = sawing && planks < planksBeforeCoal &&
                      (!shortOfTools || coal >= coalInHand || (armed && planks < planksForTools));
    const bool burn = !rest && (planks >= planksForCoal || (shortOfTools && (!sawing || coal < coalLow)));
    for (const RivalHand::Site& s : sites)
        if (s.type == BuildingType::charcoalBurner && s.constructed && (rest || burn)) hand.work(s.id, burn);
    // While new workplaces wait for tools and the burner lacks coal, the sawmills rest from the burner's
    // plank mark so that the woodcutters' logs reach it, and saw again below the mark it rests at.
    const bool burner = hasFinished(sites, BuildingType::charcoalBurner);
    const bool toolsWait = burner && !wanted.empty() && coal < coalInHand;
    const bool restSaws = toolsWait && planks >= planksForCoal;
    const bool saw = !toolsWait || planks < planksBeforeCoal;
    for (const RivalHand::Site& s : sites)
        if (s.type == BuildingType::sawmill && s.constructed && (restSaws || (saw && s.stopped)))
            hand.work(s.id, saw);
    const std::int64_t beer = hand.stored(Good::beer);
    const bool staplesGone =
        std::none_of(Goods::food.begin(), Goods::food.end(), [&](Good g) { return hand.stored(g) > 0; });
    const bool brew = (!mealsShort(hand, hand.foodMinutesLeft()) && !staplesGone) || beer <= beerShort;
    for (const RivalHand::Site& s : sites)
        if (s.type == BuildingType::brewery && s.constructed && !contains(skip, s.id) &&
            (brew || beer >= beerStocked))
            hand.work(s.id, brew);
    // The donkey farm feeds its herd on the same grain: while the stores run out of food (not while the
    // people merely eat half rations to save bread) it rests and the grain goes to the bread.
    const std::optional<double> foodLeft = hand.foodMinutesLeft();
    const bool hungry = staplesGone || (foodLeft && *foodLeft < foodRunningOut);
    for (const RivalHand::Site& s : sites)
        if (s.type == BuildingType::donkeyFarm && s.constructed && !contains(skip, s.id))
            hand.work(s.id, !hungry);
    // The miners of the iron mine eat meals. While the people go short and the ore lies in store with no
    // coal to smelt it, the mine rests and its meals go to the people; it digs again once the ore runs low,
    // coal comes in or the realm is fed.
    const std::int64_t ore = hand.stored(Good::ironOre);
    const bool dig = !(staplesGone || mealsShort(hand, foodLeft)) || ore <= oreLow || coal > 0;
    for (const RivalHand::Site& s : sites)
        if (s.type == BuildingType::ironMine && s.constructed && !contains(skip, s.id) &&
            (dig || ore >= oreStocked))
            hand.work(s.id, dig);
    for (const Staple& row : staples) {
        const std::int64_t stock = hand.stored(row.good);
        const bool paced = BuildingCatalog::spec(row.type).supportsWorkRate();
        // A stopped workplace sends its worker away, and a realm at its housing cap may have nobody to
        // send back when the stock runs low: the last one at work goes on.
        std::int64_t atWork =
            paced ? 0 : std::count_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
                return s.type == row.type && s.constructed && !s.stopped && hand.isStaffed(s.id);
            });
        for (const RivalHand::Site& s : sites) {
            if (s.type != row.type || !s.constructed || contains(skip, s.id)) continue;
            if (paced) {
                if (stock >= row.high)
                    hand.setWorkRate(s.id, stock < 2 * row.high ? WorkRate::half : WorkRate::quarter);
                else if (stock <= row.low)
                    hand.setWorkRate(s.id, WorkRate::full);
                hand.work(s.id, true);
            } else if (stock <= row.low) {
                hand.work(s.id, true);
            } else if (stock >= row.high && !s.stopped) {
                const bool staffed = hand.isStaffed(s.id);
                if (staffed && atWork <= 1) continue;
                hand.work(s.id, false);
                if (staffed) --atWork;
            }
        }
    }
}

} // namespace om::RivalBrain
