// The economy scaling pass and its remedies: raising the building a shortage needs, paving the road
// that holds up output, homes around the hall, holding sites back while homes rise, resting food
// workplaces and pavers, retiring surplus makers, storehouses at storage jams and the first donkey farm.
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"

#include <algorithm>

namespace om::EconomyScaling {
namespace {

bool houses(BuildingType type) { return BuildingCatalog::spec(type).housing > 0; }

template <class List, class Value>
bool inList(const List& list, const Value& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

std::optional<std::vector<std::int64_t>> listOrNone(std::vector<std::int64_t> ids) {
    std::sort(ids.begin(), ids.end());
    if (ids.empty()) return std::nullopt;
    return ids;
}

// Below this much stone left to quarry, with no granite mine at work, the realm has no stone source left
// for the pavers: what it holds goes to its buildings and its towers.
constexpr std::int64_t paverRock = 30;
// The stone the pavers leave in the hall while the frontier pushes toward an enemy out of reach: two
// towers' worth.
constexpr std::int64_t pushTowersKept = 2;

} // namespace

bool stoneSourceGone(const RivalHand& hand) {
    return RivalBrain::working(BuildingType::graniteMine, hand) == 0 &&
           RivalBrain::rockLeft(hand) < paverRock;
}

std::int64_t pushStoneKept(RivalHand& hand, const RivalBrainState& memory) {
    switch (RivalBrain::pushHeldBy(hand, memory)) {
    case RivalBrain::PushHold::notAtWar:
    case RivalBrain::PushHold::atBound:
    case RivalBrain::PushHold::inReach:
        return 0;
    default:
        return pushTowersKept * RivalBrain::towerCost(Good::stone);
    }
}

void scaleEconomy(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                  std::int64_t maxOpen) {
    if (!isSamplePass(hand)) return;
    sampleEconomy(hand, memory);
    for (const Good g : shortGoods(hand, memory)) {
        const Cause cause = diagnose(g, hand, 0);
        if (!std::holds_alternative<Cause::NoRemedy>(cause.value) &&
            act(cause, hand, memory, hall, open, maxOpen))
            return;
    }
    for (const Plenty& row : plenty) {
        if (hand.stored(row.good) < row.threshold) continue;
        const std::optional<BuildingType> type = converter(row.good, hand);
        if (!type) continue;
        const auto sites = hand.sites();
        const bool busy = std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
            return s.type == *type && (!s.constructed || !hand.missingInputs(s.id).empty());
        });
        if (busy) continue;
        if (act({Cause::Build{*type}}, hand, memory, hall, open, maxOpen)) return;
    }
}

bool act(const Cause& cause, RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
         std::int64_t maxOpen) {
    if (const auto* build = std::get_if<Cause::Build>(&cause.value)) {
        if (open >= maxOpen || hand.idleSettlers() <= 0 || hand.carriersShort() != 0) return false;
        const std::optional<double> food = hand.foodMinutesLeft();
        if (food && *food <= 2.0) return false;
        if (RivalBrain::retrying(build->type, hand, memory) || !RivalBrain::canBuild(build->type, hand))
            return false;
        if (!place(build->type, hand, memory, hall)) return false;
        ++open;
        return true;
    }
    if (const auto* pave = std::get_if<Cause::Pave>(&cause.value)) {
        const std::vector<RivalHand::RoadInfo> roads = hand.roads();
        const auto road = std::find_if(roads.begin(), roads.end(),
                                       [&](const RivalHand::RoadInfo& r) { return r.id == pave->road; });
        if (road == roads.end() || !road->canUpgrade || road->ordered) return false;
        if (road->level == RoadLevel::paved && !handsForHighRoads(hand)) return false;
        if (hand.stored(Good::stone) < road->stone) return false;
        const auto sites = hand.sites();
        if (!std::any_of(sites.begin(), sites.end(), [](const RivalHand::Site& s) {
                return s.type == BuildingType::paver && s.constructed && !s.stopped;
            }))
            return false;
        hand.pave(road->id);
        return true;
    }
    if (std::holds_alternative<Cause::Homes>(cause.value))
        return buildHome(hand, memory, hall, open, maxOpen);
    return false;
}

bool place(BuildingType type, RivalHand& hand, RivalBrainState& memory, Tile hall) {
    if (type == BuildingType::farm || type == BuildingType::fishery)
        return RivalBrain::buildFood(hand, memory, hall);
    const ProductionKind production = BuildingCatalog::spec(type).production;
    if (production.kind == ProductionKind::Case::mine) {
        std::vector<Tile> seams = hand.knownDeposits(production.deposit, hall, 30);
        std::erase_if(seams, [&](const Tile& t) { return !hand.isOwned(t); });
        if (seams.empty()) {
            if (hand.geologistsOut() == 0) RivalBrain::survey(hand, memory, hall, 28, true);
            return false;
        }
        if (RivalBrain::buildMine(type, seams, hand)) return true;
        RivalBrain::retryLater(type, hand, memory);
        return false;
    }
    return placeSite(type, hand, memory, hall).has_value();
}

std::optional<std::int64_t> placeSite(BuildingType type, RivalHand& hand, RivalBrainState& memory,
                                      Tile hall) {
    // A maker whose kind already stands at a full flag with its goods waiting inside lacks roads, not
    // makers: a further one would pile its goods onto the same roads.
    if (hand.backedUp(type)) return std::nullopt;
    const std::optional<Tile> near = RivalBrain::site(type, hand, hall);
    RivalHand::Score score;
    if (type == BuildingType::quarry) score = RivalBrain::quarryScore(hand);
    const std::optional<std::int64_t> placed =
        near ? hand.build(type, *near, 3, 10, score, 3.0) : std::nullopt;
    if (!placed) RivalBrain::retryLater(type, hand, memory);
    return placed;
}

bool buildHome(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
               std::int64_t maxOpen) {
    const BuildingType home =
        RivalBrain::canBuild(BuildingType::longhouse, hand) ? BuildingType::longhouse : BuildingType::cottage;
    if (open >= maxOpen || hand.homesUnderConstruction() != 0) return false;
    if (hand.population() < hand.populationCap() - homeHeadroom(hand)) return false;
    if (RivalBrain::retrying(home, hand, memory) || !RivalBrain::canBuild(home, hand)) return false;
    if (placeHome(home, hand, hall)) {
        ++open;
        return true;
    }
    RivalBrain::retryLater(home, hand, memory);
    return false;
}

bool placeHome(BuildingType home, RivalHand& hand, Tile hall) {
    for (const Tile spot : homeSpots(hand, hall))
        if (hand.build(home, spot, 3, 8, nullptr, 3.0)) return true;
    return false;
}

std::vector<Tile> homeSpots(const RivalHand& hand, Tile hall) {
    const std::int64_t n = hand.count(BuildingType::cottage) + hand.count(BuildingType::longhouse);
    const std::int64_t k = n / 6 + 3;
    const LentList<Tile> jams = hand.jammedFlags();
    std::vector<Tile> clear;
    std::vector<Tile> crowded;
    for (std::int64_t i = 0; i < 6; ++i) {
        const Tile offset = homeOffsets[static_cast<std::size_t>((n + i) % 6)];
        const Tile spot = hall + Tile{offset.x * k / 3, offset.y * k / 3};
        const bool jammed =
            std::any_of(jams.begin(), jams.end(), [&](const Tile& j) { return j.hexDistance(spot) <= 3; });
        (jammed ? crowded : clear).push_back(spot);
    }
    clear.insert(clear.end(), crowded.begin(), crowded.end());
    return clear;
}

void relieveHands(RivalHand& hand, RivalBrainState& memory) {
    const auto sites = hand.sites();
    bool homeSite = false;
    for (const RivalHand::Site& s : sites) {
        if (s.constructed || !houses(s.type)) continue;
        homeSite = true;
        hand.setPriority(s.id, BuildingPriority::high);
    }
    std::vector<std::int64_t> paused;
    for (const std::int64_t id : memory.handsPaused.value_or(std::vector<std::int64_t>{}))
        if (hand.isPausedSite(id)) paused.push_back(id);
    const bool stillShort = hand.carriersShort() > 0 && hand.population() >= hand.populationCap();
    if (homeSite && (handsShort(hand) || (stillShort && !paused.empty()))) {
        for (const RivalHand::Site& s : sites) {
            if (s.constructed || houses(s.type) || inList(paused, s.id)) continue;
            if (inList(RivalBrain::essential, s.type) && !RivalBrain::hasFinished(sites, s.type)) continue;
            hand.pauseSite(s.id, true);
            if (hand.isPausedSite(s.id)) paused.push_back(s.id);
        }
    } else {
        for (const std::int64_t id : paused)
            hand.pauseSite(id, false);
        paused.clear();
    }
    memory.handsPaused = listOrNone(paused);

    const double food = hand.foodMinutesLeft().value_or(0.0);
    std::vector<std::int64_t> rested;
    for (const std::int64_t id : memory.handsRested.value_or(std::vector<std::int64_t>{})) {
        const Building* b = hand.sim.state.buildings.find(id);
        if (!b || !b->isWorkStopped()) continue;
        const auto row = std::find_if(restable.begin(), restable.end(),
                                      [&](const Restable& r) { return r.type == b->type; });
        if (row == restable.end()) continue;
        const bool wake = food < 10 || hand.stored(row->good) < row->cap / 2 ||
                          (hand.carriersShort() == 0 && hand.idleSettlers() >= 2);
        if (wake)
            hand.work(id, true);
        else
            rested.push_back(id);
    }
    if (handsShort(hand) && food >= 15 && isSamplePass(hand)) {
        for (const Restable& row : restable) {
            if (hand.stored(row.good) < row.cap) continue;
            std::vector<std::int64_t> working;
            for (const RivalHand::Site& s : hand.sites())
                if (s.type == row.type && s.constructed && !s.stopped && hand.isStaffed(s.id))
                    working.push_back(s.id);
            if (working.size() < 2) continue;
            hand.work(working.back(), false);
            rested.push_back(working.back());
            break;
        }
    }
    memory.handsRested = listOrNone(rested);
}

void restPaverForChapter(RivalHand& hand, const RivalBrainState& memory) {
    // The reads below (the chapter's reserve, the push's hold) are asked only of a realm with a paver.
    const auto sites = hand.sites();
    if (std::none_of(sites.begin(), sites.end(),
                     [](const RivalHand::Site& s) { return s.type == BuildingType::paver && s.constructed; }))
        return;
    const std::map<Good, std::int64_t> reserve = RivalBrain::chapterReserve(hand);
    const auto kept = reserve.find(Good::stone);
    const std::int64_t keep = kept == reserve.end() ? 0 : kept->second;
    const std::int64_t free = hand.freeInHall(Good::stone);
    const bool stalled = stuckSaving(hand, memory) && flat(Good::stone, memory);
    const bool unjammed = hand.population() < hand.populationCap() || hand.jammedFlags().size() < 2;
    const bool rockGone = stoneSourceGone(hand);
    const std::int64_t pushKeep = pushStoneKept(hand, memory);
    for (const RivalHand::Site& s : sites) {
        if (s.type != BuildingType::paver || !s.constructed) continue;
        if (s.stopped) {
            if (!rockGone && (pushKeep == 0 || free >= pushKeep + paverBuffer()) &&
                (keep == 0 || free >= keep + paverBuffer() || unjammed))
                hand.work(s.id, true);
        } else if (rockGone || free < pushKeep || (keep > 0 && free < keep && stalled)) {
            hand.work(s.id, false);
        }
    }
}

void retireSurplusMaker(RivalHand& hand) {
    if (!isSamplePass(hand)) return;
    const bool roadsWait = hand.idleSettlers() == 0 && hand.carriersShort() > 0;
    for (const Plenty& row : plenty) {
        const std::int64_t stock = hand.stored(row.good);
        if (stock < (roadsWait ? row.threshold : row.threshold * 3 / 2)) continue;
        const bool lastGoes = inList(lastMayGo, row.good);
        if (!roadsWait && !lastGoes && converter(row.good, hand)) continue;
        const std::vector<BuildingType>& types = makers(row.good);
        std::optional<RivalHand::Site> lastFound;
        for (const RivalHand::Site& s : hand.sites())
            if (inList(types, s.type) && s.constructed && !s.upgrading) lastFound = s;
        if (!lastFound) continue;
        const RivalHand::Site& last = *lastFound;
        if (!(hand.count(last.type) > 1 || (lastGoes && !isMine(last.type)))) continue;
        hand.demolish(last.id);
        return;
    }
}

void relieveStores(RivalHand& hand, RivalBrainState& memory, std::int64_t& open, std::int64_t maxOpen,
                   bool stuck) {
    if (open >= maxOpen) return;
    if (hand.chapter() < CivicChapter::crafts && !stuck) return;
    // Storehouses come after the muster gate, as in the plan: until the first soldier is trained its
    // workshops take the planks, stone and hands a storehouse would.
    if (!RivalBrain::soldiersRaised(hand)) return;
    const std::optional<Tile> jam = hand.storageJam();
    if (!jam) return;
    const std::int64_t population = hand.population();
    const std::int64_t cap = population >= 80 ? population / 40 : 2;
    if (hand.count(BuildingType::storehouse) >= cap ||
        RivalBrain::retrying(BuildingType::storehouse, hand, memory))
        return;
    if (RivalBrain::hasUnfinished(hand.sites(), BuildingType::storehouse)) return;
    if (!RivalBrain::canBuild(BuildingType::storehouse, hand)) return;
    if (hand.build(BuildingType::storehouse, *jam, 5, 6, nullptr, 3.0))
        ++open;
    else
        RivalBrain::retryLater(BuildingType::storehouse, hand, memory);
}

void buildDonkeyFarm(RivalHand& hand, RivalBrainState& memory, Tile hall, std::int64_t& open,
                     std::int64_t maxOpen) {
    const BuildingType farm = BuildingType::donkeyFarm;
    if (open >= maxOpen || hand.count(farm) != 0 || !hand.isUnlocked(farm) ||
        RivalBrain::retrying(farm, hand, memory))
        return;
    const auto sites = hand.sites();
    if (hand.idleSettlers() <= 0 || !RivalBrain::hasFinished(sites, BuildingType::well) ||
        !RivalBrain::hasFinished(sites, BuildingType::farm))
        return;
    const std::vector<RivalHand::RoadInfo> roads = hand.roads();
    if (!std::any_of(roads.begin(), roads.end(), [](const RivalHand::RoadInfo& r) {
            return DonkeySystem::walks(r.level) && r.traffic >= 2.0 && r.waiting > 0;
        }))
        return;
    if (!RivalBrain::canBuild(farm, hand)) return;
    const std::optional<Tile> near = RivalBrain::site(farm, hand, hall);
    if (near && hand.build(farm, *near, 3, 8, nullptr, 3.0))
        ++open;
    else
        RivalBrain::retryLater(farm, hand, memory);
}

} // namespace om::EconomyScaling
