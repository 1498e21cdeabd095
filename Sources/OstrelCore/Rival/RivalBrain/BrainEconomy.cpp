// The economy step of an AI pass: rations, upkeep, stranded workplaces, priorities, throttled goods,
// roads, the tool chain, the muster's hands, homes, staples, food, stone, iron, growth and the plan.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlanWalk.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>
#include <charconv>
#include <span>
#include <string>

namespace om::RivalBrain {

namespace {

using B = BuildingType;

// A stranded building is replaced or pulled down only once it has stood stranded this long.
constexpr std::int64_t strandedPatience = 2400;
// The muster waits this long for hands before a building is pulled down to free one.
constexpr std::int64_t shortHandedPatience = 600;
constexpr std::int64_t roadBeat = 600;
// How long goods may lie at a full flag waiting for a road with no carrier before that road comes first in
// a realm at its cap: half a day, which leaves alone a road whose carrier comes in the ordinary course of
// hiring.
constexpr std::int64_t unmannedPatience = 7200;

bool isMusterType(BuildingType type) { return isIn(musterChain, type) || type == B::barracks; }

std::int64_t idOfKey(const std::string& key) {
    std::int64_t id = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    return error == std::errc{} && end == key.data() + key.size() ? id : -1;
}

void setRations(RivalHand& hand, std::optional<double> left, bool savingBread) {
    // The forecast runs at the rations of the moment; the rule reads it at the normal rate, so half rations
    // end only once the food lasts `rationsMargin` minutes beyond the mark that started them.
    const std::optional<double> atNormal = normalRationMinutes(left, hand.rations());
    if (atNormal && (*atNormal < halfRationsBelow || savingBread)) {
        if (hand.rations() == Rations::normal) hand.setRations(Rations::half);
    } else if (!savingBread && (!atNormal || *atNormal > halfRationsBelow + rationsMargin)) {
        if (hand.rations() == Rations::half) hand.setRations(Rations::normal);
    }
}

void setPantryFloor(RivalHand& hand) {
    bool mine = false;
    for (const RivalHand::Site& s : hand.sites())
        mine = mine || BuildingCatalog::spec(s.type).production.kind == ProductionKind::Case::mine;
    const std::int64_t floor = mine && hand.freeToolsInHall() > 3 ? 12 : 0;
    if (hand.pantryReserve() != floor) hand.setPantryReserve(floor);
}

void handleStranded(RivalHand& hand, RivalBrainState& m, Tile hall) {
    const std::vector<std::int64_t> stranded = hand.stranded();
    if (!stranded.empty()) {
        const std::vector<RivalHand::Site> exhausted = hand.exhaustedSites();
        for (const std::int64_t id : stranded) {
            if (std::any_of(exhausted.begin(), exhausted.end(),
                            [&](const RivalHand::Site& s) { return s.id == id; }))
                continue;
            const std::string key = std::to_string(id);
            const std::int64_t since = m.strandedSince.try_emplace(key, hand.tick()).first->second;
            const auto sites = hand.sites();
            const auto site = std::find_if(sites.begin(), sites.end(),
                                           [&](const RivalHand::Site& s) { return s.id == id; });
            if (site == sites.end()) continue;
            const BuildingType type = site->type;
            const bool toolFree = !BuildingCatalog::spec(type).requires_;
            const bool lastOne = isIn(essential, type) && hand.count(type) == 1 &&
                                 (type != B::quarry || hand.stored(Good::stone) < 8);
            if (hand.tick() - since <= strandedPatience) continue;
            if (!toolFree) {
                const Good tool = BuildingCatalog::tool(type);
                if (hand.spareTools(tool) <= 0 && !(lastOne && hand.freeInHall(tool) >= 1)) continue;
            }
            // Its replacement is placed only in the pass that pulls it down, or a pass that has to leave it
            // standing would place another.
            if (hand.pullDownWaits(id)) continue;
            bool demolish = !lastOne;
            if (!retrying(type, hand, m) && hand.openSites() < openSiteLimit(hand) && canBuild(type, hand))
                demolish = EconomyScaling::place(type, hand, m, hall) || !lastOne;
            if (demolish && hand.demolish(id)) m.strandedSince.erase(key);
        }
    }
    std::erase_if(m.strandedSince, [&](const auto& entry) {
        return std::find(stranded.begin(), stranded.end(), idOfKey(entry.first)) == stranded.end();
    });
}

void setPriorities(RivalHand& hand, bool musterFirst, bool hungry) {
    const bool grainHigh = hand.stored(Good::grain) >= 20 || hungry;
    const bool coalFirst = hand.stored(Good::plank) >= 20 && hand.stored(Good::coal) < 2;
    const std::int64_t coal = hand.stored(Good::coal);
    for (const RivalHand::Site& s : hand.sites()) {
        if (isMusterType(s.type)) {
            const auto kit = std::find_if(stocked.begin(), stocked.end(),
                                          [&](const Stocked& k) { return k.type == s.type; });
            const bool kitStocked = kit != stocked.end() && hand.stored(kit->good) >= 2;
            hand.setPriority(s.id, kitStocked    ? BuildingPriority::low
                                   : musterFirst ? BuildingPriority::high
                                                 : BuildingPriority::normal);
        }
        const bool food = s.type == B::windmill || s.type == B::bakery || s.type == B::well ||
                          ((s.type == B::farm || s.type == B::fishery) && !s.constructed);
        if (food) hand.setPriority(s.id, grainHigh ? BuildingPriority::high : BuildingPriority::normal);
        if (s.type == B::charcoalBurner)
            hand.setPriority(s.id, coalFirst   ? BuildingPriority::high
                                   : coal < 12 ? BuildingPriority::normal
                                               : BuildingPriority::low);
    }
}

std::int64_t goldIn(std::span<const GoodAmount> cost) {
    std::int64_t gold = 0;
    for (const GoodAmount& line : cost)
        gold += line.good == Good::gold ? line.count : 0;
    return gold;
}

void setGoldsmiths(RivalHand& hand) {
    const auto sites = hand.sites();
    std::int64_t hallGold = 0;
    for (const RivalHand::Site& s : sites)
        if (s.type == B::ostrelHall) hallGold = goldIn(s.upgradeCost.value_or(std::span<const GoodAmount>{}));
    const std::int64_t statueGold =
        hand.mood() < 50 && hand.count(B::statue) == 0 ? goldIn(BuildingCatalog::spec(B::statue).cost) : 0;
    const Good make = hand.stored(Good::gold) < std::max(hallGold, statueGold) ? Good::gold : Good::coin;
    for (const RivalHand::Site& s : sites)
        if (s.type == B::goldsmith) hand.make(s.id, {make});
}

void throttleGoods(RivalHand& hand) {
    const std::vector<Good> astray = hand.refusedGoodsAstray();
    for (const Throttle& t : throttled) {
        const std::int64_t s = hand.stored(t.good);
        const bool deadEnds = hand.producersAtDeadEnds(t.good);
        const bool isAstray = std::find(astray.begin(), astray.end(), t.good) != astray.end();
        if (s >= t.high && deadEnds && !isAstray)
            hand.setStorage(t.good, false);
        else if (s <= t.low || !deadEnds || isAstray)
            hand.setStorage(t.good, true);
    }
}

// The road care of the pass; the goods piled at jammed flags when two or more are jammed.
LentList<Good> tendRoads(RivalHand& hand, std::int64_t& jammedCount) {
    const std::int64_t tick = hand.tick();
    const bool beat = tick % roadBeat < 100;
    const bool repairedRoads = hand.repairOneWays();
    if (beat) {
        hand.reconnectStrandedRoad();
        hand.drainJammedFlag();
        hand.addWaypostOnJammedRoad();
    }
    jammedCount = static_cast<std::int64_t>(hand.jammedFlags().size());
    LentList<Good> piled = hand.piledGoods();
    if (jammedCount > 1 && beat) hand.openHallFlag();
    EconomyScaling::retireSurplusMaker(hand);
    const bool shortHanded = beat && hand.idleSettlers() == 0 &&
                             (hand.unstaffedWorkplaces() > 0 || hand.sitesWaitingForBuilder() > 0);
    if (shortHanded && jammedCount <= 1) {
        hand.pruneLoop(1.0);
        hand.mergeWayposts(6);
    } else if (!repairedRoads && beat) {
        if (const auto pick = hand.busyLoopRoad(4.0)) hand.makeOneWay(pick->id, pick->from);
    }
    if (jammedCount <= 1 && !shortHanded && tick % roadTidyEvery < 100) {
        if (!hand.pruneLoop(1.0) && !hand.pruneParallelRoad()) hand.pruneDeadEnd();
        hand.mergeWayposts(6);
    }
    return piled;
}

// The hall keeps its last settler back from roads whose work does not come first, and at the population
// cap only a new home makes room for more: a road that a home's goods wait on with no carrier would never
// get one. Its work comes first until its carrier is hired. So does a road that goods at a full flag have
// waited on for long with no carrier, whatever they are bound for (the new piece of a road that a site's
// flag split, say): no good comes to that flag until it is manned, so every road into it stands still,
// and with them the sites and workplaces whose goods they carry. The hall keeps its last settler back
// from roads that come first too while a building whose work comes first waits for staff, so while such
// a road waits at a full flag a finished push tower that waits for a warden's weapons no longer comes
// first.
void hurryCarrierlessRoads(RivalHand& hand) {
    for (const std::int64_t id : hand.servedHighRoads())
        hand.setRoadWorkPriority(id, WorkPriority::normal);
    if (hand.idleSettlers() > 1 || hand.population() < hand.populationCap()) return;
    for (const std::int64_t id : hand.carrierlessHomeRoads())
        hand.setRoadWorkPriority(id, WorkPriority::high);
    std::vector<std::int64_t> blocking;
    for (const RivalHand::UnmannedRoad& road : hand.unmannedRoadsAtFullFlags())
        if (road.waited >= unmannedPatience) blocking.push_back(road.id);
    if (blocking.empty()) return;
    hand.settleUnkittedFirsts();
    for (const std::int64_t id : blocking)
        hand.setRoadWorkPriority(id, WorkPriority::high);
}

void tendToolChain(RivalHand& hand, RivalBrainState& m, bool hasSoldiers) {
    if (m.toolsMothballed.value_or(false)) {
        if (hasSoldiers || hand.storedTools() < 6 || !canRestaffToolChain(hand, 0)) m.toolsMothballed.reset();
        return;
    }
    const auto sites = hand.sites();
    const bool chainStands = std::all_of(toolChain.begin(), toolChain.end(),
                                         [&](BuildingType type) { return hasFinished(sites, type); });
    if (!chainStands || hasSoldiers || hand.storedTools() < 10 || !canRestaffToolChain(hand, 1)) return;
    const std::vector<RivalHand::Site> exhausted = hand.exhaustedSites();
    std::vector<std::int64_t> chain;
    for (const RivalHand::Site& s : sites)
        if (isIn(toolChain, s.type) && std::none_of(exhausted.begin(), exhausted.end(),
                                                    [&](const RivalHand::Site& e) { return e.id == s.id; }))
            chain.push_back(s.id);
    if (pullDownWhole(hand, chain)) m.toolsMothballed = true;
}

bool musterWaiting(const RivalHand& hand, bool hasSoldiers) {
    if (hasSoldiers) return false;
    const auto sites = hand.sites();
    return std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return isMusterType(s.type) &&
               (hand.waitsForSettler(s.id) || hand.waitsForBuilder(s.id) || hand.archerKitReady(s.id));
    });
}

void waitForHands(RivalHand& hand, RivalBrainState& m, bool musterWaits) {
    if (!musterWaits || hand.idleSettlers() > 0) {
        m.shortHandedSince.reset();
        return;
    }
    if (!m.shortHandedSince) m.shortHandedSince = hand.tick();
    if (hand.tick() - *m.shortHandedSince >= shortHandedPatience) {
        freeAHand(hand, m);
        m.shortHandedSince.reset();
    }
}

bool homeUpgrading(const RivalHand& hand) {
    const auto sites = hand.sites();
    return std::any_of(sites.begin(), sites.end(), [](const RivalHand::Site& s) {
        return s.upgrading && BuildingCatalog::spec(s.type).housing > 0;
    });
}

// Whether the food allows homes this pass (the homes gate).
bool homesAllowed(bool roadsWait, bool hungry, std::optional<double> left, bool foodShort, bool crafts) {
    if (roadsWait) return true;
    if (hungry || (left && *left <= 3.0)) return false;
    if (!foodShort) return true;
    if (!crafts) return false;
    return !left || *left >= 6.0;
}

void buildHomes(RivalHand& hand, RivalBrainState& m, Tile hall, std::int64_t& open, bool roadsWait,
                std::int64_t headroom) {
    if (hand.population() < hand.populationCap() - headroom || hand.idleSettlers() >= headroom - 1 ||
        hand.homesUnderConstruction() != 0 || homeUpgrading(hand))
        return;
    const BuildingType type = canBuild(B::longhouse, hand) ? B::longhouse : B::cottage;
    if (retrying(type, hand, m)) return;
    if (!canBuild(type, hand) && !(roadsWait && hand.isUnlocked(type))) return;
    if (EconomyScaling::placeHome(type, hand, hall))
        ++open;
    else
        retryLater(type, hand, m);
}

void buildStaples(RivalHand& hand, RivalBrainState& m, Tile hall, std::int64_t& open) {
    const std::int64_t want = std::max<std::int64_t>(2, (hand.count(B::farm) + 1) / 2);
    for (const BuildingType type : stapleMakers) {
        const std::int64_t have = hand.count(type);
        if (have >= want || retrying(type, hand, m) || hasUnfinished(hand.sites(), type) ||
            reserve(type, hand) >= hand.spareToolsFor(type))
            continue;
        if (type == B::windmill && hand.stored(Good::flour) > 5) continue;
        if (type == B::well && hand.stored(Good::water) > 7) continue;
        if ((type != B::bakery || have >= 2) && !canBuild(type, hand)) continue;
        const Tile near = site(type, hand, hall).value_or(hall);
        if (hand.build(type, near, 3, 10, nullptr, 3.0))
            ++open;
        else
            retryLater(type, hand, m);
        return;
    }
}

void reachForIron(RivalHand& hand, RivalBrainState& m, Tile hall) {
    const std::vector<Tile> iron = hand.knownDeposits(DepositKind::iron, hall, 30);
    const bool mineRetrying = retrying(B::ironMine, hand, m);
    const bool noMine = hand.count(B::ironMine) == 0;
    if (noMine && (iron.size() < 12 || mineRetrying) && hand.geologistsOut() == 0 && hand.idleSettlers() > 0)
        survey(hand, m, hall, 28, false);
    const bool owned = std::any_of(iron.begin(), iron.end(), [&](Tile t) { return hand.isOwned(t); });
    if (owned) {
        if (!mineRetrying || !noMine) return;
        const auto foreign = std::find_if(iron.begin(), iron.end(), [&](Tile t) { return !hand.isOwned(t); });
        if (foreign != iron.end()) m.ironGoal = *foreign;
    } else if (!iron.empty()) {
        m.ironGoal = iron.front();
    }
}

// Places a tower toward the nearest seen rock beyond the border. It pays only the tower's own cost, not the
// chapter's savings: without stone the realm can save for no chapter. Its stone may still be on its way
// from the last own rock; the site is served first so that stone goes to it.
bool towerTowardRock(RivalHand& hand, RivalBrainState& m, Tile hall) {
    const std::optional<Tile> rock = hand.nearestSeenRock(hall, 20);
    if (!rock || !hand.isUnlocked(B::watchtower)) return false;
    for (const GoodAmount& line : BuildingCatalog::spec(B::watchtower).cost) {
        const std::int64_t coming = line.good == Good::stone ? rockLeft(hand) : 0;
        if (hand.stored(line.good) + coming < line.count) return false;
    }
    if (retrying(B::watchtower, hand, m) || !placeTower(hand, m, frontierSpot(hand, rock, true)))
        return false;
    for (const RivalHand::Site& s : hand.sites())
        if (s.type == B::watchtower && !s.constructed) hand.setPriority(s.id, BuildingPriority::high);
    return true;
}

} // namespace

void economy(RivalHand& hand, RivalBrainState& m) {
    // 1–2. The hall and the rations.
    const std::optional<Tile> hallTile = hand.hallTile();
    if (!hallTile) return;
    EconomyPass pass;
    pass.hall = *hallTile;
    const Tile hall = pass.hall;
    const std::optional<double> left = hand.foodMinutesLeft();
    const bool savingBread = hand.chapter() == CivicChapter::homestead && hand.count(B::bakery) > 0 &&
                             hand.freeInHall(Good::bread) <= 9 && hand.mood() >= 46;
    setRations(hand, left, savingBread);

    // 3–5. Upkeep, the pantry reserve and hunger.
    replaceExhaustedWorkplaces(hand, m, hall);
    clearWaste(hand);
    balanceStaples(hand, m.handsRested ? std::span<const std::int64_t>(*m.handsRested)
                                       : std::span<const std::int64_t>{});
    EconomyScaling::restPaverForChapter(hand, m);
    EconomyScaling::relieveHands(hand, m);
    improveSettlement(hand, m, hall);
    setPantryFloor(hand);
    pass.hungry = !savingBread && mealsShort(hand, left);
    const bool hungry = pass.hungry;

    // 6–12. Stranded workplaces, priorities, recruits, goldsmiths and throttled goods.
    handleStranded(hand, m, hall);
    pass.hasSoldiers = !hand.soldiers().empty();
    setPriorities(hand, !pass.hasSoldiers, hungry);
    recruit(hand);
    setGoldsmiths(hand);
    throttleGoods(hand);

    // 13–15. Roads, the tool chain and hands for the muster.
    std::int64_t jammedCount = 0;
    const LentList<Good> piled = tendRoads(hand, jammedCount);
    pass.piled = piled;
    hurryCarrierlessRoads(hand);
    freeAHandForHomes(hand, m);
    tendToolChain(hand, m, pass.hasSoldiers);
    pass.musterWaits = musterWaiting(hand, pass.hasSoldiers);
    waitForHands(hand, m, pass.musterWaits);

    // 16. The budget of the pass.
    pass.mothballed = m.toolsMothballed.value_or(false);
    pass.maxOpen = openSiteLimit(hand);
    pass.open = hand.openSites();
    std::int64_t& open = pass.open;
    const std::int64_t maxOpen = pass.maxOpen;
    const bool foodShort =
        foodHalves(hand) < foodHalvesWanted(hand.population()) && hand.stored(Good::grain) < 20;
    const bool savingCommunity = hand.chapter() == CivicChapter::crafts &&
                                 std::all_of(communityProducers.begin(), communityProducers.end(),
                                             [&](BuildingType type) { return hand.count(type) > 0; });
    const bool crafts = hand.chapter() >= CivicChapter::crafts;
    const bool stuck = EconomyScaling::stuckSaving(hand, m);
    const bool roadsWait = (crafts && hand.idleSettlers() == 0 && hand.carriersShort() > 0) ||
                           EconomyScaling::handsShort(hand) || stuck;
    const std::int64_t headroom = EconomyScaling::homeHeadroom(hand);
    const bool breadWaits = breadShort(hand) && hand.count(B::windmill) > 0 && hand.count(B::bakery) > 0 &&
                            (hand.stored(Good::grain) > 5 || hand.stored(Good::flour) >= 4);
    const std::int64_t foodOpen = maxOpen + (hungry ? 1 : 0);

    // 16b. Timber for the realm's size, before anything else draws on the planks.
    moveBareWoodcutter(hand, m, hall, open, maxOpen);
    plantBareWoods(hand, m, hall, open, maxOpen);
    growTimber(hand, m, hall, open, maxOpen);
    // The coal the axes and scythes of that growth wait on, before the homes and sites of the pass take
    // the budget.
    if (open < maxOpen && digCoalForTools(hand, m, hall)) ++open;
    const bool timberWaits = timberBuilding(hand);

    // 17–18. Homes.
    const bool homesConsidered =
        !savingCommunity && !timberHoldsHomes(hand, m) &&
        (open < maxOpen || (open == maxOpen && (roadsWait || (crafts && hand.idleSettlers() == 0))));
    if (homesConsidered && homesAllowed(roadsWait, hungry, left, foodShort, crafts))
        buildHomes(hand, m, hall, open, roadsWait, headroom);

    // 19–20. Staples and the scaling.
    if ((hand.stored(Good::grain) >= 20 || breadWaits) && (!pass.musterWaits || hungry) && open < foodOpen &&
        (hand.idleSettlers() > 0 || hand.unstaffedWorkplaces() == 0))
        buildStaples(hand, m, hall, open);
    if (!timberWaits) EconomyScaling::scaleEconomy(hand, m, hall, open, maxOpen);

    // 21. Food, or a tower toward new meadows.
    const std::int64_t towerCap = towers(m.difficulty) + 1;
    if ((hungry || (foodShort && hand.count(B::bakery) > 0)) && hand.stored(Good::grain) <= 19 &&
        open < foodOpen && hand.count(B::farm) > 0 && !hasUnfinished(hand.sites(), B::farm) &&
        !hasUnfinished(hand.sites(), B::fishery)) {
        if (buildFood(hand, m, hall) || buildCheese(hand, m, hall)) {
            ++open;
        } else if (!hand.bestMeadow(hall, 18, 5.0) && hand.count(B::watchtower) < towerCap &&
                   open < maxOpen && !hasUnfinished(hand.sites(), B::watchtower)) {
            if (buildTower(hand, m, m.ironGoal, false)) ++open;
        }
    }

    // 22. A tower toward rock when no quarry has ground, or when the last of the realm's rock runs out;
    // not past the most towers the frontier push lets the realm hold, which no other tower passes either.
    const std::int64_t quarries = working(B::quarry, hand);
    if (working(B::graniteMine, hand) == 0 && open < maxOpen && !hasUnfinished(hand.sites(), B::watchtower) &&
        hand.count(B::watchtower) < pushTowerBound(hand, m) &&
        (quarries == 0 ? !site(B::quarry, hand, hall) : rockRunningOut(hand)) &&
        towerTowardRock(hand, m, hall))
        ++open;

    // 22b. Toward an enemy still out of reach; a push tower that has stalled is given up whatever else is
    // open. A push that places no tower ahead of its front enlarges the front tower instead.
    giveUpStalledPush(hand, m);
    if (open < maxOpen && pushFrontier(hand, m))
        ++open;
    else
        enlargeFrontTower(hand, m);

    // 23. Iron.
    reachForIron(hand, m, hall);

    // 24. Roads, donkeys, stores and growth.
    improveRoads(hand);
    EconomyScaling::buildDonkeyFarm(hand, m, hall, open, maxOpen);
    EconomyScaling::relieveStores(hand, m, open, maxOpen, stuck);
    if (!hungry && pass.hasSoldiers && open < maxOpen && expand(hand, m, hall)) ++open;

    // 25–26. The plan, then the closing status.
    if (walkPlan(hand, m, pass)) return;
    m.status = hungry                         ? "Short of food — sowing more fields"
               : jammedCount >= 2             ? "Roads jammed — clearing traffic"
               : hand.count(B::toolmaker) > 0 ? "Kitting out soldiers"
                                              : "Growing its economy";
}

} // namespace om::RivalBrain
