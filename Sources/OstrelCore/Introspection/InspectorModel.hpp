// The inspector's plain values: a row (caption, text, tone, link, meter), a titled section of rows,
// and the model of one thing: its title, subtitle, sections and what to highlight in the world.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

struct InspectorRow {
    // The colouring of a row.
    enum class Tone : std::uint8_t { normal, good, warn, bad, dim };

    std::string label;
    std::string value;
    std::optional<EntityRef> link;
    Tone tone = Tone::normal;
    std::optional<double> meter; // a fraction shown as a bar beside the row

    InspectorRow(std::string label_, std::string value_, std::optional<EntityRef> link_ = std::nullopt,
                 Tone tone_ = Tone::normal, std::optional<double> meter_ = std::nullopt)
        : label(std::move(label_)), value(std::move(value_)), link(link_), tone(tone_), meter(meter_) {}
};

struct InspectorSection {
    std::string title; // empty for the untitled first section of a model
    std::vector<InspectorRow> rows;
    bool isDebug = false; // diagnostic rows rather than player information
};

struct InspectorModel {
    EntityRef ref;
    std::string title;
    std::string subtitle;
    std::vector<InspectorSection> sections;
    std::vector<Vec2> highlightPath; // world points in walking order
    std::vector<std::int64_t> highlightWorkers;
    std::vector<std::int64_t> highlightNodes;
};

} // namespace om
