// Whole matches against AI rivals on generated maps, made through the new-game path with a dozen
// soldiers to every seat and diplomacy off: a bold rival against an idle player on a standard map, five
// bold rivals in two teams on a huge map (and two on a large one), and a steady rival on a large map against
// a player whose realm grows toward it. Each prints, per AI realm and game day, what it built and lacked, why
// no tower was ordered, its scouting, what it knows of the enemy, its raids and its fallen, and reports as
// counters the tick of the first raid and the first fallen soldier and the share of each day after the
// second on which its stores held food and planks. One pass each: these measure behaviour, not speed.
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "Support/RivalMatches.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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
                         "    towers: %s\n    statuses: %s\n    lacking: %s\n    idle %lld, jammed flags "
                         "%lld, %s, sites: %s\n    %s\n",
                         tally(d.towerRefusals).c_str(), tally(d.statuses).c_str(), tally(d.lacking).c_str(),
                         static_cast<long long>(d.idle), static_cast<long long>(d.jammedFlags),
                         d.stocks.c_str(), d.openSites.c_str(), d.workplaces.c_str());
            if (d.day > 2 && d.samples > 0) {
                worstFood =
                    std::min(worstFood, static_cast<double>(d.foodSamples) / static_cast<double>(d.samples));
                worstPlank = std::min(worstPlank,
                                      static_cast<double>(d.plankSamples) / static_cast<double>(d.samples));
            }
        }
    }
    const double day = static_cast<double>(Simulation::dayTicks);
    state.counters["firstRaidDay"] =
        diary.firstRaidTick ? 1.0 + static_cast<double>(*diary.firstRaidTick) / day : 0;
    state.counters["firstFallenDay"] =
        diary.firstFallenTick ? 1.0 + static_cast<double>(*diary.firstFallenTick) / day : 0;
    state.counters["worstFoodShare"] = worstFood;
    state.counters["worstPlankShare"] = worstPlank;
}

// Plays the match of the seed (the first arg) for the days of the second arg and reports it.
template <class Make>
void playRivalMatch(benchmark::State& state, const char* match, Make&& make) {
    for (auto _ : state) {
        auto world = make(static_cast<std::uint64_t>(state.range(0)));
        test::RivalDiary diary(*world);
        diary.run(state.range(1) * Simulation::dayTicks);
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
BENCHMARK(rivalFiveBoldInTwoTeams)->Args({1, 9})->Iterations(1)->Unit(benchmark::kSecond);

void rivalThreeLevels(benchmark::State& state) {
    playRivalMatch(state, "a gentle, a steady and a bold rival, large map",
                   [](std::uint64_t seed) { return Simulation::newGame(test::threeLevels(seed), false); });
}
BENCHMARK(rivalThreeLevels)->Args({2031, 4})->Iterations(1)->Unit(benchmark::kSecond);

void rivalSteadyAgainstExpanding(benchmark::State& state) {
    playRivalMatch(state, "steady against an expanding player, large map",
                   [](std::uint64_t seed) { return test::steadyAgainstExpandingPlayer(seed, 12); });
}
BENCHMARK(rivalSteadyAgainstExpanding)->Args({1, 8})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
