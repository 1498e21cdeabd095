// Stock counts: what each building's item lists hold, by good, counted once per goods dispatch and
// kept up to date by the dispatch's own assignments, so that no list is walked twice in a dispatch.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace om {

class Simulation;
struct Building;

// One of a building's item lists.
enum class StockList : std::uint8_t { input, output, storage, incoming };

class StockCounts {
  public:
    using ByGood = std::array<std::int64_t, enumCount<Good>>;
    // The live items of one building's lists, by list and good.
    struct Lists {
        std::array<ByGood, 4> byList{};
        const ByGood& operator[](StockList list) const { return byList[static_cast<std::size_t>(list)]; }
        ByGood& operator[](StockList list) { return byList[static_cast<std::size_t>(list)]; }
    };

    // Starts counting: every building is counted afresh at its first question.
    void open(std::int64_t buildingIds);
    void close() { open_ = false; }
    bool isOpen() const { return open_; }

    // The building's counts while counting is open (counted now when not yet), else null.
    const Lists* of(const Simulation& sim, const Building& building);
    // An item of the good entered (`delta` 1) or left (−1 per copy) one of the building's lists; only
    // a building already counted is kept up to date.
    void moved(std::int64_t building, StockList list, Good good, std::int64_t delta);

    // Tests: every count read is checked against the lists themselves, and a mismatch throws.
    bool verify = false;

    // The building's lists counted afresh.
    static Lists count(const Simulation& sim, const Building& building);

  private:
    bool open_ = false;
    std::vector<std::uint32_t> at_; // by building id: 1 + its index in `lists_`, 0 while not counted
    std::vector<Lists> lists_;
};

// The items of the building's list: its inputs, outputs, storage or incoming list.
const std::vector<std::int64_t>& itemList(const Building& building, StockList list);
std::vector<std::int64_t>& itemList(Building& building, StockList list);

// The live items of the building's list by good: the dispatch's counts while one runs, else counted now.
StockCounts::ByGood countsIn(const Simulation& sim, const Building& building, StockList list);
// The live items of one good in the building's list.
std::int64_t countIn(const Simulation& sim, const Building& building, StockList list, Good good);
// The weight units of the pool's goods among the counted items, as `Simulation::units` gives them.
std::int64_t unitsOf(const StockCounts::ByGood& counts, std::span<const Good> pool);
// The weight units of the pool's goods in the building's list, as `Simulation::units` gives them.
std::int64_t unitsIn(const Simulation& sim, const Building& building, StockList list,
                     std::span<const Good> pool);

} // namespace om
