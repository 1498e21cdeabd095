// DetMath: throughput of the deterministic sin, cos, exp, log and pow, each next to the host's libm for
// scale (items per second = function calls per second).
#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelCore/Core/Math/DetMath.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kSampleCount = 4096;

std::vector<double> uniformSamples(double lo, double hi, std::uint64_t seed) {
    om::SplitMix64 random(seed);
    std::vector<double> samples(kSampleCount);
    for (double& x : samples)
        x = lo + (hi - lo) * random.nextDouble();
    return samples;
}

// Angles of a turning settler or a sun position: within two turns either way.
const std::vector<double>& angles() {
    static const std::vector<double> samples = uniformSamples(-6.3, 6.3, 1);
    return samples;
}

// Angles that need the full reduction by pi/2: up to 1e6 (Cody-Waite) and beyond (Payne-Hanek).
const std::vector<double>& largeAngles() {
    static const std::vector<double> samples = uniformSamples(-1e6, 1e6, 2);
    return samples;
}

const std::vector<double>& hugeAngles() {
    static const std::vector<double> samples = uniformSamples(1e7, 1e22, 3);
    return samples;
}

const std::vector<double>& exponents() {
    static const std::vector<double> samples = uniformSamples(-20.0, 20.0, 4);
    return samples;
}

const std::vector<double>& positives() {
    static const std::vector<double> samples = uniformSamples(1e-3, 1e3, 5);
    return samples;
}

// Terrain shaping: bases in (0, 2] with the generator's exponents 1.3, 2.2, 3.7 and -1.5 in turn.
const std::vector<std::pair<double, double>>& terrainPowers() {
    static const std::vector<std::pair<double, double>> samples = [] {
        const std::vector<double> bases = uniformSamples(1e-6, 2.0, 6);
        const double powers[] = {1.3, 2.2, 3.7, -1.5};
        std::vector<std::pair<double, double>> pairs;
        for (std::size_t i = 0; i < bases.size(); ++i)
            pairs.emplace_back(bases[i], powers[i % 4]);
        return pairs;
    }();
    return samples;
}

template <class Function>
void runUnary(benchmark::State& state, const std::vector<double>& arguments, Function function) {
    for (auto _ : state) {
        double sum = 0;
        for (const double x : arguments)
            sum += function(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(arguments.size()));
}

template <class Function>
void runBinary(benchmark::State& state, const std::vector<std::pair<double, double>>& arguments,
               Function function) {
    for (auto _ : state) {
        double sum = 0;
        for (const auto& [x, y] : arguments)
            sum += function(x, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(arguments.size()));
}

void detMathSin(benchmark::State& state) { runUnary(state, angles(), om::DetMath::sin); }
void hostSin(benchmark::State& state) {
    runUnary(state, angles(), [](double x) { return std::sin(x); });
}
void detMathSinUpTo1e6(benchmark::State& state) { runUnary(state, largeAngles(), om::DetMath::sin); }
void hostSinUpTo1e6(benchmark::State& state) {
    runUnary(state, largeAngles(), [](double x) { return std::sin(x); });
}
void detMathSinHuge(benchmark::State& state) { runUnary(state, hugeAngles(), om::DetMath::sin); }
void hostSinHuge(benchmark::State& state) {
    runUnary(state, hugeAngles(), [](double x) { return std::sin(x); });
}
void detMathCos(benchmark::State& state) { runUnary(state, angles(), om::DetMath::cos); }
void hostCos(benchmark::State& state) {
    runUnary(state, angles(), [](double x) { return std::cos(x); });
}
void detMathExp(benchmark::State& state) { runUnary(state, exponents(), om::DetMath::exp); }
void hostExp(benchmark::State& state) {
    runUnary(state, exponents(), [](double x) { return std::exp(x); });
}
void detMathLog(benchmark::State& state) { runUnary(state, positives(), om::DetMath::log); }
void hostLog(benchmark::State& state) {
    runUnary(state, positives(), [](double x) { return std::log(x); });
}
void detMathPow(benchmark::State& state) { runBinary(state, terrainPowers(), om::DetMath::pow); }
void hostPow(benchmark::State& state) {
    runBinary(state, terrainPowers(), [](double x, double y) { return std::pow(x, y); });
}

BENCHMARK(detMathSin);
BENCHMARK(hostSin);
BENCHMARK(detMathSinUpTo1e6);
BENCHMARK(hostSinUpTo1e6);
BENCHMARK(detMathSinHuge);
BENCHMARK(hostSinHuge);
BENCHMARK(detMathCos);
BENCHMARK(hostCos);
BENCHMARK(detMathExp);
BENCHMARK(hostExp);
BENCHMARK(detMathLog);
BENCHMARK(hostLog);
BENCHMARK(detMathPow);
BENCHMARK(hostPow);

} // namespace
