#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/SettlementView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"

#include <charconv>
#include <cstdio>

namespace om::HUDPainter {

const std::array<Good, 12>& goods() {
    static const std::array<Good, 12> list = [] {
        std::array<Good, 12> g{Good::log, Good::plank, Good::stone, Good::iron};
        for (std::size_t i = 0; i < Goods::toolKinds.size(); ++i)
            g[4 + i] = Goods::toolKinds[i];
        return g;
    }();
    return list;
}

StockTally stored(const Simulation& sim) {
    StockTally tally{};
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (!MatchView::buildingSpec(b.type).isStorage) return;
        for (const std::int64_t id : b.storage)
            if (const Item* item = sim.state.items.find(id)) ++tally[enumIndex(item->good)];
    });
    return tally;
}

namespace {

void appendCount(std::string& line, std::int64_t count) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, count);
    line.append(digits, written.ptr);
}

} // namespace

void stockLine(const StockTally& tally, std::string& line) {
    std::int64_t food = 0;
    for (const Good g : Goods::food)
        food += tally[enumIndex(g)];
    line.clear();
    for (const Good g : goods()) {
        if (!line.empty()) line += "  ";
        line += plural(g);
        line += ' ';
        appendCount(line, tally[enumIndex(g)]);
    }
    line += "  Food ";
    appendCount(line, food);
}

std::string stockLine(const Simulation& sim) {
    std::string line;
    stockLine(stored(sim), line);
    return line;
}

std::string settlersLine(const Simulation& sim) {
    std::string line;
    settlersLine(sim, line);
    return line;
}

void settlersLine(const Simulation& sim, std::string& into) {
    const Building* hall = sim.hall();
    const std::int64_t idle = hall ? hall->population : 0;
    const std::int64_t working = sim.state.workers.count();
    into.assign(std::to_string(idle))
        .append(" idle \u00B7 ")
        .append(std::to_string(working))
        .append(" at work \u00B7 ")
        .append(std::to_string(idle + working))
        .append("/")
        .append(std::to_string(MatchView::populationCap(sim)));
}

std::string clockLine(const Simulation& sim) {
    std::string line;
    clockLine(sim, line);
    return line;
}

void clockLine(const Simulation& sim, std::string& into) {
    const std::int64_t dayTicks = SimClock::ticks(720);
    const std::int64_t tick = sim.state.tick;
    const auto minutes = static_cast<std::int64_t>(static_cast<double>(tick % dayTicks) /
                                                   static_cast<double>(dayTicks) * 24 * 60) +
                         360;
    // The day turns at midnight, with the clock (the realm's day runs from 06:00).
    const std::int64_t day = tick / dayTicks + 1 + (minutes >= 24 * 60 ? 1 : 0);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(minutes / 60 % 24),
                  static_cast<int>(minutes % 60));
    into.assign("Day ").append(std::to_string(day)).append(" \u00B7 ").append(time);
}

std::optional<std::string> festivalLine(const Simulation& sim) {
    std::string line;
    if (!festivalLine(sim, line)) return std::nullopt;
    return line;
}

bool festivalLine(const Simulation& sim, std::string& into) {
    const auto& festival = sim.state.festival;
    const std::int64_t tick = sim.state.tick;
    if (!festival || tick >= festival->endTick) return false;
    const std::int64_t left = festival->endTick - tick;
    char seconds[8];
    std::snprintf(seconds, sizeof seconds, "%02d", static_cast<int>(left / 20 % 60));
    into.assign("Festival ").append(std::to_string(left / 1200)).append(":").append(seconds);
    return true;
}

} // namespace om::HUDPainter
