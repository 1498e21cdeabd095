// The parts of the building card, each adding its rows or section under its own condition; the frame
// (BuildingInspector.cpp) calls them in the card's order.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Introspection/InspectorModel.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

class RouteReader;
class Simulation;
struct Building;
struct Item;

namespace Inspector::Card {

// The rows of one section written over the rows an earlier card left there: a text given as a view is
// copied into the row's kept storage, and the rows past the last one written go when the writer does.
class Rows {
  public:
    explicit Rows(std::vector<InspectorRow>& into) : rows_(into) {}
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    ~Rows() { rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(used_), rows_.end()); }

    template <class Label, class Value>
    InspectorRow& emplace_back(Label&& label, Value&& value, std::optional<EntityRef> link = std::nullopt,
                               InspectorRow::Tone tone = InspectorRow::Tone::normal,
                               std::optional<double> meter = std::nullopt) {
        if (used_ == rows_.size()) {
            ++used_;
            return rows_.emplace_back(std::string(std::forward<Label>(label)),
                                      std::string(std::forward<Value>(value)), link, tone, meter);
        }
        InspectorRow& row = rows_[used_++];
        row.label = std::forward<Label>(label);
        row.value = std::forward<Value>(value);
        row.link = link;
        row.tone = tone;
        row.meter = meter;
        return row;
    }
    void push_back(InspectorRow&& row) {
        emplace_back(std::move(row.label), std::move(row.value), row.link, row.tone, row.meter);
    }
    bool empty() const { return used_ == 0; }

  private:
    std::vector<InspectorRow>& rows_;
    std::size_t used_ = 0;
};

// The sections of a card written over the sections an earlier card left there, in the same way.
class Sections {
  public:
    explicit Sections(std::vector<InspectorSection>& into) : sections_(into) {}
    Sections(const Sections&) = delete;
    Sections& operator=(const Sections&) = delete;
    ~Sections() { sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(used_), sections_.end()); }
    // The next section with its title; its rows are those of the earlier one, to be written over.
    template <class Title>
    InspectorSection& next(Title&& title, bool isDebug = false) {
        InspectorSection& section = used_ == sections_.size() ? sections_.emplace_back() : sections_[used_];
        ++used_;
        section.title = std::forward<Title>(title);
        section.isDebug = isDebug;
        return section;
    }

  private:
    std::vector<InspectorSection>& sections_;
    std::size_t used_ = 0;
};

// The live items of the good in one of the building's id lists.
std::int64_t countOf(const Simulation& sim, const std::vector<std::int64_t>& list, Good good);

// A good on its way to the building and the estimate of its arrival.
struct Arrival {
    const Item* item = nullptr;
    std::optional<double> eta;
    std::size_t order = 0; // its place among the building's live incoming goods
};
// The building's incoming goods that still exist, soonest first (no estimate last, in list order),
// written into `into`.
void arrivals(const Simulation& sim, RouteReader& routes, const Building& b, std::vector<Arrival>& into);

// Staff, inputs and production of a finished workplace.
void staffRows(const Simulation& sim, const Building& b, Rows& rows);
void inputRows(const Simulation& sim, const Building& b, Rows& rows);
void depositRow(const Simulation& sim, const Building& b, Rows& rows);
void hiringRow(const Simulation& sim, const Building& b, Rows& rows);
void outputRows(const Simulation& sim, const Building& b, Rows& rows);
void landRows(const Simulation& sim, const Building& b, Rows& rows);
void efficiencyRows(const Building& b, Rows& rows);

// Homes and special buildings.
void watchtowerRows(const Simulation& sim, const Building& b, Rows& rows);
void homeRows(const Simulation& sim, const Building& b, Rows& rows);
void serviceRows(const Simulation& sim, const Building& b, Rows& rows);
void festivalRows(const Simulation& sim, const Building& b, Rows& rows);

// Goods: the pantry reserve, the next delivery, stores, trade and the goods on their way.
void pantryReserveRow(const Simulation& sim, const Building& b, Rows& rows);
void nextDeliveryRow(const std::vector<Arrival>& arrivals, Rows& rows);
// Each adds its section where the building has one.
void inventorySection(const Simulation& sim, const Building& b, Sections& sections);
void tradeSection(const Simulation& sim, const Building& b, Sections& sections);
void onTheWaySection(const Simulation& sim, const std::vector<Arrival>& arrivals, Sections& sections);

// The diagnostic section that ends every building card.
void debugSection(const Simulation& sim, const Building& b, Sections& sections);

} // namespace Inspector::Card
} // namespace om
