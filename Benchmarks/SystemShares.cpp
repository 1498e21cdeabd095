// The timed table of the tick's systems.
#include "SystemShares.hpp"

#include <array>
#include <chrono>
#include <cstddef>

namespace om::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t systemCount = 28;
std::array<SystemShare, systemCount> times;

// The systems running now, innermost last; the time since `mark` belongs to the innermost.
std::array<std::size_t, 32> running;
std::size_t depth = 0;
Clock::time_point mark;

void chargeInnermost(Clock::time_point now) {
    if (depth > 0)
        times[running[depth - 1]].millis += std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
}

struct Timing {
    explicit Timing(std::size_t slot) {
        chargeInnermost(Clock::now());
        running[depth++] = slot;
    }
    ~Timing() {
        chargeInnermost(Clock::now());
        --depth;
    }
    Timing(const Timing&) = delete;
    Timing& operator=(const Timing&) = delete;
};

template <std::size_t Slot, auto Field, class Function>
struct Timed;

template <std::size_t Slot, auto Field, class R, class... A>
struct Timed<Slot, Field, R (*)(A...)> {
    static R call(A... args) {
        const Timing timing(Slot);
        return (TickSystems::standard().*Field)(args...);
    }
};

TickSystems makeTable() {
    TickSystems t = TickSystems::standard();
#define OM_TIMED(slot, name)                                                                                 \
    times[slot].system = #name;                                                                              \
    t.name = &Timed<slot, &TickSystems::name, decltype(TickSystems::name)>::call;
    OM_TIMED(0, applyDueSeatOrders)
    OM_TIMED(1, validateRoutes)
    OM_TIMED(2, dispatch)
    OM_TIMED(3, assignWorkers)
    OM_TIMED(4, residency)
    OM_TIMED(5, workers)
    OM_TIMED(6, donkeys)
    OM_TIMED(7, finishFlagRemovals)
    OM_TIMED(8, trade)
    OM_TIMED(9, lodges)
    OM_TIMED(10, fallingTrees)
    OM_TIMED(11, growPlants)
    OM_TIMED(12, decayTraffic)
    OM_TIMED(13, exploreAroundWorkers)
    OM_TIMED(14, growPopulation)
    OM_TIMED(15, chronicle)
    OM_TIMED(16, eat)
    OM_TIMED(17, drinkAtHome)
    OM_TIMED(18, checkPromise)
    OM_TIMED(19, wearPottery)
    OM_TIMED(20, collectTithe)
    OM_TIMED(21, targetPopularity)
    OM_TIMED(22, needs)
    OM_TIMED(23, serveKeep)
    OM_TIMED(24, wolves)
    OM_TIMED(25, deer)
    OM_TIMED(26, diplomacy)
    OM_TIMED(27, frontier)
#undef OM_TIMED
    return t;
}

} // namespace

const TickSystems& timedSystems() {
    static const TickSystems table = makeTable();
    return table;
}

void resetSystemTimes() {
    for (SystemShare& share : times)
        share.millis = 0;
}

std::span<const SystemShare> systemTimes() { return times; }

} // namespace om::bench
