// The AI's small ground orders shared by its economy decisions: a farm or else a fishery, a lookout
// tower at the frontier (and a woodcutter where a wood stops the push), a geologist to unsurveyed rock,
// and a mine on one of the known seams.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Economy/Goods/Priorities.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace om::RivalBrain {
namespace {

// A farm with less open meadow than this round it is not worth its fields.
constexpr double meadowWanted = 5.0;
// Farms go to the meadows within the first distance of the hall; once those are all sown or built over and
// the stores hold less than the minutes of meals below, to the meadows within the second: a realm that has
// spread past its first fields feeds on bread again rather than stay hungry for want of ground near its
// hall, while one that still has food in store spends no long carry on them.
constexpr std::int64_t nearMeadows = 18;
constexpr std::int64_t farMeadows = 26;
constexpr double storesEmpty = 1.0;
// Seams at most this far from one already tried count as the same seam.
constexpr std::int64_t seamSpread = 2;
// The most seams one call tries.
constexpr std::size_t seamsPerCall = 8;
// The frontier is pushed from the day scouting starts.
constexpr std::int64_t firstPushDay = 2;
// The spots along the front one push tries, and how much farther from the aim than the nearest one a spot
// tried after it may lie.
constexpr std::int64_t pushSpotsTried = 3;
constexpr std::int64_t pushSpotSlack = 8;
// The spots no road could reach that the push passes, newest last.
constexpr std::int64_t pushSkipsKept = 9;
// A push tower this far from the hall is built at critical priority, its goods carried out of the stores
// before any other's: far out, the six goods of a tower took most of a day, by day queued in the hall's
// output behind every good the realm had asked for before them, and a realm whose enemy lay far off
// raided late.
constexpr std::int64_t farPush = 50;
// How far beyond the realm's land along the way on foot a push stopped by ground aims.
constexpr std::int64_t pushWayLead = 4;
// A way on foot to the aim longer than the straight line by more than this share has water, rock or a wood
// across the straight way: the push follows the way from the start.
constexpr double pushDetour = 0.1;
// A push spot with this many trees within `woodReach` tiles lies in a wood: roads find no way to it until
// a woodcutter clears one, and one that stands within `clearingReach` of the roads' end is already at it.
constexpr std::int64_t woodTrees = 8;
constexpr std::int64_t woodReach = 3;
constexpr std::int64_t clearingReach = 6;
// The clearing woodcutter's own wait after a failed placement: the woodcutters the timber and the plan
// place elsewhere fail on ground of their own, and a wait shared with them held the clearing back for
// days, each of their retries falling due just before the push's.
constexpr std::string_view clearing = "clearing";
// What a tile nearer the aim is worth against a tile nearer a road in a push tower's ground.
constexpr double pushAimWeight = 3.0;
// How long a lookout tower at war may stand unfinished while the stores hold its goods before the push
// gives it up: a game day.
constexpr std::int64_t pushPatience = 14400;
// The cattle pastures a realm raises for cheese where its fields and fisheries cannot grow; two keep one
// dairy busy.
constexpr std::int64_t maxPastures = 2;

// Places a farm or a fishery near the anchor; the farm keeps its place only when it can sow.
bool placeFood(BuildingType type, Tile anchor, RivalHand& hand, RivalBrainState& memory) {
    const bool farm = type == BuildingType::farm;
    RivalHand::Score score;
    if (farm) score = [&hand](Tile t) { return hand.openMeadow(t); };
    const std::optional<std::int64_t> id = hand.build(type, anchor, farm ? 5 : 3, farm ? 3 : 10, score, 1.0);
    if (!id) {
        retryLater(type, hand, memory);
        return false;
    }
    if (!farm) return true;
    const auto sites = hand.sites();
    const auto placed =
        std::find_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) { return s.id == *id; });
    if (placed == sites.end()) return true;
    if (hand.fields(*id) == 0 && hand.openMeadow(placed->tile) < meadowWanted) {
        hand.demolish(*id);
        retryLater(type, hand, memory);
        return false;
    }
    return true;
}

// Whether the stores hold every good the type's site is built of.
bool costInStore(BuildingType type, const RivalHand& hand) {
    return std::ranges::all_of(BuildingCatalog::spec(type).cost,
                               [&](const GoodAmount& line) { return hand.stored(line.good) >= line.count; });
}

// Where the push heads: the enemy's hall (every seat knows where the others began), else the enemy land
// it knows.
std::optional<Tile> pushAim(const RivalHand& hand) {
    const std::optional<Tile> hall = hand.enemyHallTile();
    return hall ? hall : enemyCentre(hand);
}

// Where the way on foot from the hall toward the aim leaves the realm's land (`pushWayLead` steps beyond
// it), kept with the way's length for the push's bound; none when no such way is found, or, with a
// `detour`, when the way is no more than that share longer than the straight line. A front nearest the aim
// in a straight line follows the near shore of what lies across the way: one realm pushed its towers a day
// and a half along a lake, each farther from the aim than the last.
std::optional<Tile> wayAround(const RivalHand& hand, RivalBrainState& memory, Tile aim,
                              std::optional<double> detour) {
    const std::optional<Tile> hall = hand.hallTile();
    const std::optional<RivalHand::WayOut> way = hand.wayOut(aim, pushWayLead);
    if (!hall || !way || way->tile == aim) return std::nullopt;
    if (detour &&
        static_cast<double>(way->length) <= static_cast<double>(hall->hexDistance(aim)) * (1.0 + *detour))
        return std::nullopt;
    memory.pushWayGoal = aim;
    memory.pushWayLength = way->length;
    return way->tile;
}

// Whether the stores hold a lookout tower's planks and the plank reserve beside them.
bool sparesPlanks(const RivalHand& hand) {
    return hand.stored(Good::plank) >= towerCost(Good::plank) + plankReserve;
}

// Passes the spots, keeping the newest `pushSkipsKept`.
void passSpots(RivalBrainState& memory, const std::vector<Tile>& spots) {
    if (spots.empty()) return;
    std::vector<Tile> kept = memory.pushSkip.value_or(std::vector<Tile>{});
    kept.insert(kept.end(), spots.begin(), spots.end());
    if (static_cast<std::int64_t>(kept.size()) > pushSkipsKept)
        kept.erase(kept.begin(), kept.end() - pushSkipsKept);
    memory.pushSkip = std::move(kept);
}

} // namespace

bool giveUpStalledPush(RivalHand& hand, RivalBrainState& memory) {
    if (pushHeldBy(hand, memory) != PushHold::towerUnderWay || !costInStore(BuildingType::watchtower, hand))
        return false;
    std::vector<Tile> stalled;
    std::vector<std::int64_t> ids;
    // A site that goods have reached is not cut off: the rest of its goods come on the same roads, if
    // slowly (a long road to the front is walked over more than one day, its goods resting at flags through
    // the night), and pulling it down would waste what it holds. It is given a second day.
    for (const RivalHand::Site& s : hand.sites())
        if (s.type == BuildingType::watchtower && !s.constructed &&
            hand.tick() - s.placedTick > (hand.siteSupplied(s.id) ? 2 : 1) * pushPatience) {
            stalled.push_back(s.tile);
            ids.push_back(s.id);
        }
    // A site whose flag has no room yet for the goods it holds stands, and its spot is kept, for a later
    // pass.
    std::vector<Tile> passed;
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (hand.demolish(ids[k])) passed.push_back(stalled[k]);
    passSpots(memory, passed);
    return !passed.empty();
}

std::optional<Tile> farmMeadow(RivalHand& hand, Tile hall) {
    const std::optional<Tile> near = hand.bestMeadow(hall, nearMeadows, meadowWanted);
    const std::optional<double> left = hand.foodMinutesLeft();
    if (near || !(left && *left < storesEmpty)) return near;
    return hand.bestMeadow(hall, farMeadows, meadowWanted);
}

bool buildFood(RivalHand& hand, RivalBrainState& memory, Tile hall) {
    for (const BuildingType type : {BuildingType::farm, BuildingType::fishery}) {
        if (retrying(type, hand, memory)) continue;
        const std::optional<Tile> anchor =
            type == BuildingType::farm ? farmMeadow(hand, hall) : site(type, hand, hall);
        if (!anchor || reserve(type, hand) >= hand.spareToolsFor(type)) continue;
        if (placeFood(type, *anchor, hand, memory)) return true;
    }
    return false;
}

bool buildCheese(RivalHand& hand, RivalBrainState& memory, Tile hall) {
    using B = BuildingType;
    if (hand.soldiers().empty()) return false;
    const auto sites = hand.sites();
    const auto has = [&](B type, bool finished) {
        return std::count_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
            return s.type == type && (s.constructed || !finished);
        });
    };
    if (has(B::cattlePasture, false) != has(B::cattlePasture, true) ||
        has(B::dairy, false) != has(B::dairy, true))
        return false;
    const B type = has(B::cattlePasture, true) > 2 * has(B::dairy, false) ? B::dairy : B::cattlePasture;
    // A standing pasture gets its dairy whatever has come since; a new pasture only while neither a farm
    // (a scythe to spare and meadow for its fields) nor a fishery can grow.
    const bool farmGrows = reserve(B::farm, hand) < hand.spareToolsFor(B::farm) && farmMeadow(hand, hall);
    if (type == B::cattlePasture && (has(B::cattlePasture, false) >= maxPastures || farmGrows ||
                                     hand.count(B::fishery) > 0 || site(B::fishery, hand, hall)))
        return false;
    if (retrying(type, hand, memory) || !(type == B::dairy ? canBuild(type, hand) : affordable(type, hand)))
        return false;
    const std::optional<Tile> anchor = site(type, hand, hall);
    RivalHand::Score score;
    if (type == B::cattlePasture)
        score = [&hand](Tile t) { return static_cast<double>(hand.forage(B::cattlePasture, t)); };
    if (anchor && hand.build(type, *anchor, 3, type == B::dairy ? 8 : 4, score, 3.0)) return true;
    retryLater(type, hand, memory);
    return false;
}

bool clearTheWay(RivalHand& hand, RivalBrainState& memory, Tile spot) {
    using B = BuildingType;
    if (hand.treesAround(spot, woodReach) < woodTrees) return false;
    // Round the end of the roads nearest the spot, where a site is sure of its road, on the side of the
    // spot; one at a time, and none where a woodcutter already fells.
    const std::optional<Tile> roadEnd = hand.nearestFlag(spot);
    if (!roadEnd) return false;
    for (const RivalHand::Site& s : hand.sites())
        if (s.type == B::woodcutter && (!s.constructed || s.tile.hexDistance(*roadEnd) <= clearingReach))
            return false;
    if (retrying(clearing, hand, memory) || !canBuild(B::woodcutter, hand)) return false;
    const RivalHand::Score nearSpot = [spot](Tile t) { return -static_cast<double>(t.hexDistance(spot)); };
    if (const std::optional<std::int64_t> id = hand.build(B::woodcutter, *roadEnd, 3, 4, nearSpot, 3.0)) {
        hand.setPriority(*id, BuildingPriority::high);
        return true;
    }
    retryLater(clearing, hand, memory);
    return false;
}

bool buildTower(RivalHand& hand, RivalBrainState& memory, std::optional<Tile> toward, bool checked) {
    if (!checked && !canBuild(BuildingType::watchtower, hand)) return false;
    if (retrying(BuildingType::watchtower, hand, memory)) return false;
    return placeTower(hand, memory, frontierSpot(hand, toward));
}

PushHold pushHeldBy(RivalHand& hand, const RivalBrainState& memory) {
    if (hand.day() < firstPushDay || hand.atPeace() || hand.soldiers().empty()) return PushHold::notAtWar;
    if (hasUnfinished(hand.sites(), BuildingType::watchtower)) return PushHold::towerUnderWay;
    if (hand.count(BuildingType::watchtower) >= pushTowerBound(hand, memory)) return PushHold::atBound;
    const std::vector<Tile> land = hand.knownEnemyLand();
    if (!land.empty() && knownRaidSpot(hand, land, hand.sortieReach() - 2.0) && hallInSiegeReach(hand))
        return PushHold::inReach;
    // The push's site comes first for hands (`RivalHand::buildFirst`): it waits only when no settler is
    // idle or still to come for its builder and its road.
    if (hand.handsToCome() < 2) return PushHold::shortOfHands;
    if (!canBuild(BuildingType::watchtower, hand)) return PushHold::shortOfGoods;
    if (retrying(BuildingType::watchtower, hand, memory)) return PushHold::placementWaiting;
    return PushHold::none;
}

bool pushFrontier(RivalHand& hand, RivalBrainState& memory) {
    const PushHold held = pushHeldBy(hand, memory);
    // A tower under way at war gets the carriers its goods wait for before the economy's roads do.
    if (held == PushHold::towerUnderWay)
        for (const RivalHand::Site& s : hand.sites())
            if (s.type == BuildingType::watchtower && !s.constructed) hand.hurryRoadsTo(s.id);
    if (held != PushHold::none) return false;
    // Toward the enemy's hall, else the enemy land it knows: the middle of a large map may lie well off the
    // way. The front sweeps round teammates' land and whatever else stops a tower at the nearest spot.
    // Where the way on foot goes well round what lies across the straight one, the push follows that way.
    const std::optional<Tile> aim = pushAim(hand);
    std::optional<Tile> toward = aim;
    if (aim) toward = wayAround(hand, memory, *aim, pushDetour).value_or(*aim);
    // Of the ground round a spot, the tower takes the tile nearest the aim as much as the one nearest a
    // road: each tower then gains the most land toward the enemy.
    RivalHand::Score forward;
    // A site joined only to roads goods cannot take (roads the hall's reach only over a waterway, where no
    // carrier can walk) would hold the push a day for goods that never come: it is taken down again and its
    // spot passed like one no road can reach.
    enum class Placed : std::uint8_t { no, yes, cutOff };
    const auto place = [&](Tile spot, bool longRoad) {
        const std::optional<std::int64_t> id =
            hand.buildFirst(BuildingType::watchtower, spot, 6, 4, forward, 3.0, longRoad);
        if (!id) return Placed::no;
        if (!hand.goodsCanReach(*id)) {
            hand.demolish(*id);
            return Placed::cutOff;
        }
        const std::optional<Tile> hall = hand.hallTile();
        const bool far = hall && spot.hexDistance(*hall) >= farPush;
        hand.setPriority(*id, far ? BuildingPriority::critical : BuildingPriority::high);
        memory.pushSkip.reset();
        return Placed::yes;
    };
    // A spot where no tower can be placed gives way to the next spots along the front, as long as they lie
    // about as near the aim. One that no road can reach (across water or rock) is passed until a push
    // tower stands again, so that the front works round what stops it; one that failed for want of hands
    // for its road is tried again.
    std::vector<Tile> passed = memory.pushSkip.value_or(std::vector<Tile>{});
    std::vector<Tile> unreachable;
    std::vector<Tile> wantHands;
    bool failed = false;
    std::optional<Tile> front;
    const auto alongFront = [&] {
        forward = nullptr;
        if (toward)
            forward = [aim = *toward](Tile t) {
                return -pushAimWeight * static_cast<double>(t.hexDistance(aim));
            };
        std::optional<std::int64_t> nearest;
        for (std::int64_t k = 0; k < pushSpotsTried; ++k) {
            const std::optional<Tile> spot = frontierSpot(hand, toward, true, true, passed);
            if (!spot) break;
            const std::int64_t gap = toward ? spot->hexDistance(*toward) : 0;
            if (!nearest) nearest = gap;
            if (gap > *nearest + pushSpotSlack) break;
            const Placed placed = place(*spot, false);
            if (placed == Placed::yes) return true;
            failed = true;
            if (!front) front = spot;
            passed.push_back(*spot);
            if (placed == Placed::cutOff || !hand.roadsCanReach(*spot))
                unreachable.push_back(*spot);
            else
                wantHands.push_back(*spot);
        }
        return false;
    };
    if (alongFront()) return true;
    // A front that has passed as many spots as it remembers, every one of them out of a road's reach, has a
    // lake, a ridge or a wood across the straight way: it tries the spots where the way on foot toward the
    // aim leaves the realm's land (one that already heads along that way has nowhere else to turn).
    if (failed && wantHands.empty() && toward && toward == aim && std::ssize(passed) >= pushSkipsKept)
        if (const std::optional<Tile> out = wayAround(hand, memory, *toward, std::nullopt)) {
            toward = out;
            if (alongFront()) return true;
        }
    if (!failed) return false;
    // When no spot along the front can be joined with the carriers at hand, the nearest one a road reaches
    // gets its longer road all the same while the homes have room for the settlers to man it: they come
    // to it before any other work, which would otherwise take them as they come and keep the push waiting.
    // Only a realm with planks to spare beside the tower's (`plankReserve`) lets its other work wait so.
    if (!sparesPlanks(hand)) wantHands.clear();
    for (const Tile spot : wantHands) {
        const Placed placed = place(spot, true);
        if (placed == Placed::yes) return true;
        if (placed == Placed::cutOff) unreachable.push_back(spot);
    }
    retryLater(BuildingType::watchtower, hand, memory);
    passSpots(memory, unreachable);
    // Where the spot it tried first lies in a wood, a woodcutter clears the way.
    if (front) clearTheWay(hand, memory, *front);
    return false;
}

bool enlargeFrontTower(RivalHand& hand, const RivalBrainState& memory) {
    const PushHold held = pushHeldBy(hand, memory);
    if (held != PushHold::atBound && held != PushHold::placementWaiting) return false;
    const std::optional<Tile> aim = pushAim(hand);
    if (!aim) return false;
    const auto sites = hand.sites();
    std::optional<RivalHand::Site> front;
    for (const RivalHand::Site& s : sites) {
        if (s.type != BuildingType::watchtower) continue;
        if (s.upgrading || !s.constructed) return false;
        if (!front || s.tile.hexDistance(*aim) < front->tile.hexDistance(*aim)) front = s;
    }
    if (!front || !front->connected || !front->upgradeCost) return false;
    // The stores keep the next push tower's goods and the plank reserve beside the enlargement.
    const auto& tower = BuildingCatalog::spec(BuildingType::watchtower).cost;
    for (const GoodAmount& line : *front->upgradeCost) {
        std::int64_t wanted = line.count + (line.good == Good::plank ? plankReserve : 0);
        for (const GoodAmount& next : tower)
            if (next.good == line.good) wanted += next.count;
        if (hand.stored(line.good) < wanted) return false;
    }
    return !hand.startTowerUpgrade(front->id);
}

bool placeTower(RivalHand& hand, RivalBrainState& memory, std::optional<Tile> spot) {
    // A spot no road can reach is no spot: trying it would only put every tower on the wait, the frontier
    // push's among them, again and again.
    if (!spot || !hand.roadsCanReach(*spot)) return false;
    if (hand.build(BuildingType::watchtower, *spot, 6, 4, nullptr, 3.0)) return true;
    retryLater(BuildingType::watchtower, hand, memory);
    return false;
}

void survey(RivalHand& hand, RivalBrainState& memory, Tile near, std::int64_t radius, bool ownedOnly) {
    std::vector<Tile> skip = memory.surveySkip.value_or(std::vector<Tile>{});
    const std::optional<Tile> rock = hand.unsurveyedRock(near, radius, ownedOnly, skip);
    if (!rock || hand.sendGeologist(*rock)) return;
    skip.push_back(*rock);
    memory.surveySkip = std::move(skip);
}

bool buildMine(BuildingType type, const std::vector<Tile>& seams, RivalHand& hand) {
    std::vector<Tile> tried;
    for (const Tile seam : seams) {
        if (std::any_of(tried.begin(), tried.end(),
                        [&](const Tile& t) { return t.hexDistance(seam) <= seamSpread; }))
            continue;
        tried.push_back(seam);
        if (hand.build(type, seam, 3, 2, nullptr, 3.0)) return true;
        if (tried.size() >= seamsPerCall) return false;
    }
    return false;
}

} // namespace om::RivalBrain
