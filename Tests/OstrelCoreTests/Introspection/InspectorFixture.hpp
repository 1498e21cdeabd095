// Helpers for the inspector tests: a card or a list of rows written out line by line (caption,
// text, tone and link), so that a card compares against a small golden list.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <string>
#include <vector>

namespace om::test {

inline std::string toneText(InspectorRow::Tone tone) {
    constexpr const char* names[] = {"normal", "good", "warn", "bad", "dim"};
    return names[static_cast<int>(tone)];
}

// "Caption | text | tone", then " -> kind#id" for a link and " [meter]" for a meter.
inline std::string rowText(const InspectorRow& row) {
    std::string text = row.label + " | " + row.value + " | " + toneText(row.tone);
    if (row.link) text += " -> " + std::string(caseName(row.link->kind)) + "#" + std::to_string(row.link->id);
    if (row.meter) text += " [meter]";
    return text;
}

inline std::vector<std::string> rowsText(const std::vector<InspectorRow>& rows) {
    std::vector<std::string> lines;
    for (const InspectorRow& row : rows)
        lines.push_back(rowText(row));
    return lines;
}

// Every section: "== title" ("== title (debug)" for a debug section), then its rows.
inline std::vector<std::string> cardText(const InspectorModel& model) {
    std::vector<std::string> lines{"# " + model.title, "# " + model.subtitle};
    for (const InspectorSection& section : model.sections) {
        lines.push_back("== " + section.title + (section.isDebug ? " (debug)" : ""));
        for (const InspectorRow& row : section.rows)
            lines.push_back(rowText(row));
    }
    return lines;
}

// The lines of one section, found by title; empty when the card has no such section.
inline std::vector<std::string> sectionText(const InspectorModel& model, const std::string& title) {
    for (const InspectorSection& section : model.sections)
        if (section.title == title) return rowsText(section.rows);
    return {};
}

// The live items of the good in one of the building's lists.
inline std::int64_t countOf(const Simulation& sim, const Building& b, Good good, ItemSlot slot) {
    const std::vector<std::int64_t>& list = slot == ItemSlot::input    ? b.inputs
                                            : slot == ItemSlot::output ? b.outputs
                                                                       : b.storage;
    std::int64_t count = 0;
    for (const std::int64_t id : list)
        if (const Item* item = sim.state.items.find(id); item && item->good == good) ++count;
    return count;
}

inline std::vector<std::string> sectionTitles(const InspectorModel& model) {
    std::vector<std::string> titles;
    for (const InspectorSection& section : model.sections)
        titles.push_back(section.title);
    return titles;
}

} // namespace om::test
