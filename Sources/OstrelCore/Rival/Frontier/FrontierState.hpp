// FrontierState: the record of one front, a match between this realm and one other seen from
// this realm, with its sieges, outcome, first meeting, raids and newest news lines (FrontierNote).
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace om {

// How a front ended for the realm that keeps it; saved as "victory" or "defeat".
enum class FrontierOutcome : std::uint8_t { victory, defeat };

template <>
struct EnumTraits<FrontierOutcome> {
    static constexpr auto names = std::to_array<std::string_view>({"victory", "defeat"});
};

constexpr std::string_view rawValue(FrontierOutcome o) { return caseName(o); }
// The same outcome seen from the other side.
constexpr FrontierOutcome reversed(FrontierOutcome o) {
    return o == FrontierOutcome::victory ? FrontierOutcome::defeat : FrontierOutcome::victory;
}

// One dated news line of a front; `alarm` marks bad news.
struct FrontierNote {
    std::int64_t tick = 0;
    std::string text;
    bool alarm = false;

    friend bool operator==(const FrontierNote&, const FrontierNote&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("tick", &FrontierNote::tick),
                            json::field("text", &FrontierNote::text),
                            json::field("alarm", &FrontierNote::alarm)};
    }
};

struct FrontierState {
    // The news lines a front keeps, the newest ones.
    static constexpr std::size_t maxNotes = 16;

    std::string rivalName;
    RivalDifficulty difficulty = RivalDifficulty::steady;
    std::int64_t playerSiege = 0; // progress of the siege of this realm's hall
    std::int64_t rivalSiege = 0;  // progress of the siege of the other realm's hall
    std::optional<FrontierOutcome> outcome;
    std::optional<std::int64_t> outcomeTick;
    std::optional<std::int64_t> metTick; // first sighting; 0 between teammates
    std::int64_t raidsSeen = 0;
    std::vector<FrontierNote> notes; // oldest first, at most maxNotes
    std::int64_t raidersInLand = 0;
    std::optional<std::vector<FrontierNote>> mirrored; // lines for the other realm's own view

    FrontierState() = default;
    // A fresh front against the named realm of that level.
    FrontierState(std::string rivalName_, RivalDifficulty difficulty_)
        : rivalName(std::move(rivalName_)), difficulty(difficulty_) {}

    // Appends a news line and keeps only the newest maxNotes.
    void note(std::int64_t tick, std::string text, bool alarm);
    // A line both realms see: `text` for this side as `note` does, and `theirs` appended to `mirrored`.
    void note(std::int64_t tick, std::string text, bool alarm, std::string theirs, bool theirsAlarm);
    // The same front seen from the other side, kept against the realm called `name`: sieges
    // exchanged, outcome reversed, dates and raids copied, no notes, no raiders, nothing mirrored.
    FrontierState turnedRound(std::string name) const;

    friend bool operator==(const FrontierState&, const FrontierState&) = default;

    static constexpr auto jsonFields() {
        using F = FrontierState;
        return json::Fields{json::field("rivalName", &F::rivalName),
                            json::field("difficulty", &F::difficulty),
                            json::field("playerSiege", &F::playerSiege),
                            json::field("rivalSiege", &F::rivalSiege),
                            json::field("outcome", &F::outcome),
                            json::field("outcomeTick", &F::outcomeTick),
                            json::field("metTick", &F::metTick),
                            json::field("raidsSeen", &F::raidsSeen),
                            json::field("notes", &F::notes),
                            json::field("raidersInLand", &F::raidersInLand),
                            json::field("mirrored", &F::mirrored)};
    }
};

} // namespace om
