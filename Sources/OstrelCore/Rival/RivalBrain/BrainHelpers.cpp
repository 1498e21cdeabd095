// The AI's shared tests: budget, food measures, tool chain, jams, chapter saving, cool-down, and the
// building budget.
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"

#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace om::RivalBrain {

namespace {

// The types an armed realm builds without its plank reserve: the timber makers, which end the want,
// quarries, the food chain, towers and the muster with its weaponsmith, which the war waits on, and the
// coal mine that the axes and scythes of the timber and the fields wait on.
constexpr std::array<BuildingType, 18> plankFloorExempt{
    BuildingType::sawmill,     BuildingType::woodcutter, BuildingType::forester,     BuildingType::quarry,
    BuildingType::farm,        BuildingType::fishery,    BuildingType::watchtower,   BuildingType::windmill,
    BuildingType::bakery,      BuildingType::well,       BuildingType::hunterCamp,   BuildingType::orchard,
    BuildingType::barracks,    BuildingType::brewery,    BuildingType::leatherworks, BuildingType::bowyer,
    BuildingType::weaponsmith, BuildingType::coalMine};
// Own rock within this reach of the hall is what a new quarry can still be placed on.
constexpr std::int64_t quarryReach = 30;
// Below this much stone left to quarry the realm's rock counts as running out.
constexpr std::int64_t lowRock = 8;
// Rock seen beyond the border this near the hall is what a tower reaches for.
constexpr std::int64_t seenRockReach = 20;
// Own rock this far from the hall still takes a quarry when none is left nearer: a realm that has pushed
// its frontier out has rock on its far land, and stone carried a long way beats none.
constexpr std::int64_t farRockReach = 60;

} // namespace

std::int64_t working(BuildingType type, const RivalHand& hand) {
    const std::vector<RivalHand::Site> exhausted = hand.exhaustedSites();
    return hand.count(type) - std::count_if(exhausted.begin(), exhausted.end(),
                                            [&](const RivalHand::Site& s) { return s.type == type; });
}

std::int64_t rockLeft(const RivalHand& hand) {
    const std::optional<Tile> hall = hand.hallTile();
    if (!hall) return 0;
    std::int64_t reached = 0;
    const std::vector<RivalHand::Site> exhausted = hand.exhaustedSites();
    for (const RivalHand::Site& s : hand.sites())
        if (s.type == BuildingType::quarry && s.constructed &&
            std::none_of(exhausted.begin(), exhausted.end(),
                         [&](const RivalHand::Site& e) { return e.id == s.id; }))
            reached += static_cast<std::int64_t>(hand.stoneInReach(s.tile));
    return std::max(hand.boulderStone(*hall, quarryReach), reached);
}

bool rockRunningOut(const RivalHand& hand) {
    const std::optional<Tile> hall = hand.hallTile();
    return hall && working(BuildingType::graniteMine, hand) == 0 && rockLeft(hand) < lowRock &&
           hand.nearestSeenRock(*hall, seenRockReach);
}

std::optional<Tile> farRock(const RivalHand& hand, Tile hall) { return hand.nearestRock(hall, farRockReach); }

std::int64_t towerCost(Good good) {
    for (const GoodAmount& line : BuildingCatalog::spec(BuildingType::watchtower).cost)
        if (line.good == good) return line.count;
    return 0;
}

std::int64_t openSiteLimit(const RivalHand& hand) {
    if (hand.idleSettlers() < 4) return 3;
    const std::optional<double> food = hand.foodMinutesLeft();
    return !food || *food > 5.0 ? 4 : 3;
}

std::optional<double> normalRationMinutes(std::optional<double> left, Rations rations) {
    const std::int64_t minutes = minutesPerMeal(rations);
    if (!left || minutes <= 0) return left;
    return *left * static_cast<double>(minutesPerMeal(Rations::normal)) / static_cast<double>(minutes);
}

bool soldiersRaised(const RivalHand& hand) {
    return !hand.soldiers().empty() || hand.sim.state.counters.soldiersFallen.value_or(0) > 0;
}

bool breadShort(const RivalHand& hand) {
    const std::optional<double> food = hand.foodMinutesLeft();
    if (food && *food < 5.0) return true;
    return hand.chapter() == CivicChapter::homestead && hand.freeInHall(Good::bread) < 10;
}

bool mealsShort(const RivalHand& hand, std::optional<double> left) {
    return (left && *left < 3.0) || hand.rations() == Rations::half;
}

std::int64_t foodHalves(const RivalHand& hand) {
    std::int64_t halves = 0;
    for (const RivalHand::Site& site : hand.sites()) {
        const std::int64_t worth = site.type == BuildingType::farm      ? 2
                                   : site.type == BuildingType::fishery ? 1
                                                                        : 0;
        if (worth == 0) continue;
        const bool idleRunning = site.constructed && !site.stopped && !hand.isStaffed(site.id);
        halves += idleRunning ? 0 : worth;
    }
    return halves;
}

std::int64_t foodHalvesWanted(std::int64_t population) { return ((population + 8 + 11 - 1) / 11) * 2; }

std::int64_t chainNeed(Good tool) {
    return std::count_if(toolChain.begin(), toolChain.end(),
                         [&](BuildingType type) { return BuildingCatalog::spec(type).requires_ == tool; });
}

bool canRestaffToolChain(const RivalHand& hand, std::int64_t spare) {
    for (const Good good : Goods::toolKinds) {
        const std::int64_t need = chainNeed(good);
        if (need > 0 && hand.stored(good) < need + spare) return false;
    }
    return true;
}

bool pullDownWhole(RivalHand& hand, std::span<const std::int64_t> ids) {
    if (std::any_of(ids.begin(), ids.end(), [&](std::int64_t id) { return hand.pullDownWaits(id); }))
        return false;
    for (const std::int64_t id : ids)
        hand.demolish(id);
    return true;
}

bool adds(std::span<const Good> piled, BuildingType type) {
    if (isIn(jamExempt, type)) return false;
    for (const Good out : BuildingCatalog::spec(type).outputGoods())
        if (std::find(piled.begin(), piled.end(), out) != piled.end()) return true;
    return false;
}

std::map<Good, std::int64_t> chapterReserve(const RivalHand& hand) {
    std::map<Good, std::int64_t> saved;
    const std::optional<CivicChapter> next = om::next(hand.chapter());
    if (!next) return saved;
    for (const BuildingType producer : producers(*next))
        if (hand.count(producer) == 0) return saved;
    for (const GoodAmount& line : CivicChapters::cost(*next))
        saved[line.good] += line.count;
    return saved;
}

bool retrying(std::string_view key, const RivalHand& hand, const RivalBrainState& memory) {
    const auto found = memory.retryAfter.find(std::string(key));
    return hand.tick() < (found == memory.retryAfter.end() ? 0 : found->second);
}

void retryLater(std::string_view key, const RivalHand& hand, RivalBrainState& memory) {
    memory.retryAfter.insert_or_assign(std::string(key), hand.tick() + retryTicks);
}

bool retrying(BuildingType type, const RivalHand& hand, const RivalBrainState& memory) {
    return retrying(caseName(type), hand, memory);
}

void retryLater(BuildingType type, const RivalHand& hand, RivalBrainState& memory) {
    retryLater(caseName(type), hand, memory);
}

std::int64_t plankFloor(BuildingType type, const RivalHand& hand) {
    return isIn(plankFloorExempt, type) || hand.soldiers().empty() ? 0 : plankReserve;
}

bool canBuild(BuildingType type, const RivalHand& hand) {
    const BuildingSpec& spec = BuildingCatalog::spec(type);
    const std::map<Good, std::int64_t> saved =
        isIn(essential, type) || spec.housing > 0 ? std::map<Good, std::int64_t>{} : chapterReserve(hand);
    if (!hand.isUnlocked(type)) return false;
    if (hand.spareToolsFor(type) <= reserve(type, hand)) return false;
    // An armed realm keeps the last spare tool of a kind for its due woodcutter or sawmill: a hunter camp,
    // a bowyer or a burner wanting the same axe waits.
    const bool timber =
        type == BuildingType::woodcutter || type == BuildingType::sawmill || type == BuildingType::forester;
    if (spec.requires_ && !timber && !hand.soldiers().empty() &&
        hand.spareToolsFor(type) <= reserve(type, hand) + toolsForTimber(hand, BuildingCatalog::tool(type)))
        return false;
    const std::int64_t floor = plankFloor(type, hand);
    for (const GoodAmount& line : spec.cost) {
        const auto kept = saved.find(line.good);
        const std::int64_t keep =
            (kept == saved.end() ? 0 : kept->second) + (line.good == Good::plank ? floor : 0);
        if (hand.stored(line.good) < line.count + keep) return false;
        // A realm whose rock runs out keeps a tower's stone back for the tower toward new rock.
        if (line.good == Good::stone && type != BuildingType::watchtower &&
            hand.stored(line.good) < line.count + keep + towerCost(Good::stone) && rockRunningOut(hand))
            return false;
    }
    return true;
}

namespace {

// Whether a staffed sawmill of the realm waits for logs.
bool sawsWaitForLogs(const RivalHand& hand) {
    const auto sites = hand.sites();
    return std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        if (s.type != BuildingType::sawmill || !s.constructed || !hand.isStaffed(s.id)) return false;
        const auto missing = hand.missingInputs(s.id);
        return std::any_of(missing.begin(), missing.end(), [](std::span<const Good> line) {
            return std::find(line.begin(), line.end(), Good::log) != line.end();
        });
    });
}

// The tools of stopped workplaces a new building of the type may take: the muster's kit makers come
// before every resting workplace, and while the sawmills wait for logs a woodcutter, which ends the want
// the burners rest for, comes before them too. The workplace waits for the next tool forged.
std::int64_t lentFromStopped(BuildingType type, Good tool, const RivalHand& hand) {
    const bool first = isIn(musterChain, type) || (type == BuildingType::woodcutter && sawsWaitForLogs(hand));
    return first ? hand.heldForStopped(tool) : 0;
}

} // namespace

std::int64_t reserve(BuildingType type, const RivalHand& hand) {
    if (!BuildingCatalog::spec(type).requires_) return 0;
    const Good tool = BuildingCatalog::tool(type);
    const bool quarryWithStone = type == BuildingType::quarry && hand.stored(Good::stone) >= 8;
    const bool firstEssential = isIn(essential, type) && hand.count(type) == 0 && !quarryWithStone;
    if (firstEssential || (type == BuildingType::graniteMine && hand.count(BuildingType::quarry) == 0))
        return hand.freeInHall(tool) > 0 ? -99 : 0;
    if (isIn(toolChain, type)) return 0;
    const std::int64_t lent = lentFromStopped(type, tool, hand);
    // A mothballed tool chain holds back the tools to staff it again, but not from the muster, which the
    // chain was stopped for and which it would otherwise wait on for good.
    if (hand.toolsMothballed()) return isIn(musterChain, type) ? -lent : chainNeed(tool);
    return std::count_if(toolChain.begin(), toolChain.end(),
                         [&](BuildingType link) {
                             return hand.count(link) == 0 && BuildingCatalog::spec(link).requires_ == tool;
                         }) -
           lent;
}

bool affordable(BuildingType type, const RivalHand& hand) {
    if (!canBuild(type, hand)) return false;
    const std::map<Good, std::int64_t> keep = chapterReserve(hand);
    for (const GoodAmount& line : BuildingCatalog::spec(type).cost) {
        const auto found = keep.find(line.good);
        std::int64_t kept = found == keep.end() ? 0 : found->second;
        if (line.good == Good::plank) kept = std::max(kept, plankReserve);
        if (line.good == Good::stone) kept = std::max<std::int64_t>(kept, 15);
        if (hand.stored(line.good) < line.count + kept) return false;
    }
    return true;
}

bool stockedForKit(BuildingType type, const RivalHand& hand) {
    switch (type) {
    case BuildingType::brewery:
        return hand.stored(Good::beer) > 2;
    case BuildingType::bowyer:
        return hand.stored(Good::bow) > 1;
    case BuildingType::leatherworks:
        return hand.stored(Good::leatherArmor) > 2;
    default:
        return false;
    }
}

} // namespace om::RivalBrain
