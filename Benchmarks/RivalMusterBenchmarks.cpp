// The muster of three AI rivals (gentle, steady and bold) beside an idle player on a large map, four game
// days, as the rival match test plays it, over a dozen seeds. Per realm: the coal burned and the leather
// hunted by each day's end, the day of its first soldier, which kit makers and barracks it raised, and how
// far the nearest deer stood from its hunter's camp at each day's end; then whether every rival founded
// its economy along the plan and one trained a soldier. One pass each: this measures behaviour, not speed.
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DeerSystem/Herd.hpp"
#include "Support/RivalMatches.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace om;
using B = BuildingType;

constexpr std::int64_t days = 4;
constexpr std::int64_t sampleEvery = 600;

struct MusterRecord {
    std::map<B, std::int64_t> seen; // each type and the tick it was first seen
    std::optional<std::int64_t> firstSoldier;
    std::int64_t startPopulation = 0;
};

std::int64_t made(const Simulation& realm, const char* good) {
    const auto found = realm.state.counters.produced.find(good);
    return found == realm.state.counters.produced.end() ? 0 : found->second;
}

// The hex distance from the realm's first hunter's camp to its nearest deer; -1 without either.
std::int64_t deerReach(const Simulation& realm, RivalHand& hand) {
    if (!realm.state.herd) return -1;
    std::int64_t best = -1;
    for (const RivalHand::Site& s : hand.sites()) {
        if (s.type != B::hunterCamp) continue;
        for (const Deer& deer : realm.state.herd->deer)
            if (const std::int64_t d = s.tile.hexDistance(deer.pos.tile()); best < 0 || d < best) best = d;
        break;
    }
    return best;
}

// How many of the realm's deer stand within a hunter's reach (8 tiles) of its land.
std::int64_t deerByLand(const Simulation& realm) {
    if (!realm.state.herd) return 0;
    std::int64_t n = 0;
    for (const Deer& deer : realm.state.herd->deer) {
        const Tile at = deer.pos.tile();
        const std::vector<Tile> near = at.within(8);
        n += std::any_of(near.begin(), near.end(), [&](Tile t) { return realm.isOwned(t); }) ? 1 : 0;
    }
    return n;
}

// Whether the rival met every condition of the match test but the soldier.
bool founded(const MusterRecord& r, Simulation& rival) {
    const auto built = [&](B type) { return r.seen.contains(type); };
    for (const B type : {B::sawmill, B::woodcutter, B::quarry, B::farm, B::windmill, B::well, B::bakery,
                         B::watchtower, B::barracks})
        if (!built(type)) return false;
    for (const B type : RivalBrain::musterChain)
        if (!built(type)) return false;
    if (built(B::storehouse) && (!r.firstSoldier || *r.firstSoldier > r.seen.at(B::storehouse))) return false;
    RivalHand hand(rival, rival);
    return hand.population() > r.startPopulation && rival.state.brain &&
           rival.state.brain->status != RivalBrainState::foundingStatus;
}

void rivalMuster(benchmark::State& state) {
    const auto seed = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        const auto world = Simulation::newGame(test::threeLevels(seed), false);
        std::vector<MusterRecord> records(world->rivals.size());
        for (std::size_t i = 0; i < world->rivals.size(); ++i)
            records[i].startPopulation = RivalHand(*world->rivals[i], *world->rivals[i]).population();
        std::fprintf(stderr, "== seed %llu\n", static_cast<unsigned long long>(seed));
        while (world->state.tick < days * Simulation::dayTicks) {
            world->step();
            const std::int64_t tick = world->state.tick;
            if (tick % sampleEvery != 0) continue;
            for (std::size_t i = 0; i < world->rivals.size(); ++i) {
                Simulation& rival = *world->rivals[i];
                RivalHand hand(rival, rival);
                MusterRecord& r = records[i];
                for (const RivalHand::Site& s : hand.sites())
                    r.seen.try_emplace(s.type, tick);
                if (!r.firstSoldier && !hand.soldiers().empty()) r.firstSoldier = tick;
                if (tick % Simulation::dayTicks != 0) continue;
                std::fprintf(
                    stderr,
                    "rival %zu day %lld: coal made %lld, leather made %lld, in store coal %lld log %lld "
                    "plank %lld axe %lld, nearest deer to the camp %lld, deer by its land %lld of %lld\n",
                    i, static_cast<long long>(tick / Simulation::dayTicks),
                    static_cast<long long>(made(rival, "coal")),
                    static_cast<long long>(made(rival, "leather")),
                    static_cast<long long>(hand.stored(Good::coal)),
                    static_cast<long long>(hand.stored(Good::log)),
                    static_cast<long long>(hand.stored(Good::plank)),
                    static_cast<long long>(hand.stored(Good::axe)),
                    static_cast<long long>(deerReach(rival, hand)), static_cast<long long>(deerByLand(rival)),
                    static_cast<long long>(rival.state.herd ? rival.state.herd->deer.size() : 0));
            }
        }
        bool all = true;
        bool soldier = false;
        for (std::size_t i = 0; i < world->rivals.size(); ++i) {
            const MusterRecord& r = records[i];
            std::string kit;
            for (const B type : {B::hunterCamp, B::brewery, B::leatherworks, B::bowyer, B::barracks})
                if (r.seen.contains(type)) kit += std::string(caseName(type)) + " ";
            const bool ok = founded(r, *world->rivals[i]);
            all = all && ok;
            soldier = soldier || r.firstSoldier.has_value();
            const double soldierDay =
                r.firstSoldier ? static_cast<double>(*r.firstSoldier) / Simulation::dayTicks : 0.0;
            std::fprintf(stderr,
                         "rival %zu: coal by day 4 %lld, first soldier day %.2f, built %s, founded %s\n", i,
                         static_cast<long long>(made(*world->rivals[i], "coal")), soldierDay, kit.c_str(),
                         ok ? "yes" : "no");
            state.counters["coal" + std::to_string(i)] = static_cast<double>(made(*world->rivals[i], "coal"));
            state.counters["soldierDay" + std::to_string(i)] = soldierDay;
        }
        std::fprintf(stderr, "seed %llu: every rival founded %s, a soldier %s, the test holds %s\n",
                     static_cast<unsigned long long>(seed), all ? "yes" : "no", soldier ? "yes" : "no",
                     all && soldier ? "yes" : "no");
        state.counters["holds"] = all && soldier ? 1 : 0;
    }
}
BENCHMARK(rivalMuster)->DenseRange(2031, 2042, 1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
