// Matches against AI rivals on generated maps, made through the new-game path as a player starts one,
// with a dozen soldiers given to every seat at the start (fit for ten days), and a day-by-day record of
// what each AI realm builds, lacks and does: the measure of whether rivals grow, push their frontier,
// find their enemies and raid them.
#pragma once

#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/Conflict/Fighter.hpp"
#include "OstrelCore/Systems/Conflict/HallSiege.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace om::test {

// Every seat's realm, the world's first.
inline std::vector<Simulation*> matchRealms(Simulation& world) {
    std::vector<Simulation*> realms{&world};
    for (auto& rival : world.rivals)
        realms.push_back(rival.get());
    return realms;
}

// Gives the realm `count` soldiers, swordsmen and archers by turns, on the free tiles nearest its hall,
// each having drunk for ten days.
inline void armRealm(Simulation& realm, std::int64_t count) {
    const Building* hall = realm.hall();
    if (!hall) return;
    const Profession kinds[] = {Profession::swordsman, Profession::archer};
    std::int64_t made = 0;
    for (std::int64_t r = 3; r <= 8 && made < count; ++r)
        for (const Tile t : hall->tile.ring(r)) {
            if (made == count) break;
            if (!realm.soldierCanStand(t, false) || !realm.isOwned(t)) continue;
            const std::int64_t id = realm.debugSpawnSoldier(kinds[made % 2], t, 0);
            realm.state.workers.modify(id, [](Worker& w) { w.soldier->beerDue = 10 * Simulation::dayTicks; });
            ++made;
        }
}

// A match from the rules with diplomacy off (every realm at war with the other teams from the start) and
// `soldiers` soldiers given to every seat.
inline std::unique_ptr<Simulation> armedMatch(GameRules rules, std::int64_t soldiers) {
    rules.diplomacyEnabled = false;
    auto world = Simulation::newGame(rules, false);
    for (Simulation* realm : matchRealms(*world))
        armRealm(*realm, soldiers);
    return world;
}

// One bold rival against an idle player on a standard map.
inline GameRules boldAgainstIdle(std::uint64_t seed) {
    return GameRules(seed, MapSize::standard, {FactionSlot::human(), FactionSlot::ai(RivalDifficulty::bold)});
}

// Five bold rivals on a huge map in two teams at war: the idle player and two rivals in one, three in
// the other.
inline GameRules fiveBoldInTwoTeams(std::uint64_t seed) {
    std::vector<FactionSlot> seats{FactionSlot::human()};
    seats.front().team = 1;
    for (std::int64_t k = 0; k < 5; ++k) {
        FactionSlot seat = FactionSlot::ai(RivalDifficulty::bold);
        seat.team = k < 2 ? 1 : 2;
        seats.push_back(seat);
    }
    return GameRules(seed, MapSize::huge, std::move(seats));
}

// An idle person's seat and a gentle, a steady and a bold rival on a large map, with trade and diplomacy on.
inline GameRules threeLevels(std::uint64_t seed) {
    std::vector<FactionSlot> seats{FactionSlot::human()};
    for (const RivalDifficulty level :
         {RivalDifficulty::gentle, RivalDifficulty::steady, RivalDifficulty::bold})
        seats.push_back(FactionSlot::ai(level));
    GameRules rules(seed, MapSize::large, std::move(seats));
    rules.tradeEnabled = true;
    rules.diplomacyEnabled = true;
    return rules;
}

// Two bold rivals on a large map in two teams at war, the idle player with the first.
inline GameRules twoBoldInTwoTeams(std::uint64_t seed) {
    std::vector<FactionSlot> seats{FactionSlot::human(), FactionSlot::ai(RivalDifficulty::bold),
                                   FactionSlot::ai(RivalDifficulty::bold)};
    seats[0].team = 1;
    seats[1].team = 1;
    seats[2].team = 2;
    return GameRules(seed, MapSize::large, std::move(seats));
}

// One steady rival on a large map against a player whose own realm the AI's economy grows (its
// lookout towers push toward the middle of the map, and so toward the rival).
inline std::unique_ptr<Simulation> steadyAgainstExpandingPlayer(std::uint64_t seed, std::int64_t soldiers) {
    auto world = armedMatch(
        GameRules(seed, MapSize::large, {FactionSlot::human(), FactionSlot::ai(RivalDifficulty::steady)}),
        soldiers);
    world->state.aiPlays = true;
    return world;
}

// What one AI realm did on one game day.
struct RivalDay {
    std::int64_t day = 0;
    std::int64_t buildings = 0; // finished
    std::int64_t sites = 0;     // under construction
    std::int64_t settlers = 0;
    std::int64_t towers = 0; // watchtowers, finished or not
    std::int64_t towersStanding = 0;
    std::int64_t scoutTrips = 0;
    std::int64_t knownEnemyTiles = 0;
    std::int64_t raids = 0;
    std::int64_t fallen = 0; // own soldiers fallen so far
    std::int64_t soldiers = 0;
    std::int64_t samples = 0;
    std::int64_t foodSamples = 0;    // samples with food in store
    std::int64_t plankSamples = 0;   // samples with planks in store
    std::int64_t borderGap = -1;     // the own border's distance to the enemy's land, in tiles, at day's end
    std::int64_t siegeMeter = 0;     // the highest siege meter on the enemy's hall during the day
    std::int64_t enemySoldiers = -1; // the soldiers of the realm it aims at, at day's end (-1: none aimed at)
    std::optional<std::int64_t> hallTakenTick; // when the realm's soldiers took the enemy's hall
    std::string status;
    std::string openSites; // each site under construction: its type and what holds it up
    std::string stocks;
    std::string workplaces; // staffed/standing of the staple makers, and the goods made so far
    std::int64_t idle = 0;  // settlers waiting in the hall at day's end
    std::int64_t jammedFlags = 0;
    std::map<std::string, std::int64_t> towerRefusals; // why a tower would not be ordered, by samples
    std::map<std::string, std::int64_t> pushHolds;     // what held the frontier push back, by samples
    std::map<std::string, std::int64_t> statuses;      // the status line, by samples
    std::map<std::string, std::int64_t> lacking;       // goods at zero in store, by samples
    // Logs and planks on their way, by the type of building they go to ("site" before a building under
    // construction's type), summed over the samples: who draws on the timber.
    std::map<std::string, std::int64_t> logsTo;
    std::map<std::string, std::int64_t> planksTo;
    // The planks seen on their way, by the type they go to, each plank once: how many each drew that day
    // (a plank still on its way at the day's end is counted again the next day).
    std::map<std::string, std::set<std::int64_t>> planksSent;
    // The same of grain and of the meals that workplaces take (a mine's haul, a soldier's kit): who draws
    // on the food chain beside the people.
    std::map<std::string, std::set<std::int64_t>> grainSent;
    std::map<std::string, std::set<std::int64_t>> mealsSent;
    // The same of stone: which sites and workplaces the realm's stone goes to.
    std::map<std::string, std::set<std::int64_t>> stoneSent;
    // The status of each woodcutter, forester and sawmill, by type and status text, by samples.
    std::map<std::string, std::int64_t> timberStatus;
    std::int64_t logsMade = 0; // logs and planks made over the day
    std::int64_t planksMade = 0;
};

// Why the next lookout tower would not be ordered now; empty when one would be.
inline std::string towerRefusal(RivalHand& hand, const RivalBrainState& m) {
    if (hand.count(BuildingType::watchtower) >= towers(m.difficulty) + 1) return "at the level's cap";
    if (!RivalBrain::canBuild(BuildingType::watchtower, hand)) {
        if (!hand.isUnlocked(BuildingType::watchtower)) return "locked";
        for (const Good g : {Good::plank, Good::stone, Good::log})
            if (hand.stored(g) < 10) return std::string("short of ") + std::string(name(g));
        return "budget";
    }
    if (RivalBrain::retrying(BuildingType::watchtower, hand, m)) return "placement failed, waiting";
    if (!RivalBrain::frontierSpot(hand, m.ironGoal)) return "no frontier spot";
    return {};
}

// The smallest distance from the realm's border to a tile of the other realm's land, -1 when either
// has none; a coarse scan (every other tile) that tests may call once a day. With `ours` and `at`, the
// pair of tiles found nearest is written there.
inline std::int64_t borderGap(const Simulation& a, const Simulation& b, Tile* ours = nullptr,
                              Tile* at = nullptr) {
    std::vector<Tile> theirs;
    for (std::int64_t y = 0; y < b.state.terrain.height; y += 2)
        for (std::int64_t x = 0; x < b.state.terrain.width; x += 2)
            if (b.isOwned(Tile{x, y})) theirs.push_back(Tile{x, y});
    std::int64_t best = -1;
    for (std::int64_t y = 0; y < a.state.terrain.height; y += 2)
        for (std::int64_t x = 0; x < a.state.terrain.width; x += 2) {
            if (!a.isOwned(Tile{x, y})) continue;
            for (const Tile t : theirs)
                if (const std::int64_t d = t.hexDistance(Tile{x, y}); best < 0 || d < best) {
                    best = d;
                    if (ours) *ours = Tile{x, y};
                    if (at) *at = t;
                }
        }
    return best;
}

// The fewest steps a soldier walks from the realm's land to a tile of the other realm's land over open
// ground (no water, rock or building), -1 when none lies within `limit` steps: the border gap on foot,
// which a lake or a ridge between the realms makes longer than the straight gap.
inline std::int64_t walkGap(const Simulation& a, const Simulation& b, std::int64_t limit) {
    const auto open = [&](std::int64_t i) {
        const auto k = static_cast<std::size_t>(i);
        return a.isWalkable(i) && a.state.buildingAt[k] == 0 && b.state.buildingAt[k] == 0;
    };
    std::vector<std::int64_t> steps(static_cast<std::size_t>(a.state.tileCount()), -1);
    std::vector<Tile> frontier;
    for (std::int64_t y = 0; y < a.state.terrain.height; ++y)
        for (std::int64_t x = 0; x < a.state.terrain.width; ++x)
            if (const Tile t{x, y}; a.isOwned(t) && open(a.state.terrain.index(t))) {
                steps[static_cast<std::size_t>(a.state.terrain.index(t))] = 0;
                frontier.push_back(t);
            }
    for (std::int64_t n = 0; n <= limit && !frontier.empty(); ++n) {
        std::vector<Tile> next;
        for (const Tile t : frontier) {
            if (b.isOwned(t)) return n;
            for (const Tile u : t.neighbors()) {
                if (!a.state.terrain.contains(u)) continue;
                const std::int64_t i = a.state.terrain.index(u);
                if (steps[static_cast<std::size_t>(i)] >= 0 || !open(i)) continue;
                steps[static_cast<std::size_t>(i)] = n + 1;
                next.push_back(u);
            }
        }
        frontier = std::move(next);
    }
    return -1;
}

// Watches every AI realm of a match, sampling every `every` ticks.
// Where the goods on their way to the building are: " [log at flag 12,30 since tick 400; ...]"; "no road"
// marks a good lying at a flag with no road to take next (a good inside a building takes none), and
// "unmanned" a next road that has no carrier, which a realm without a free settler never gets.
inline std::string wayOf(const Simulation& realm, const Building& b) {
    std::string out;
    for (const std::int64_t id : b.incoming) {
        const Item* item = realm.state.items.find(id);
        if (!item) continue;
        out += out.empty() ? " [" : "; ";
        out += std::string(caseName(item->good));
        const ItemLocation& at = item->location;
        if (at.kind == ItemLocation::Kind::node) {
            const RoadNode* flag = realm.state.nodes.find(at.id);
            out += flag ? " at flag " + std::to_string(flag->tile.x) + "," + std::to_string(flag->tile.y)
                        : " at a gone flag";
            if (flag && std::getenv("OM_DIARY_HISTORY"))
                for (const std::int64_t sid : flag->segments)
                    if (const RoadSegment* road = realm.state.segments.find(sid))
                        out += " (road " + std::to_string(sid) + " " + std::to_string(road->a) + "-" +
                               std::to_string(road->b) + " carriers " +
                               std::to_string(road->carriers.size()) + "/" +
                               std::to_string(road->carrierSlots()) + ")";
            if (item->nextSegment) {
                out += " next road " + std::to_string(*item->nextSegment);
                const RoadSegment* next = realm.state.segments.find(*item->nextSegment);
                if (next && next->carriers.empty()) out += " unmanned";
            }
            out += " site flag " + std::to_string(b.flagNode);
        } else if (at.kind == ItemLocation::Kind::building) {
            const Building* in = realm.state.buildings.find(at.id);
            out += " in " + (in ? std::string(caseName(in->type)) : std::string("a gone building"));
        } else {
            out += at.kind == ItemLocation::Kind::carried ? " carried" : " packed";
        }
        out += " since " + std::to_string(item->sinceTick) + (item->claimedBy ? " claimed" : "") +
               (at.kind == ItemLocation::Kind::node && !item->nextSegment ? " no road" : "") + " hops " +
               std::to_string(item->hops);
        if (std::getenv("OM_DIARY_HISTORY"))
            for (const ItemEvent& e : item->history)
                out += " {" + std::to_string(e.tick) + " " + e.text + "}";
    }
    return out.empty() ? out : out + "]";
}

// The text's first bytes up to `bytes`, never cutting a character in two.
inline std::string utf8Prefix(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

class RivalDiary {
  public:
    explicit RivalDiary(Simulation& world, std::int64_t every = 200) : world_(world), every_(every) {}

    // Steps the world `ticks` ticks, sampling as it goes.
    void run(std::int64_t ticks) {
        for (std::int64_t t = 0; t < ticks; ++t) {
            world_.step();
            observe();
        }
    }

    // Samples the world when a sample is due at its tick; for a caller that steps the world itself.
    void observe() {
        if (world_.state.tick % every_ == 0) sample(false);
        if (world_.state.tick % Simulation::dayTicks == 0) sample(true);
    }

    // days[realm seat] = the days in order.
    const std::map<std::int64_t, std::vector<RivalDay>>& days() const { return days_; }

    // The first tick at which any AI realm had sent a raid, and at which any realm had lost a soldier.
    std::optional<std::int64_t> firstRaidTick;
    std::optional<std::int64_t> firstFallenTick;
    // seat = the tick at which an AI realm of that seat took the hall of the realm it aims at, sent its
    // first raid, lost its first soldier; and the most lookout towers it held at once.
    std::map<std::int64_t, std::int64_t> hallTaken;
    std::map<std::int64_t, std::int64_t> firstRaid;
    std::map<std::int64_t, std::int64_t> firstFallen;
    std::map<std::int64_t, std::int64_t> mostTowers;
    std::map<std::int64_t, std::int64_t> towerBound; // the frontier push's bound
    // The seats each realm aimed at, in the order it turned to them, with the tick it turned.
    std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>> targets;
    // With `gapEvery` set, the border gap of each AI realm to the realm it aims at is also taken every
    // that many ticks, and the first tick it came within `gapReach` tiles is kept by seat; with
    // OM_DIARY_KNOW set, until then a line "G s<seat> <day × 100> gap" with the two nearest tiles of the
    // realms (every second tile each way), to set beside what the realm knows.
    std::int64_t gapEvery = 0;
    std::int64_t gapReach = 28;
    std::map<std::int64_t, std::int64_t> gapInReach;
    // The first tick the enemy's land came within `gapReach` steps on foot (`walkGap`), by seat.
    std::map<std::int64_t, std::int64_t> walkInReach;

  private:
    void sample(bool dayEnd) {
        if (dayEnd) mapTrace();
        for (const Simulation* realm : matchRealms(world_))
            if (realm->state.counters.soldiersFallen.value_or(0) > 0 && !firstFallenTick)
                firstFallenTick = world_.state.tick;
        // The sample at a day's last tick belongs to the day that ends.
        const std::int64_t day = (world_.state.tick - 1) / Simulation::dayTicks + 1;
        for (auto& rival : world_.rivals) {
            Simulation& realm = *rival;
            if (!realm.state.realm || !realm.state.realm->isAI) continue;
            Simulation* target = world_.aiTarget(realm);
            RivalHand hand(realm, target ? *target : realm);
            const RivalBrainState m = hand.memory();
            std::vector<RivalDay>& log = days_[realm.seatNumber];
            if (log.empty() || log.back().day != day) {
                log.emplace_back();
                log.back().day = day;
            }
            RivalDay& d = log.back();
            ++d.samples;
            std::int64_t food = 0;
            for (const Good g : Goods::food)
                food += hand.stored(g);
            if (food > 0)
                ++d.foodSamples;
            else
                ++d.lacking["food"];
            if (hand.stored(Good::plank) > 0)
                ++d.plankSamples;
            else
                ++d.lacking["plank"];
            for (const Good g : {Good::log, Good::stone, Good::grain, Good::flour, Good::water, Good::coal,
                                 Good::ironOre, Good::iron, Good::beer})
                if (hand.stored(g) == 0) ++d.lacking[std::string(name(g))];
            ++d.statuses[m.status];
            timberDraws(realm, d);
            const std::string refusal = towerRefusal(hand, m);
            ++d.towerRefusals[refusal.empty() ? "would order" : refusal];
            const RivalBrain::PushHold held = RivalBrain::pushHeldBy(hand, m);
            // A push that would place a tower waits all the same while the realm's open sites fill its
            // budget for them (the economy places the push tower only below it).
            std::string hold(text(held));
            if (held == RivalBrain::PushHold::none)
                hold = hand.openSites() >= RivalBrain::openSiteLimit(hand) ? "would push, sites at the limit"
                                                                           : "would push";
            ++d.pushHolds[hold];
            if (std::getenv("OM_DIARY_LIFE")) lifeTrace(realm, hand);
            if (std::getenv("OM_DIARY_TGOODS")) towerGoodsTrace(realm, dayEnd);
            if (std::getenv("OM_DIARY_PUSH") && (dayEnd || held == RivalBrain::PushHold::placementWaiting))
                pushTrace(realm, hand, held);
            if (m.raidsSent > 0 && !firstRaidTick) firstRaidTick = world_.state.tick;
            if (m.raidsSent > 0 && !firstRaid.contains(realm.seatNumber))
                firstRaid[realm.seatNumber] = world_.state.tick;
            if (realm.state.counters.soldiersFallen.value_or(0) > 0 &&
                !firstFallen.contains(realm.seatNumber))
                firstFallen[realm.seatNumber] = world_.state.tick;
            if (std::vector<std::pair<std::int64_t, std::int64_t>>& aims = targets[realm.seatNumber];
                target && (aims.empty() || aims.back().first != target->seatNumber))
                aims.emplace_back(target->seatNumber, world_.state.tick);
            mostTowers[realm.seatNumber] =
                std::max(mostTowers[realm.seatNumber], hand.count(BuildingType::watchtower));
            towerBound[realm.seatNumber] = RivalBrain::pushTowerBound(hand, m);
            if (target && gapEvery > 0 && world_.state.tick % gapEvery == 0 &&
                !gapInReach.contains(realm.seatNumber)) {
                Tile ours;
                Tile theirs;
                const std::int64_t gap = borderGap(realm, *target, &ours, &theirs);
                if (gap >= 0 && gap <= gapReach) gapInReach[realm.seatNumber] = world_.state.tick;
                if (std::getenv("OM_DIARY_KNOW"))
                    std::fprintf(stderr, "G s%lld %lld gap %lld from %s to %s\n",
                                 static_cast<long long>(realm.seatNumber),
                                 static_cast<long long>(world_.state.tick * 100 / Simulation::dayTicks),
                                 static_cast<long long>(gap), ours.description().c_str(),
                                 theirs.description().c_str());
            }
            // No walk is shorter than the straight gap: the walk is taken only once that is in reach.
            if (target && gapEvery > 0 && world_.state.tick % gapEvery == 0 &&
                gapInReach.contains(realm.seatNumber) && !walkInReach.contains(realm.seatNumber) &&
                walkGap(realm, *target, gapReach) >= 0)
                walkInReach[realm.seatNumber] = world_.state.tick;
            if (target) {
                if (const std::optional<FrontierState> front =
                        world_.frontier(realm.seatNumber, target->seatNumber))
                    d.siegeMeter = std::max(d.siegeMeter, front->rivalSiege);
                // Any enemy's front, as the realm turns to the next enemy once one falls.
                for (const Simulation* foe : matchRealms(world_)) {
                    const std::optional<FrontierState> front =
                        world_.frontier(realm.seatNumber, foe->seatNumber);
                    if (front && front->outcome == FrontierOutcome::victory &&
                        !hallTaken.contains(realm.seatNumber)) {
                        hallTaken[realm.seatNumber] = front->outcomeTick.value_or(world_.state.tick);
                        d.hallTakenTick = hallTaken[realm.seatNumber];
                    }
                }
                if (std::getenv("OM_DIARY_SIEGE")) siegeTrace(realm, *target, hand, m);
            }
            const std::int64_t fallen = realm.state.counters.soldiersFallen.value_or(0);
            jamTrace(realm, dayEnd);
            if (std::getenv("OM_DIARY_TOOLS")) toolTrace(realm, hand);
            if (std::getenv("OM_DIARY_STONE")) stoneTrace(realm, hand, m);
            if (std::getenv("OM_DIARY_FOOD")) foodTrace(realm, hand, m);
            if (std::getenv("OM_DIARY_KNOW")) knowledgeTrace(realm, hand, m);
            if (!dayEnd) continue;
            d.enemySoldiers =
                target
                    ? static_cast<std::int64_t>(target->caches.soldierRoster.everyone(target->state).size())
                    : -1;
            d.buildings = 0;
            d.sites = 0;
            d.openSites.clear();
            for (const RivalHand::Site& s : hand.sites()) {
                ++(s.constructed ? d.buildings : d.sites);
                if (s.constructed) continue;
                d.openSites +=
                    std::string(caseName(s.type)) + " at " + std::to_string(s.tile.x) + "," +
                    std::to_string(s.tile.y) + (hand.waitsForBuilder(s.id) ? " waits for a builder" : "") +
                    (hand.isPausedSite(s.id) ? " paused" : "") + (s.connected ? "" : " unconnected");
                if (const Building* b = realm.state.buildings.find(s.id); b && b->construction)
                    d.openSites += " step " + std::to_string(b->construction->stepsDone) + "/" +
                                   std::to_string(b->construction->stepsTotal) + " holding " +
                                   std::to_string(b->inputs.size()) + " coming " +
                                   std::to_string(b->incoming.size()) + " \"" + b->status.detail + "\"" +
                                   (b->construction->isBlueprint ? " blueprint" : "") +
                                   (b->construction->builder ? " built" : "") + wayOf(realm, *b);
                d.openSites += "; ";
            }
            d.idle = hand.idleSettlers();
            d.workplaces.clear();
            for (const BuildingType type :
                 {BuildingType::woodcutter, BuildingType::forester, BuildingType::sawmill,
                  BuildingType::charcoalBurner, BuildingType::quarry, BuildingType::farm,
                  BuildingType::fishery, BuildingType::windmill, BuildingType::bakery, BuildingType::well,
                  BuildingType::hunterCamp, BuildingType::cattlePasture, BuildingType::dairy,
                  BuildingType::ironMine, BuildingType::graniteMine, BuildingType::smelter,
                  BuildingType::toolmaker}) {
                std::int64_t standing = 0;
                std::int64_t staffed = 0;
                for (const RivalHand::Site& s : hand.sites())
                    if (s.type == type && s.constructed) {
                        ++standing;
                        if (hand.isStaffed(s.id)) ++staffed;
                    }
                if (standing > 0)
                    d.workplaces += std::string(caseName(type)) + " " + std::to_string(staffed) + "/" +
                                    std::to_string(standing) + " ";
                if (type == BuildingType::sawmill || type == BuildingType::charcoalBurner)
                    for (const RivalHand::Site& s : hand.sites())
                        if (const Building* b = realm.state.buildings.find(s.id);
                            b && s.type == type && s.constructed)
                            d.workplaces += "(in " + std::to_string(b->inputs.size()) + " coming " +
                                            std::to_string(b->incoming.size()) + " out " +
                                            std::to_string(b->outputs.size()) + " cycles " +
                                            std::to_string(b->producedCount) + " " +
                                            caseName(b->priority).data() + " " + b->status.detail + ") ";
                // Each quarry's status and the stone left on the rock it reaches; each granite mine's
                // status and meals.
                if (type == BuildingType::quarry || type == BuildingType::graniteMine)
                    for (const RivalHand::Site& s : hand.sites())
                        if (const Building* b = realm.state.buildings.find(s.id);
                            b && s.type == type && s.constructed)
                            d.workplaces +=
                                "(at " + std::to_string(s.tile.x) + "," + std::to_string(s.tile.y) +
                                (type == BuildingType::quarry
                                     ? " rock " + std::to_string(
                                                      static_cast<std::int64_t>(hand.stoneInReach(s.tile)))
                                     : " in " + std::to_string(b->inputs.size()) + " coming " +
                                           std::to_string(b->incoming.size()) + " cycles " +
                                           std::to_string(b->producedCount) +
                                           (s.connected ? "" : " unconnected") +
                                           (s.stopped ? " stopped" : "")) +
                                " " + caseName(b->status.kind).data() +
                                (b->status.detail.empty() ? "" : " " + b->status.detail) + ") ";
            }
            d.logsMade = madeSoFar(realm, "log") - madeBefore(realm.seatNumber, "log");
            d.planksMade = madeSoFar(realm, "plank") - madeBefore(realm.seatNumber, "plank");
            for (const char* good : {"log", "plank", "grain", "bread", "fish", "meat", "cheese"}) {
                const auto found = realm.state.counters.produced.find(good);
                d.workplaces +=
                    std::string("| made ") + good + " " +
                    std::to_string(found == realm.state.counters.produced.end() ? 0 : found->second) + " ";
            }
            d.stocks = "log " + std::to_string(hand.stored(Good::log)) + ", plank " +
                       std::to_string(hand.stored(Good::plank)) + ", stone " +
                       std::to_string(hand.stored(Good::stone)) + ", grain " +
                       std::to_string(hand.stored(Good::grain)) + ", population " +
                       std::to_string(hand.population()) + "/" + std::to_string(hand.populationCap()) +
                       ", tools";
            for (const Good g : Goods::toolKinds)
                d.stocks += " " + std::string(caseName(g)) + " " + std::to_string(hand.stored(g));
            d.jammedFlags = static_cast<std::int64_t>(hand.jammedFlags().size());
            d.settlers = hand.population();
            d.towers = hand.count(BuildingType::watchtower);
            d.towersStanding = 0;
            for (const RivalHand::Site& s : hand.sites())
                if (s.type == BuildingType::watchtower && s.constructed) ++d.towersStanding;
            d.scoutTrips = m.scoutTrips;
            d.knownEnemyTiles = static_cast<std::int64_t>(hand.knownEnemyLand().size());
            d.raids = m.raidsSent;
            d.fallen = fallen;
            d.soldiers = static_cast<std::int64_t>(hand.soldiers().size());
            d.status = m.status;
            d.borderGap = target ? borderGap(realm, *target) : -1;
            if (target && target->hall() && realm.hall())
                d.stocks += ", hall " + std::to_string(realm.hall()->tile.x) + "," +
                            std::to_string(realm.hall()->tile.y) + " enemy hall " +
                            std::to_string(target->hall()->tile.x) + "," +
                            std::to_string(target->hall()->tile.y) + " map " +
                            std::to_string(realm.state.terrain.width);
        }
    }

    static std::int64_t madeSoFar(const Simulation& realm, const char* good) {
        const auto found = realm.state.counters.produced.find(good);
        return found == realm.state.counters.produced.end() ? 0 : found->second;
    }

    // What the realm had made of the good by the end of the day before the current last one.
    std::int64_t madeBefore(std::int64_t seat, const char* good) {
        const std::vector<RivalDay>& log = days_[seat];
        if (log.size() < 2) return 0;
        std::int64_t made = 0;
        for (std::size_t k = 0; k + 1 < log.size(); ++k)
            made += std::string_view(good) == "log" ? log[k].logsMade : log[k].planksMade;
        return made;
    }

    // Tallies the logs and planks on their way by where they go, and the timber makers' statuses.
    static void timberDraws(const Simulation& realm, RivalDay& d) {
        realm.state.buildings.forEach([&](std::int64_t, const Building& b) {
            const std::string kind = (b.construction ? "site " : "") + std::string(caseName(b.type));
            for (const std::int64_t id : b.incoming)
                if (const Item* item = realm.state.items.find(id)) {
                    if (item->good == Good::log) ++d.logsTo[kind];
                    if (item->good == Good::plank) {
                        ++d.planksTo[kind];
                        d.planksSent[kind].insert(id);
                    }
                    if (item->good == Good::grain) d.grainSent[kind].insert(id);
                    if (item->good == Good::stone) d.stoneSent[kind].insert(id);
                    if (contains(Goods::meals, item->good)) d.mealsSent[kind].insert(id);
                }
            if (!b.construction && (b.type == BuildingType::woodcutter || b.type == BuildingType::sawmill ||
                                    b.type == BuildingType::forester))
                ++d.timberStatus[std::string(caseName(b.type)) + " " + std::string(caseName(b.status.kind)) +
                                 (b.status.detail.empty() ? "" : " " + utf8Prefix(b.status.detail, 40))];
        });
    }

    // With OM_DIARY_PUSH set, one line at each day's end and at each sample while a failed push tower waits:
    // "P s<seat> <day × 100>", what holds the push back, the settlers idle and the carriers the roads lack,
    // the open sites and their limit, the frontier spot toward the enemy's hall, its distance from that
    // hall, the planner's sites round it and whether it is owned; while a placement failed, for the first
    // six sites, the roads that could join their flags and the fewest carriers one of them asks.
    // With OM_DIARY_LIFE set, a line for every lookout tower site of an AI realm once it is finished,
    // "L s<seat> tower at <x,y> <tiles from the hall> placed <day> joined +<ticks> builder +<ticks> first
    // good +<ticks> done +<ticks> paused <ticks>", each time counted from its placing (-1: not seen), the
    // paused time from the samples that found it paused, and a line "X s<seat> tower at <x,y> placed <day>
    // gone <day> paused <ticks>" for one pulled down unfinished: where the time of a frontier push tower
    // goes.
    struct TowerLife {
        Tile tile;
        std::int64_t placed = 0;
        std::int64_t joined = -1;
        std::int64_t builder = -1;
        std::int64_t firstGood = -1;
        std::int64_t pausedSamples = 0;
        bool ended = false;
    };
    std::map<std::pair<std::int64_t, std::int64_t>, TowerLife> towerLives_;
    void lifeTrace(Simulation& realm, RivalHand& hand) {
        const std::int64_t now = world_.state.tick;
        const double day = static_cast<double>(Simulation::dayTicks);
        for (auto& [key, life] : towerLives_)
            if (key.first == realm.seatNumber && !life.ended && !realm.state.buildings.find(key.second)) {
                life.ended = true;
                std::fprintf(stderr, "X s%lld tower at %s placed %.2f gone %.2f paused %lld\n",
                             static_cast<long long>(key.first), life.tile.description().c_str(),
                             static_cast<double>(life.placed) / day, static_cast<double>(now) / day,
                             static_cast<long long>(life.pausedSamples * every_));
            }
        const std::optional<Tile> hall = hand.hallTile();
        for (const RivalHand::Site& s : hand.sites()) {
            if (s.type != BuildingType::watchtower) continue;
            const auto key = std::pair{realm.seatNumber, s.id};
            auto it = towerLives_.find(key);
            if (it == towerLives_.end()) {
                if (s.constructed) continue;
                it = towerLives_.emplace(key, TowerLife{s.tile, s.placedTick}).first;
            }
            TowerLife& life = it->second;
            if (life.ended) continue;
            const auto since = [&](std::int64_t& at, bool now_) {
                if (at < 0 && now_) at = now - life.placed;
            };
            const Building* b = realm.state.buildings.find(s.id);
            const ConstructionState* site = b && b->construction ? &*b->construction : nullptr;
            since(life.joined, s.connected);
            since(life.builder, site && site->builder.has_value());
            since(life.firstGood, site && (site->stepsDone > 0 || !b->inputs.empty()));
            if (site && site->isPaused()) ++life.pausedSamples;
            if (!s.constructed) continue;
            life.ended = true;
            std::fprintf(stderr,
                         "L s%lld tower at %s %lld placed %.2f joined +%lld builder +%lld first good +%lld "
                         "done +%lld paused %lld\n",
                         static_cast<long long>(realm.seatNumber), s.tile.description().c_str(),
                         static_cast<long long>(hall ? hall->hexDistance(s.tile) : -1),
                         static_cast<double>(life.placed) / day, static_cast<long long>(life.joined),
                         static_cast<long long>(life.builder), static_cast<long long>(life.firstGood),
                         static_cast<long long>(now - life.placed),
                         static_cast<long long>(life.pausedSamples * every_));
        }
    }

    // With OM_DIARY_TGOODS set, a line at each day's end "Q s<seat> d<day>" of where the goods bound for the
    // realm's unfinished lookout towers were at each sample: carried; atSite; in a store's output
    // (inHallOut, inOtherOut) or stock (inHallStore, inOtherStore), "Long" once they have lain there over
    // 600 ticks; or at a flag by what holds them (flag-in: at the site's own flag; flag-none: no road to
    // take; flag-claimed: a carrier is on its way for it; else the next road's carrier: flag-free,
    // flag-busy, flag-asleep, or flag-away when the road has none); "(paused)" while the site is paused.
    std::map<std::int64_t, std::map<std::string, std::int64_t>> towerGoods_;
    void towerGoodsTrace(const Simulation& realm, bool dayEnd) {
        std::map<std::string, std::int64_t>& seen = towerGoods_[realm.seatNumber];
        const std::int64_t now = realm.state.tick;
        for (const std::int64_t id : realm.state.items.liveIds()) {
            const Item* item = realm.state.items.find(id);
            if (!item || !item->destination) continue;
            const Building* dest = realm.state.buildings.find(*item->destination);
            if (!dest || dest->type != BuildingType::watchtower || !dest->construction) continue;
            std::string why = "other";
            if (item->location.isCarried()) {
                why = "carried";
            } else if (item->location.isBuilding()) {
                why = item->location.id == dest->id
                          ? "atSite"
                          : std::string(item->location.id == realm.state.hall ? "inHall" : "inOther") +
                                (item->location.slot == ItemSlot::output ? "Out" : "Store") +
                                (now - item->sinceTick > 600 ? "Long" : "");
            } else if (item->location.isNode()) {
                const RoadSegment* road =
                    item->nextSegment ? realm.state.segments.find(*item->nextSegment) : nullptr;
                if (dest->flagNode == item->location.id) {
                    why = "flag-in";
                } else if (!road) {
                    why = "flag-none";
                } else if (item->claimedBy) {
                    why = "flag-claimed";
                } else {
                    why = "flag-" + roadCarriers(realm, *road);
                }
            }
            if (dest->construction->isPaused()) why += "(paused)";
            ++seen[why];
        }
        if (!dayEnd) return;
        std::string out =
            "Q s" + std::to_string(realm.seatNumber) + " d" + std::to_string(now / Simulation::dayTicks);
        for (const auto& [what, samples] : seen)
            out += " " + what + " " + std::to_string(samples);
        std::fprintf(stderr, "%s\n", out.c_str());
        seen.clear();
    }

    void pushTrace(Simulation& realm, RivalHand& hand, RivalBrain::PushHold held) {
        const std::optional<Tile> aim = hand.enemyHallTile();
        const std::optional<Tile> spot = RivalBrain::frontierSpot(hand, aim, true, true);
        std::string out = "P s" + std::to_string(realm.seatNumber) + " " +
                          std::to_string(world_.state.tick * 100 / Simulation::dayTicks) + " " +
                          std::string(text(held)) + " idle " + std::to_string(hand.idleSettlers()) +
                          " short " + std::to_string(hand.carriersShort()) + " sites open " +
                          std::to_string(hand.openSites()) + "/" +
                          std::to_string(RivalBrain::openSiteLimit(hand));
        if (spot) {
            const std::vector<Tile> sites =
                AutoPlanner::sites(realm, BuildingType::watchtower, *spot, 6, 4, 24);
            out += " spot " + std::to_string(spot->x) + "," + std::to_string(spot->y) + " to aim " +
                   std::to_string(aim ? spot->hexDistance(*aim) : -1) + " sites " +
                   std::to_string(sites.size()) + " owned " + std::to_string(realm.isOwned(*spot));
            if (held == RivalBrain::PushHold::placementWaiting)
                for (std::size_t k = 0; k < sites.size() && k < 6; ++k) {
                    const auto joins = AutoPlanner::shortJoins(realm, sites[k] + step(Facing::south));
                    std::int64_t least = -1;
                    for (const auto& path : joins)
                        if (least < 0 || realm.roadCarrierCost(path) < least)
                            least = realm.roadCarrierCost(path);
                    out += " [" + std::to_string(sites[k].x) + "," + std::to_string(sites[k].y) + " joins " +
                           std::to_string(joins.size()) + " carriers " + std::to_string(least) + "]";
                }
        }
        std::fprintf(stderr, "%s\n", out.c_str());
    }

    // With OM_DIARY_MAP set to a list of days ("5,12"), a picture of the map at each such day's end, one
    // character for every other tile of every other row: the seat owning the tile as a digit (a letter from
    // 'A' for seat 0 where a building stands: A is seat 0, B seat 1, ...), else the ground: '~' water, ','
    // shore, '.' meadow, 'f' forest, 'r' rocky, '^' mountain.
    // With OM_DIARY_JAM set, at each day's end a line "J s<seat> d<day>" of the realm's goods held up at
    // flags: the goods timed out at a flag during the day ("Waited too long"), the samples of goods that
    // had waited a tenth of a day or more at one flag, by what held them (in: at the destination's flag
    // for room; free-full: a carrier of the next road stood free while the far flag was full; free: a
    // carrier stood free otherwise; busy: every carrier of the road at work; asleep: its carriers rest
    // for the night; away: no carrier on the road; none: no road to take), and the longest a flag stayed
    // above its capacity. With the value 2, the road ends most often seen free-full, with what the far
    // flag held at the last sighting.
    // What a road's carriers do, as the diaries tell it: "free" when one stands or walks back to his post,
    // else "busy" when one is on his way with a good or for one, else "asleep" when one rests for the
    // night, else "away" (none on the road, or none at either).
    static std::string roadCarriers(const Simulation& realm, const RoadSegment& road) {
        bool busy = false;
        bool asleep = false;
        for (const std::int64_t c : road.carriers)
            if (const Worker* carrier = realm.state.workers.find(c)) {
                if (carrier->rest)
                    asleep = true;
                else if (carrier->phase == WorkerPhase::waitingAtPost ||
                         carrier->phase == WorkerPhase::returningToPost)
                    return "free";
                else if (carrier->phase == WorkerPhase::toPickup ||
                         carrier->phase == WorkerPhase::delivering ||
                         carrier->phase == WorkerPhase::intoBuilding ||
                         carrier->phase == WorkerPhase::leavingBuilding)
                    busy = true;
            }
        return busy ? "busy" : asleep ? "asleep" : "away";
    }

    struct JamWatch {
        std::int64_t lastTick = 0;
        std::map<std::int64_t, std::int64_t> timedOut;  // good id = the flagSince counted
        std::map<std::int64_t, std::int64_t> overSince; // flag id = the tick it went above capacity
        std::map<std::string, std::int64_t> stalls;
        std::map<std::string, std::int64_t> pairs;
        std::map<std::string, std::string> farHeld;
        std::int64_t timeouts = 0;
        std::int64_t longestOver = 0;
    };
    std::map<std::int64_t, JamWatch> jams_;

    void jamTrace(const Simulation& realm, bool dayEnd) {
        const char* mode = std::getenv("OM_DIARY_JAM");
        if (!mode) return;
        JamWatch& w = jams_[realm.seatNumber];
        const std::int64_t now = realm.state.tick;
        constexpr std::int64_t tenth = Simulation::dayTicks / 10;
        for (const std::int64_t id : realm.state.items.liveIds()) {
            const Item* item = realm.state.items.find(id);
            if (!item) continue;
            for (const ItemEvent& e : item->history)
                if (e.tick > w.lastTick && e.text.starts_with("Waited too long") &&
                    w.timedOut[id] != e.tick) {
                    w.timedOut[id] = e.tick;
                    ++w.timeouts;
                }
            if (item->flagSince && *item->flagSince > item->sinceTick && *item->flagSince > w.lastTick &&
                w.timedOut[id] != *item->flagSince) {
                w.timedOut[id] = *item->flagSince;
                ++w.timeouts;
            }
            if (!item->location.isNode() || item->claimedBy || now - item->sinceTick < tenth) continue;
            const std::int64_t at = item->location.id;
            const Building* dest =
                item->destination ? realm.state.buildings.find(*item->destination) : nullptr;
            std::string why;
            if (dest && dest->flagNode == at) {
                why = "in";
            } else if (!item->nextSegment) {
                why = "none";
            } else if (const RoadSegment* road = realm.state.segments.find(*item->nextSegment)) {
                const std::string carriers = roadCarriers(realm, *road);
                const std::int64_t far = road->other(at);
                const RoadNode* farFlag = realm.state.nodes.find(far);
                if (carriers == "free" && farFlag && CarrierSystem::isFull(*farFlag)) {
                    why = "free-full";
                    const std::string pair = std::to_string(at) + "->" + std::to_string(far);
                    ++w.pairs[pair];
                    std::string held = std::to_string(farFlag->items.size()) + "+" +
                                       std::to_string(farFlag->incoming) + " [";
                    for (const std::int64_t g : farFlag->items)
                        if (const Item* h = realm.state.items.find(g)) {
                            const Building* hd =
                                h->destination ? realm.state.buildings.find(*h->destination) : nullptr;
                            held += std::string(caseName(h->good)) + " next " +
                                    (h->nextSegment ? std::to_string(*h->nextSegment) : "-") + " dest " +
                                    (hd ? std::to_string(hd->flagNode) : "-") + " waited " +
                                    std::to_string(now - h->sinceTick) + (h->claimedBy ? " claimed" : "") +
                                    "; ";
                        }
                    w.farHeld[pair] = held + "] road " + std::to_string(road->id);
                } else {
                    why = carriers;
                }
            } else {
                why = "none";
            }
            ++w.stalls[why];
        }
        for (const std::int64_t id : realm.state.nodes.liveIds()) {
            const RoadNode* flag = realm.state.nodes.find(id);
            if (!flag) continue;
            if (static_cast<std::int64_t>(flag->items.size()) > Logistics::nodeCapacity) {
                const std::int64_t since = w.overSince.try_emplace(id, now).first->second;
                w.longestOver = std::max(w.longestOver, now - since);
            } else {
                w.overSince.erase(id);
            }
        }
        w.lastTick = now;
        if (!dayEnd) return;
        std::string line = "J s" + std::to_string(realm.seatNumber) + " d" +
                           std::to_string((now - 1) / Simulation::dayTicks + 1) + " timeouts " +
                           std::to_string(w.timeouts) + " stalls";
        for (const auto& [why, n] : w.stalls)
            line += " " + why + " " + std::to_string(n);
        line += " over-capacity longest " + std::to_string(w.longestOver);
        std::fprintf(stderr, "%s\n", line.c_str());
        if (std::string_view(mode) == "2") {
            std::vector<std::pair<std::int64_t, std::string>> top;
            for (const auto& [pair, n] : w.pairs)
                top.emplace_back(n, pair);
            std::sort(top.begin(), top.end(), std::greater<>());
            for (std::size_t k = 0; k < top.size() && k < 4; ++k)
                std::fprintf(stderr, "J   %s seen %lld: far %s\n", top[k].second.c_str(),
                             static_cast<long long>(top[k].first), w.farHeld[top[k].second].c_str());
        }
        w.timeouts = 0;
        w.longestOver = 0;
        w.stalls.clear();
        w.pairs.clear();
        w.farHeld.clear();
    }

    void mapTrace() {
        const char* days = std::getenv("OM_DIARY_MAP");
        if (!days) return;
        const std::int64_t day = (world_.state.tick - 1) / Simulation::dayTicks + 1;
        bool wanted = false;
        for (const char* at = days; *at;) {
            char* end = nullptr;
            const long long d = std::strtoll(at, &end, 10);
            if (end == at) break;
            wanted = wanted || d == day;
            at = *end ? end + 1 : end;
        }
        if (!wanted) return;
        const std::vector<Simulation*> realms = matchRealms(world_);
        const auto& terrain = world_.state.terrain;
        std::fprintf(stderr, "M day %lld\n", static_cast<long long>(day));
        for (std::int64_t y = 0; y < terrain.height; y += 2) {
            std::string row = "M ";
            for (std::int64_t x = 0; x < terrain.width; x += 2) {
                const Tile t{x, y};
                char c = 0;
                for (std::size_t k = 0; k < realms.size() && !c; ++k)
                    if (realms[k]->isOwned(t)) {
                        const auto i = realms[k]->state.tileIndex(t);
                        const bool built = i && *i < realms[k]->state.buildingAt.size() &&
                                           realms[k]->state.buildingAt[*i] != 0;
                        c = static_cast<char>((built ? 'A' : '0') + static_cast<int>(k));
                    }
                if (!c) {
                    static constexpr char ground[] = {'~', '~', ',', '.', 'f', 'r', '^'};
                    c = ground[static_cast<std::size_t>(terrain.biome[terrain.index(t)])];
                }
                row += c;
            }
            std::fprintf(stderr, "%s\n", row.c_str());
        }
    }

    // With OM_DIARY_KNOW set, one line a sample of what the realm knows of its enemy: "K s<seat> <day ×
    // 100>", the known enemy land's tiles (every second one), the least of their distances beyond the border,
    // whether a raid has a spot among them, the scouting trips made and whether a scout is out, and the
    // status, and where a scout out stands, how far beyond the border, his supply, whether he walks, stands
    // on own land or is recalled, his next step from there, his trip's target, and the goal his steps make
    // for with his distance from it (he walks on only to seen ground within a reach of it); when no spot is
    // found though known land lies within a raid's reach, a line per known tile: its distance beyond the
    // border, its biome, and where a soldier could stand beside it.
    void knowledgeTrace(const Simulation& realm, const RivalHand& hand, const RivalBrainState& m) {
        const std::vector<Tile> land = hand.knownEnemyLand();
        const double reach = hand.sortieReach() - 2.0;
        double least = -1;
        for (const Tile t : land)
            if (const double d = hand.beyondBorder(t); least < 0 || d < least) least = d;
        const bool spot = RivalBrain::knownRaidSpot(hand, land, reach).has_value();
        std::int64_t towers = 0;
        for (const RivalHand::Site& s : hand.sites())
            if (s.type == BuildingType::watchtower && s.constructed) ++towers;
        std::fprintf(stderr,
                     "K s%lld %lld known %zu least %.1f spot %d trips %lld scout %d towers %lld status %s\n",
                     static_cast<long long>(realm.seatNumber),
                     static_cast<long long>(world_.state.tick * 100 / Simulation::dayTicks), land.size(),
                     least, spot ? 1 : 0, static_cast<long long>(m.scoutTrips), m.scout ? 1 : 0,
                     static_cast<long long>(towers), m.status.c_str());
        if (m.scout)
            for (const RivalHand::SoldierInfo& w : hand.soldiers())
                if (w.id == *m.scout) {
                    const std::optional<Tile> next =
                        RivalBrain::scoutStep(hand, m.scoutTrips, reach, w.pos.tile());
                    const std::optional<Tile> target = RivalBrain::scoutTarget(hand, m.scoutTrips, reach);
                    const std::optional<Vec2> goal = RivalBrain::scoutGoal(hand, m.scoutTrips, reach);
                    std::fprintf(stderr,
                                 "    scout at %s beyond %.1f supply %lld%s%s%s, next step %s, trip's target "
                                 "%s, goal %s %.1f away\n",
                                 w.pos.tile().description().c_str(), hand.beyondBorder(w.pos.tile()),
                                 static_cast<long long>(w.supply), w.moving ? " moving" : "",
                                 w.home ? " home" : "", w.recalled ? " recalled" : "",
                                 next ? next->description().c_str() : "none",
                                 target ? target->description().c_str() : "none",
                                 goal ? goal->tile().description().c_str() : "none",
                                 goal ? goal->distance(w.pos) : -1.0);
                    if (!next && std::getenv("OM_DIARY_BOX")) scoutBox(realm, hand, w.pos.tile());
                }
        if (spot || least < 0 || least > reach) return;
        for (const Tile t : land) {
            const std::optional<Tile> beside = RivalBrain::standBeside(hand, t);
            std::fprintf(
                stderr, "    %s beyond %.1f %s, stand %s\n", t.description().c_str(), hand.beyondBorder(t),
                std::string(caseName(realm.state.terrain.biome[realm.state.terrain.index(t)])).c_str(),
                beside ? beside->description().c_str() : "none");
        }
    }

    // With OM_DIARY_BOX set beside OM_DIARY_KNOW, when a scout has no step left: the ground 14 tiles about
    // him, a row of tiles a line: S the scout, O own land, E and e the first seat's land seen and unseen,
    // . and ? other ground a soldier can stand on, seen and unseen, ~ and w the rest, seen and unseen.
    void scoutBox(const Simulation& realm, const RivalHand& hand, Tile at) {
        for (std::int64_t y = at.y - 14; y <= at.y + 14; ++y) {
            std::string row = "    |";
            for (std::int64_t x = at.x - 14; x <= at.x + 14; ++x) {
                const Tile t{x, y};
                const bool stand = hand.canStand(t);
                char c = ' ';
                if (t == at)
                    c = 'S';
                else if (x < 0 || y < 0 || x >= hand.mapWidth() || y >= hand.mapHeight())
                    c = ' ';
                else if (realm.isOwned(t))
                    c = 'O';
                else if (hand.isExplored(t))
                    c = world_.isOwned(t) ? 'E' : (stand ? '.' : '~');
                else
                    c = world_.isOwned(t) ? 'e' : (stand ? '?' : 'w');
                row += c;
            }
            std::fprintf(stderr, "%s\n", row.c_str());
        }
    }

    // With OM_DIARY_TOOLS set, one line a sample of the realm's tools: "T s<seat> <day × 100> | " its
    // tools, timber, coal and iron in store | each building of the tool chain or coal mine, and each finished
    // workplace without its worker, as type, "(site)" unfinished, "!" unstaffed, "Z" stopped, [inputs/made
    // status] {what it is told to make}; then the known coal and iron seam tiles (own/all), meals in store,
    // the pantry reserve, idle settlers and population.
    // With OM_DIARY_STONE set, one line a sample of where the realm's stone comes from: "R s<seat> <day ×
    // 100>", the stone and pickaxes in store and spare, the stone its working quarries reach, the nearest
    // own rock, own rock no quarry works and rock seen beyond the border, the granite known, the spent
    // workplaces and the replacements waiting.
    void stoneTrace(const Simulation& realm, const RivalHand& hand, const RivalBrainState& m) {
        const Tile hall = realm.hall() ? realm.hall()->tile : Tile{0, 0};
        const auto where = [](std::optional<Tile> t) { return t ? t->description() : std::string("none"); };
        std::string out =
            "R s" + std::to_string(realm.seatNumber) + " " +
            std::to_string(world_.state.tick * 100 / Simulation::dayTicks) + " stone " +
            std::to_string(hand.stored(Good::stone)) + " pick " + std::to_string(hand.stored(Good::pickaxe)) +
            " spare " + std::to_string(hand.spareTools(Good::pickaxe)) + " left " +
            std::to_string(RivalBrain::rockLeft(hand)) + " boulders22 " +
            std::to_string(hand.boulderStone(hall, 22)) + " rock " + where(hand.nearestRock(hall, 30)) +
            " free " + where(hand.nearestFreeRock(hall, 30)) + " seen " +
            where(hand.nearestSeenRock(hall, 20)) + " seen30 " + where(hand.nearestSeenRock(hall, 30));
        const std::vector<Tile> granite = hand.knownDeposits(DepositKind::granite, hall, 30);
        out += " granite " +
               std::to_string(
                   std::count_if(granite.begin(), granite.end(), [&](Tile t) { return hand.isOwned(t); })) +
               "/" + std::to_string(granite.size()) + " geologists " + std::to_string(hand.geologistsOut()) +
               " spent";
        for (const RivalHand::Site& s : hand.exhaustedSites())
            out += " " + std::string(caseName(s.type)) + "@" + s.tile.description();
        out += " pending";
        for (const BuildingType t : m.replacements.value_or(std::vector<BuildingType>{}))
            out += " " + std::string(caseName(t));
        for (const RivalHand::Site& s : hand.sites())
            if (s.type == BuildingType::quarry || s.type == BuildingType::graniteMine)
                out += " | " + std::string(caseName(s.type)) + "@" + s.tile.description() +
                       (s.constructed ? "" : "(site)") + (hand.isStaffed(s.id) ? "" : "!");
        std::fprintf(stderr, "%s\n", out.c_str());
    }

    // With OM_DIARY_FOOD set, one line a sample of the realm's food: "F s<seat> <day × 100>", the minutes
    // of food left, the rations, the food buildings counted in halves of a farm against those wanted, the
    // farms and fisheries (sites in brackets), the tick until which a new farm or fishery waits, the people
    // (idle, population, cap, carriers short, the road budget) and the spare scythes, planks, grain and fish.
    void foodTrace(const Simulation& realm, RivalHand& hand, const RivalBrainState& m) {
        const auto count = [&](BuildingType type, bool sites) {
            std::int64_t n = 0;
            for (const RivalHand::Site& s : hand.sites())
                n += s.type == type && s.constructed != sites ? 1 : 0;
            return std::to_string(n);
        };
        const auto retry = [&](const char* type) {
            const auto found = m.retryAfter.find(type);
            return found == m.retryAfter.end() || found->second <= world_.state.tick
                       ? std::string("-")
                       : std::to_string(found->second * 100 / Simulation::dayTicks);
        };
        const std::optional<double> left = hand.foodMinutesLeft();
        char minutes[32];
        std::snprintf(minutes, sizeof minutes, "%.1f", left.value_or(-1.0));
        std::fprintf(
            stderr,
            "F s%lld %lld left %s %s halves %lld/%lld farm %s(%s) fish %s(%s) retry %s/%s idle %lld pop "
            "%lld/%lld short %lld budget %lld scythe %lld plank %lld grain %lld fish %lld\n",
            static_cast<long long>(realm.seatNumber),
            static_cast<long long>(world_.state.tick * 100 / Simulation::dayTicks), minutes,
            hand.rations() == Rations::half ? "half" : "normal",
            static_cast<long long>(RivalBrain::foodHalves(hand)),
            static_cast<long long>(RivalBrain::foodHalvesWanted(hand.population())),
            count(BuildingType::farm, false).c_str(), count(BuildingType::farm, true).c_str(),
            count(BuildingType::fishery, false).c_str(), count(BuildingType::fishery, true).c_str(),
            retry("farm").c_str(), retry("fishery").c_str(), static_cast<long long>(hand.idleSettlers()),
            static_cast<long long>(hand.population()), static_cast<long long>(hand.populationCap()),
            static_cast<long long>(hand.carriersShort()), static_cast<long long>(hand.roadWorkerBudget()),
            static_cast<long long>(hand.spareTools(Good::scythe)),
            static_cast<long long>(hand.stored(Good::plank)),
            static_cast<long long>(hand.stored(Good::grain)),
            static_cast<long long>(hand.stored(Good::fish)));
    }

    void toolTrace(const Simulation& realm, RivalHand& hand) {
        std::string out = "T s" + std::to_string(realm.seatNumber) + " " +
                          std::to_string(world_.state.tick * 100 / Simulation::dayTicks) + " |";
        for (const Good g : {Good::axe, Good::pickaxe, Good::hammer, Good::scythe, Good::saw, Good::log,
                             Good::plank, Good::coal, Good::ironOre, Good::iron})
            out += " " + std::string(caseName(g)).substr(0, 4) + std::to_string(hand.stored(g));
        out += " |";
        for (const RivalHand::Site& s : hand.sites()) {
            const Building* b = realm.state.buildings.find(s.id);
            if (!b) continue;
            const bool chain =
                RivalBrain::isIn(RivalBrain::toolChain, s.type) || s.type == BuildingType::coalMine;
            const bool waits = s.constructed && b->spec().requires_ && !hand.isStaffed(s.id) && !s.stopped;
            if (!chain && !waits) continue;
            out += " " + std::string(caseName(s.type)).substr(0, 6) + (s.constructed ? "" : "(site)") +
                   (hand.isStaffed(s.id) ? "" : "!") + (s.stopped ? "Z" : "") + "[" +
                   std::to_string(b->inputs.size()) + "/" + std::to_string(b->producedCount) + " " +
                   utf8Prefix(b->status.detail, 24) + "]";
            if (b->makes) {
                out += "{";
                for (const Good g : *b->makes)
                    out += std::string(caseName(g)).substr(0, 3) + ",";
                out += "}";
            }
        }
        const Tile hall = realm.hall() ? realm.hall()->tile : Tile{0, 0};
        for (const DepositKind k : {DepositKind::coal, DepositKind::iron}) {
            const std::vector<Tile> dep = hand.knownDeposits(k, hall, 30);
            const auto own = std::count_if(dep.begin(), dep.end(), [&](Tile t) { return hand.isOwned(t); });
            out += (k == DepositKind::coal ? " coalDep " : " ironDep ") + std::to_string(own) + "/" +
                   std::to_string(dep.size());
        }
        std::int64_t meals = 0;
        for (const Good g : Goods::meals)
            meals += hand.stored(g);
        out += " meals " + std::to_string(meals) + " pantry " + std::to_string(hand.pantryReserve());
        out += " idle " + std::to_string(hand.idleSettlers()) + " pop " + std::to_string(hand.population());
        std::fprintf(stderr, "%s\n", out.c_str());
    }

    // With OM_DIARY_SIEGE set, one line a sample while a party is out: "S s<seat> <day × 100>", the status,
    // the party's target and its distance beyond the border and from the enemy's hall, and per member its
    // distance from that hall, supply, whether it walks, stands at home or is called back, its kind and
    // whether it is thirsty (t) or wounded (W); then the siege meter and the enemy soldiers seen; every
    // soldier of the realm by kind and post (T on an own tower, L a lodge, K the keep, H holding a captured
    // tower, a away); the raid reach, each known tower of theirs with its distance beyond the border and
    // why it cannot be held yet ("ok": it can), and their towers still standing; the enemy's soldiers
    // within the hall's relief and the nearest one's distance, the tiles before the hall seen and those a
    // siege could stand on, and the siege spot.
    // With OM_DIARY_GUARDS set too, each enemy soldier (position, kind, hit points, reach, phase) and each
    // member (position, kind, reach).
    void siegeTrace(const Simulation& realm, const Simulation& target, RivalHand& hand,
                    const RivalBrainState& m) {
        if (m.party.empty()) return;
        const Building* hall = target.hall();
        if (!hall) return;
        const Vec2 c = hall->tile.center();
        char buf[256];
        std::string out = "S s" + std::to_string(realm.seatNumber) + " " +
                          std::to_string(world_.state.tick * 100 / Simulation::dayTicks) + " \"" + m.status +
                          "\"";
        if (m.partyTarget) {
            std::snprintf(buf, sizeof buf, " target %lld,%lld beyond %.1f from hall %.1f",
                          static_cast<long long>(m.partyTarget->x), static_cast<long long>(m.partyTarget->y),
                          hand.beyondBorder(*m.partyTarget), m.partyTarget->center().distance(c));
            out += buf;
        }
        for (const RivalHand::SoldierInfo& s : hand.soldiers()) {
            if (std::find(m.party.begin(), m.party.end(), s.id) == m.party.end()) continue;
            std::snprintf(buf, sizeof buf, " [%.1f s%lld%s%s%s %s%s]", s.pos.distance(c),
                          static_cast<long long>(s.supply), s.moving ? " w" : "", s.home ? " h" : "",
                          s.recalled ? " r" : "", std::string(caseName(s.kind)).substr(0, 3).c_str(),
                          s.thirsty ? " t" : (std::min(s.health, s.resolve) <= 0.6 ? " W" : ""));
            out += buf;
        }
        const std::optional<FrontierState> front = world_.frontier(realm.seatNumber, target.seatNumber);
        out += " meter " + std::to_string(front ? front->rivalSiege : -1) + " seen " +
               std::to_string(hand.visibleEnemySoldiers().size()) + " enemy soldiers " +
               std::to_string(target.caches.soldierRoster.everyone(target.state).size()) + " towers " +
               std::to_string(hand.knownEnemyTowers().size());
        std::int64_t guards = 0;
        double nearestGuard = -1;
        for (const std::int64_t id : target.caches.soldierRoster.everyone(target.state))
            if (const Worker* w = target.state.workers.find(id)) {
                const double d = w->pos.distance(c);
                if (d < Frontier::reliefRadius) ++guards;
                if (nearestGuard < 0 || d < nearestGuard) nearestGuard = d;
            }
        std::int64_t explored = 0;
        std::int64_t stand = 0;
        for (const Tile t : hall->tile.within(5)) {
            if (t.center().distance(c) > 4.0) continue;
            explored += hand.isExplored(t) ? 1 : 0;
            stand += hand.canStand(t) && hand.besiegesFrom(t) ? 1 : 0;
        }
        out += " all[";
        for (const RivalHand::SoldierInfo& s : hand.soldiers())
            out += std::string(caseName(s.kind)).substr(0, 3) + (s.tower ? "T" : "") + (s.lodge ? "L" : "") +
                   (s.keep ? "K" : "") + (s.held ? "H" : "") + (s.home ? "" : "a") + " ";
        out += "] reach " + std::to_string(static_cast<int>(hand.sortieReach() - 2.0)) + " T[";
        for (const auto& [tid, tt] : hand.knownEnemyTowers()) {
            const std::optional<std::string> why = hand.occupyBlocker(tid);
            std::snprintf(buf, sizeof buf, "%lld,%lld b%.1f %s; ", static_cast<long long>(tt.x),
                          static_cast<long long>(tt.y), hand.beyondBorder(tt),
                          why ? why->substr(0, 24).c_str() : "ok");
            out += buf;
        }
        out += "] standing " + std::to_string(Frontier::standingTowerCount(target));
        const std::optional<Tile> siege = RivalBrain::siegeSpot(hand);
        std::snprintf(buf, sizeof buf,
                      " | guards %lld nearest %.1f | near hall explored %lld stand %lld siege spot %s",
                      static_cast<long long>(guards), nearestGuard, static_cast<long long>(explored),
                      static_cast<long long>(stand), siege ? siege->description().c_str() : "none");
        out += buf;
        if (std::getenv("OM_DIARY_GUARDS")) {
            for (const std::int64_t id : target.caches.soldierRoster.everyone(target.state))
                if (const Worker* w = target.state.workers.find(id)) {
                    std::snprintf(buf, sizeof buf, " G(%.1f,%.1f %s hp%lld r%.1f ph%d)", w->pos.x, w->pos.y,
                                  std::string(caseName(w->profession)).c_str(),
                                  static_cast<long long>(w->soldier ? w->soldier->hp.value_or(-2) : -1),
                                  target.soldierReach(*w), static_cast<int>(w->phase));
                    out += buf;
                }
            for (const RivalHand::SoldierInfo& s : hand.soldiers())
                if (std::find(m.party.begin(), m.party.end(), s.id) != m.party.end()) {
                    const Worker* w = realm.state.workers.find(s.id);
                    std::snprintf(buf, sizeof buf, " R(%.1f,%.1f %s r%.1f)", s.pos.x, s.pos.y,
                                  std::string(caseName(s.kind)).c_str(), w ? realm.soldierReach(*w) : -1.0);
                    out += buf;
                }
        }
        std::fprintf(stderr, "%s\n", out.c_str());
    }

    Simulation& world_;
    std::int64_t every_;
    std::map<std::int64_t, std::vector<RivalDay>> days_;
};

} // namespace om::test
