// Stock counts: what each storage building's item lists hold, by good, counted at the first question
// and kept up to date at every move of a good into or out of one of its lists, so that reading a count
// never walks a list. Derived state: never saved, counted afresh in a loaded realm.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Goods/ItemLocation.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct Item;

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

    // The building's counts: kept ones, else counted now and kept from here on. A list whose length
    // differs from the one the counts last saw was written behind their back (a test, a tool) and is
    // counted afresh.
    const Lists& of(const Simulation& sim, const Building& building);
    // Whether the building's counts are kept: only then do its moves need telling.
    bool kept(std::int64_t building) const {
        return building >= 0 && building < static_cast<std::int64_t>(at_.size()) &&
               at_[static_cast<std::size_t>(building)] != 0;
    }
    // `copies` of the item entered (positive) or left (negative) the building's list. A dead item's id
    // counts for the list's length alone.
    void moved(const Simulation& sim, std::int64_t building, StockList list, std::int64_t item,
               std::int64_t copies);
    // The item is about to be destroyed: it no longer counts in the lists of the building it lies in
    // and of its destination, though its id may stay in them.
    void dying(const Simulation& sim, const Item& item);
    // The building's lists were rewritten in bulk: its counts, when kept, are counted afresh.
    void relisted(const Simulation& sim, const Building& building);

    // Tests: every count read is checked against the lists themselves, and a mismatch throws.
    bool verify = false;

    // The building's lists counted afresh.
    static Lists count(const Simulation& sim, const Building& building);

  private:
    struct Entry {
        Lists counts;
        std::array<std::size_t, 4> lengths{}; // of the lists, as the counts last saw them
    };
    Entry& recount(const Simulation& sim, const Building& building, Entry& entry);

    std::vector<std::uint32_t> at_; // by building id: 1 + its index in `entries_`, 0 while not kept
    std::deque<Entry> entries_;     // a deque, so that counts handed out stay where they are
};

// The items of the building's list: its inputs, outputs, storage or incoming list.
const std::vector<std::int64_t>& itemList(const Building& building, StockList list);
std::vector<std::int64_t>& itemList(Building& building, StockList list);
// The list in which a slot of a building keeps its goods.
StockList stockListOf(ItemSlot slot);

// Puts the item at the end of the building's list, keeping the counts in step.
void listItem(Simulation& sim, Building& building, StockList list, std::int64_t item);
// Takes every copy of the item out of the building's list, keeping the counts in step; the copies taken.
std::int64_t unlistItem(Simulation& sim, Building& building, StockList list, std::int64_t item);
// Takes every copy of the items out of the building's list, keeping the counts in step.
void unlistItems(Simulation& sim, Building& building, StockList list, std::span<const std::int64_t> items);

// The live items of the building's list by good: the kept counts of a storage building, else counted now.
StockCounts::ByGood countsIn(const Simulation& sim, const Building& building, StockList list);
// The live items of one good in the building's list.
std::int64_t countIn(const Simulation& sim, const Building& building, StockList list, Good good);
// The weight units of the pool's goods among the counted items, as `Simulation::units` gives them.
std::int64_t unitsOf(const StockCounts::ByGood& counts, std::span<const Good> pool);
// The weight units of the pool's goods in the building's list, as `Simulation::units` gives them.
std::int64_t unitsIn(const Simulation& sim, const Building& building, StockList list,
                     std::span<const Good> pool);
// The live goods of the kind in the storage of the realm's storage buildings, finished or not, without
// walking a list.
std::int64_t storedInRealm(const Simulation& sim, Good good);

} // namespace om
