// The match the save and step benchmarks share: a freshly founded six-realm match on a huge map, and
// the file and peak-heap helpers of the save benchmarks.
#pragma once

#include "AllocationCounter.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace om::bench {

inline std::shared_ptr<Simulation> sixRealmMatch() {
    std::vector<FactionSlot> seats{FactionSlot::human()};
    for (int i = 0; i < 5; ++i)
        seats.push_back(FactionSlot::ai(RivalDifficulty::steady));
    GameRules rules(2026, MapSize::huge, std::move(seats));
    rules.tradeEnabled = true;
    rules.diplomacyEnabled = true;
    return Simulation::newGame(rules, false);
}

inline std::filesystem::path benchmarkSavePath() {
    return std::filesystem::temp_directory_path() / "ostrel-benchmark" / "match.ostrel";
}

// Peak heap above what was in use before, in megabytes, over the iterations' worst.
struct PeakWatch {
    double worst = 0;
    template <class Body>
    void around(Body&& body) {
        const std::uint64_t before = liveBytes();
        resetPeak();
        body();
        worst = std::max(worst, static_cast<double>(peakBytes() - before) / 1e6);
    }
};

} // namespace om::bench
