// Whole matches against AI rivals on generated maps, made through the new-game path with a dozen
// soldiers to every seat and diplomacy off: a bold rival against an idle player on a standard map, five
// bold rivals in two teams on a huge map (and two on a large one), and a steady rival on a large map against
// a player whose realm grows toward it. Each prints, per AI realm and game day, what it built and lacked, why
// no tower was ordered, its scouting, what it knows of the enemy, its raids and its fallen, and the seats it
// aimed at, and reports as counters the tick of the first raid and the first fallen soldier and the share
// of each day after the second on which its stores held food and planks. One pass each: these measure
// behaviour, not speed.
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "Support/RivalMatches.hpp"

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace om;

std::string tally(const std::map<std::string, std::int64_t>& counts) {
    std::string out;
    for (const auto& [what, n] : counts) {
        if (!out.empty()) out += "; ";
        out += what + " " + std::to_string(n);
    }
    return out;
}

// The number of items in each set, by its key.
std::map<std::string, std::int64_t> counted(const std::map<std::string, std::set<std::int64_t>>& sets) {
    std::map<std::string, std::int64_t> out;
    for (const auto& [what, ids] : sets)
        out[what] = static_cast<std::int64_t>(ids.size());
    return out;
}

void report(benchmark::State& state, const char* match, const test::RivalDiary& diary) {
    std::fprintf(stderr, "== %s\n", match);
    double worstFood = 1.0;
    double worstPlank = 1.0;
    for (const auto& [seat, days] : diary.days()) {
        for (const test::RivalDay& d : days) {
            std::fprintf(
                stderr,
                "seat %lld day %lld: built %lld (+%lld sites), settlers %lld, towers %lld (%lld standing), "
                "scouting trips %lld, enemy tiles known %lld, border gap %lld, raids %lld, soldiers %lld, "
                "fallen %lld, food %lld/%lld, planks %lld/%lld, status \"%s\"\n",
                static_cast<long long>(seat), static_cast<long long>(d.day),
                static_cast<long long>(d.buildings), static_cast<long long>(d.sites),
                static_cast<long long>(d.settlers), static_cast<long long>(d.towers),
                static_cast<long long>(d.towersStanding), static_cast<long long>(d.scoutTrips),
                static_cast<long long>(d.knownEnemyTiles), static_cast<long long>(d.borderGap),
                static_cast<long long>(d.raids), static_cast<long long>(d.soldiers),
                static_cast<long long>(d.fallen), static_cast<long long>(d.foodSamples),
                static_cast<long long>(d.samples), static_cast<long long>(d.plankSamples),
                static_cast<long long>(d.samples), d.status.c_str());
            std::fprintf(stderr,
                         "    towers: %s\n    push: %s\n    statuses: %s\n    lacking: %s\n    idle %lld, "
                         "jammed flags %lld, %s, sites: %s\n    %s\n",
                         tally(d.towerRefusals).c_str(), tally(d.pushHolds).c_str(),
                         tally(d.statuses).c_str(), tally(d.lacking).c_str(), static_cast<long long>(d.idle),
                         static_cast<long long>(d.jammedFlags), d.stocks.c_str(), d.openSites.c_str(),
                         d.workplaces.c_str());
            std::fprintf(stderr,
                         "    made logs %lld, planks %lld; logs to: %s; planks to: %s\n    timber: %s\n",
                         static_cast<long long>(d.logsMade), static_cast<long long>(d.planksMade),
                         tally(d.logsTo).c_str(), tally(d.planksTo).c_str(), tally(d.timberStatus).c_str());
            std::fprintf(stderr,
                         "    planks sent: %s\n    grain sent: %s\n    meals sent: %s\n    stone sent: %s\n",
                         tally(counted(d.planksSent)).c_str(), tally(counted(d.grainSent)).c_str(),
                         tally(counted(d.mealsSent)).c_str(), tally(counted(d.stoneSent)).c_str());
            if (d.day > 2 && d.samples > 0) {
                worstFood =
                    std::min(worstFood, static_cast<double>(d.foodSamples) / static_cast<double>(d.samples));
                worstPlank = std::min(worstPlank,
                                      static_cast<double>(d.plankSamples) / static_cast<double>(d.samples));
            }
        }
    }
    const double day = static_cast<double>(Simulation::dayTicks);
    const auto dayOf = [&](const std::map<std::int64_t, std::int64_t>& ticks, std::int64_t seat) {
        const auto found = ticks.find(seat);
        return found == ticks.end() ? 0.0 : 1.0 + static_cast<double>(found->second) / day;
    };
    double lastHall = 0;
    for (const auto& [seat, days] : diary.days()) {
        std::fprintf(
            stderr,
            "seat %lld: first raid day %.2f, first fallen day %.2f, hall taken day %.2f, border gap in "
            "reach day %.2f (on foot %.2f), most towers %lld (bound %lld)\n",
            static_cast<long long>(seat), dayOf(diary.firstRaid, seat), dayOf(diary.firstFallen, seat),
            dayOf(diary.hallTaken, seat), dayOf(diary.gapInReach, seat), dayOf(diary.walkInReach, seat),
            static_cast<long long>(diary.mostTowers.contains(seat) ? diary.mostTowers.at(seat) : 0),
            static_cast<long long>(diary.towerBound.contains(seat) ? diary.towerBound.at(seat) : 0));
        if (const auto aims = diary.targets.find(seat); aims != diary.targets.end()) {
            std::string turns;
            for (const auto& [aim, tick] : aims->second) {
                char from[32];
                std::snprintf(from, sizeof from, " from day %.2f", 1.0 + static_cast<double>(tick) / day);
                turns += (turns.empty() ? "" : ", ") + std::to_string(aim) + from;
            }
            std::fprintf(stderr, "    aimed at seat %s\n", turns.c_str());
        }
        // The longest run of days over which the realm finished no building beyond its most so far, and
        // the days its enemy of the day's end had no soldier: a stalled realm, a defenceless hall left
        // standing.
        std::int64_t most = -1;
        std::int64_t stallFrom = 0;
        std::int64_t longestFrom = 0;
        std::int64_t longestTo = 0;
        std::int64_t defenceless = 0;
        for (const test::RivalDay& d : days) {
            if (d.buildings > most) {
                most = d.buildings;
                stallFrom = d.day;
            } else if (d.day - stallFrom > longestTo - longestFrom) {
                longestFrom = stallFrom;
                longestTo = d.day;
            }
            if (d.enemySoldiers == 0) ++defenceless;
        }
        std::fprintf(stderr,
                     "    longest stall: %lld days (after day %lld); days its enemy had no soldier: %lld\n",
                     static_cast<long long>(longestTo - longestFrom), static_cast<long long>(longestFrom),
                     static_cast<long long>(defenceless));
        lastHall = std::max(lastHall, dayOf(diary.hallTaken, seat));
    }
    state.counters["hallTakenDay"] = lastHall;
    state.counters["firstRaidDay"] =
        diary.firstRaidTick ? 1.0 + static_cast<double>(*diary.firstRaidTick) / day : 0;
    state.counters["firstFallenDay"] =
        diary.firstFallenTick ? 1.0 + static_cast<double>(*diary.firstFallenTick) / day : 0;
    state.counters["worstFoodShare"] = worstFood;
    state.counters["worstPlankShare"] = worstPlank;
}

// Plays the match of the seed (the first arg) for the days of the second arg and reports it; with
// `gapEvery`, the border gap is also taken that often.
template <class Make>
void playRivalMatch(benchmark::State& state, const char* match, Make&& make, std::int64_t gapEvery = 0) {
    for (auto _ : state) {
        auto world = make(static_cast<std::uint64_t>(state.range(0)));
        test::RivalDiary diary(*world);
        diary.gapEvery = gapEvery;
        diary.run(state.range(1) * Simulation::dayTicks);
        std::fprintf(stderr, "== seed %lld\n", static_cast<long long>(state.range(0)));
        report(state, match, diary);
    }
}

void rivalBoldAgainstIdle(benchmark::State& state) {
    playRivalMatch(state, "bold against idle, standard map",
                   [](std::uint64_t seed) { return test::armedMatch(test::boldAgainstIdle(seed), 12); });
}
BENCHMARK(rivalBoldAgainstIdle)
    ->Args({1, 6})
    ->Args({2, 6})
    ->Args({3, 6})
    ->Args({4, 6})
    ->ArgsProduct({benchmark::CreateDenseRange(11, 18, 1), {12}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void rivalTwoBoldInTwoTeams(benchmark::State& state) {
    playRivalMatch(state, "two bold in two teams, large map",
                   [](std::uint64_t seed) { return test::armedMatch(test::twoBoldInTwoTeams(seed), 12); });
}
BENCHMARK(rivalTwoBoldInTwoTeams)->Args({1, 6})->Args({2, 6})->Iterations(1)->Unit(benchmark::kSecond);

void rivalFiveBoldInTwoTeams(benchmark::State& state) {
    playRivalMatch(state, "five bold in two teams, huge map",
                   [](std::uint64_t seed) { return test::armedMatch(test::fiveBoldInTwoTeams(seed), 12); });
}
// Seeds 29 to 36 came after the rules were measured on 21 to 28: a change is judged on all sixteen.
BENCHMARK(rivalFiveBoldInTwoTeams)
    ->Args({1, 9})
    ->ArgsProduct({benchmark::CreateDenseRange(21, 36, 1), {12}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void rivalThreeLevels(benchmark::State& state) {
    playRivalMatch(state, "a gentle, a steady and a bold rival, large map",
                   [](std::uint64_t seed) { return Simulation::newGame(test::threeLevels(seed), false); });
}
BENCHMARK(rivalThreeLevels)->Args({2031, 4})->Iterations(1)->Unit(benchmark::kSecond);

void rivalSteadyAgainstExpanding(benchmark::State& state) {
    playRivalMatch(
        state, "steady against an expanding player, large map",
        [](std::uint64_t seed) { return test::steadyAgainstExpandingPlayer(seed, 12); }, 1200);
}
BENCHMARK(rivalSteadyAgainstExpanding)
    ->Args({1, 8})
    ->ArgsProduct({benchmark::CreateDenseRange(31, 38, 1), {8}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The five bold rivals and the idle player of the huge map played for 30 days, or until no AI realm has an
// undecided match left: the diary as above, each realm's end, the tick's 99th percentile and longest tick
// in wall-clock time (the machine may be shared), and the heap the match holds at days 1, 10, 20 and 30
// (less what the diary's own records hold), beside the items, settlers and buildings of every realm then.
void rivalSixRealmsThirtyDays(benchmark::State& state) {
    for (auto _ : state) {
        const std::int64_t days = state.range(1);
        std::vector<std::int64_t> nanos;
        nanos.reserve(static_cast<std::size_t>(days * Simulation::dayTicks));
        const std::uint64_t before = bench::liveBytes();
        auto world =
            test::armedMatch(test::fiveBoldInTwoTeams(static_cast<std::uint64_t>(state.range(0))), 12);
        test::RivalDiary diary(*world);
        std::int64_t diaryBytes = 0;
        std::map<std::int64_t, double> heapMB;
        for (std::int64_t t = 0; t < days * Simulation::dayTicks; ++t) {
            const auto start = std::chrono::steady_clock::now();
            world->step();
            nanos.push_back(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                    .count());
            const std::uint64_t unobserved = bench::liveBytes();
            diary.observe();
            diaryBytes +=
                static_cast<std::int64_t>(bench::liveBytes()) - static_cast<std::int64_t>(unobserved);
            const std::int64_t tick = world->state.tick;
            if (tick % Simulation::dayTicks == 0) {
                const std::int64_t day = tick / Simulation::dayTicks;
                if (day == 1 || day % 10 == 0) {
                    heapMB[day] =
                        (static_cast<double>(bench::liveBytes() - before) - static_cast<double>(diaryBytes)) /
                        1e6;
                    std::int64_t items = 0;
                    std::int64_t workers = 0;
                    std::int64_t buildings = 0;
                    for (const Simulation* realm : test::matchRealms(*world)) {
                        items += realm->state.items.count();
                        workers += realm->state.workers.count();
                        buildings += realm->state.buildings.count();
                    }
                    std::fprintf(stderr,
                                 "heap day %lld: %.1f MB held by the match (the diary %.1f MB), items %lld, "
                                 "workers %lld, buildings %lld\n",
                                 static_cast<long long>(day), heapMB[day],
                                 static_cast<double>(diaryBytes) / 1e6, static_cast<long long>(items),
                                 static_cast<long long>(workers), static_cast<long long>(buildings));
                }
            }
        }
        std::fprintf(stderr, "== seed %lld\n", static_cast<long long>(state.range(0)));
        report(state, "six realms for 30 days, huge map", diary);
        for (std::size_t k = 0; k < world->rivals.size(); ++k) {
            const Simulation& realm = *world->rivals[k];
            const std::optional<FrontierOutcome> end = world->matchOutcome(realm.seatNumber);
            std::fprintf(stderr,
                         "end seat %lld: %s, settlers %lld, soldiers %lld, fallen %lld, buildings %lld\n",
                         static_cast<long long>(realm.seatNumber),
                         end ? std::string(caseName(*end)).c_str() : "undecided",
                         static_cast<long long>(realm.state.workers.count() +
                                                (realm.hall() ? realm.hall()->population : 0)),
                         static_cast<long long>(realm.caches.soldierRoster.everyone(realm.state).size()),
                         static_cast<long long>(realm.state.counters.soldiersFallen.value_or(0)),
                         static_cast<long long>(realm.state.buildings.count()));
        }
        const std::optional<FrontierOutcome> player = world->matchOutcome(0);
        std::fprintf(stderr, "end seat 0 (idle): %s, fallen %lld, hall %s\n",
                     player ? std::string(caseName(*player)).c_str() : "undecided",
                     static_cast<long long>(world->state.counters.soldiersFallen.value_or(0)),
                     world->hall() ? "stands" : "gone");
        std::ranges::sort(nanos);
        const auto at = [&](double q) {
            return static_cast<double>(
                       nanos[static_cast<std::size_t>(q * static_cast<double>(nanos.size() - 1))]) /
                   1e6;
        };
        state.counters["tickP99ms"] = at(0.99);
        state.counters["tickMaxMs"] = at(1.0);
        for (const auto& [day, mb] : heapMB)
            state.counters["heapMB_day" + std::to_string(day)] = mb;
    }
}
BENCHMARK(rivalSixRealmsThirtyDays)
    ->ArgsProduct({benchmark::CreateDenseRange(21, 28, 1), {30}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
