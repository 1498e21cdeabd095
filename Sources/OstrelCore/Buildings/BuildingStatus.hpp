// BuildingStatus: the one-line status a building shows: working, or idle, waiting or blocked
// with a text; only blocked counts as a problem.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace om {

struct BuildingStatus {
    enum class Kind : std::uint8_t { working, idle, waiting, blocked };

    Kind kind = Kind::idle;
    std::string detail; // the text of idle, waiting and blocked; unused by working

    static BuildingStatus working() { return {Kind::working, {}}; }
    static BuildingStatus idle(std::string text) { return {Kind::idle, std::move(text)}; }
    static BuildingStatus waiting(std::string text) { return {Kind::waiting, std::move(text)}; }
    static BuildingStatus blocked(std::string text) { return {Kind::blocked, std::move(text)}; }

    // Becomes the case with the text; the text is written only when it differs, so a status that stays
    // as it was costs no new text.
    void set(Kind to, std::string_view text) {
        kind = to;
        if (detail != text) detail.assign(text);
    }

    // "Working" for working, else the status's own text.
    std::string_view text() const { return kind == Kind::working ? std::string_view("Working") : detail; }
    bool isProblem() const { return kind == Kind::blocked; }

    // The same case and, except for working, the same text.
    friend bool operator==(const BuildingStatus& a, const BuildingStatus& b) {
        return a.kind == b.kind && (a.kind == Kind::working || a.detail == b.detail);
    }
};

template <>
struct EnumTraits<BuildingStatus::Kind> {
    static constexpr auto names = std::to_array<std::string_view>({"working", "idle", "waiting", "blocked"});
};

namespace json {

// {"working": {}}, {"idle": {"_0": text}}, {"waiting": {"_0": text}}, {"blocked": {"_0": text}}.
template <>
struct Codec<BuildingStatus> {
    static Value write(const BuildingStatus& status);
    static BuildingStatus read(const Value& v);
};

} // namespace json
} // namespace om
