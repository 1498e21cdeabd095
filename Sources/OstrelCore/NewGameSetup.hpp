// NewGameSetup: the model behind the new-game screen and the co-op lobby (six seats, map size,
// switches, player name), kept normal after every change of its seats; LobbySlot is one seat.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/RealmColour.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"
#include "OstrelCore/World/WorldGenerator/MapSize.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace om {

// One seat of the lobby.
struct LobbySlot {
    enum class Kind : std::uint8_t { human, ai, closed };

    Kind kind = Kind::human;
    std::string name; // as typed; cleaned only when rules are made
    RealmColour colour = RealmColour::crimson;
    std::optional<std::int64_t> team;
    RivalDifficulty difficulty = RivalDifficulty::steady; // kept for every seat, used by AI seats

    LobbySlot() = default;
    // A seat with an empty name, no team and difficulty steady.
    LobbySlot(Kind kind, RealmColour colour) : kind(kind), colour(colour) {}

    friend bool operator==(const LobbySlot&, const LobbySlot&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("kind", &LobbySlot::kind), json::field("name", &LobbySlot::name),
                            json::field("colour", &LobbySlot::colour), json::field("team", &LobbySlot::team),
                            json::field("difficulty", &LobbySlot::difficulty)};
    }
};

template <>
struct EnumTraits<LobbySlot::Kind> {
    static constexpr auto names = std::to_array<std::string_view>({"human", "ai", "closed"});
};

// The saved form of a seat kind: "Human", "AI", "Closed".
std::string_view rawValue(LobbySlot::Kind kind);

namespace json {

template <>
struct Codec<LobbySlot::Kind> {
    static Value write(LobbySlot::Kind kind);
    static LobbySlot::Kind read(const Value& v);
};

} // namespace json

class NewGameSetup {
  public:
    MapSize mapSize = MapSize::large; // writing it directly does not check minimumMapSize
    bool tradeEnabled = false;
    bool diplomacyEnabled = false;
    std::string playerName; // becomes the name of seat 0

    static constexpr std::size_t maxSlots = 6;

    // Large map, seat 0 human, seat 1 AI, seats 2 to 5 closed, each seat in its own colour.
    NewGameSetup();

    const std::vector<LobbySlot>& slots() const { return slots_; }
    // Replaces the seats and normalises them against the seats held before. An empty list is
    // refused and leaves the setup unchanged.
    void setSlots(std::vector<LobbySlot> slots);
    // Replaces one seat and normalises; an index that names no seat changes nothing.
    void setSlot(std::size_t index, const LobbySlot& slot);

    // The smallest map for the seats that are not closed.
    MapSize minimumMapSize() const;
    // The difficulties of the AI seats, in seat order.
    std::vector<RivalDifficulty> opponents() const;

    // Seats 1 onwards, humans left alone: the first n become AI, the rest closed.
    void setOpponentCount(std::int64_t n);
    // For hosting co-op: seat 1 becomes human and seats 0 and 1 lose their teams. Needs two seats;
    // with fewer it changes nothing.
    void reserveJoinSeat();
    // For a game on one machine: every human seat after seat 0 becomes AI.
    void useLocalSeats();

    // The kinds the screen offers for a seat.
    static std::vector<LobbySlot::Kind> slotKinds(std::size_t slot, bool hosting);
    // The colours of every other seat that is not closed.
    std::set<RealmColour> coloursTaken(std::size_t except) const;

    // The rules of the match this setup describes: open seats in slot order.
    GameRules rules(std::uint64_t seed) const;
    // Absent when the rules pass GameRules::validate(), else its message word for word.
    std::optional<std::string> validationMessage() const;

    // The goods a newly founded settlement starts with.
    static const std::vector<GoodAmount>& startingTools();

    friend bool operator==(const NewGameSetup&, const NewGameSetup&) = default;

  private:
    friend struct json::Codec<NewGameSetup>;

    std::vector<LobbySlot> slots_;
};

namespace json {

// Reading a setup does not normalise its seats, but refuses a seat list of fewer than 1 or more
// than 6 seats.
template <>
struct Codec<NewGameSetup> {
    static Value write(const NewGameSetup& setup);
    static NewGameSetup read(const Value& v);
};

} // namespace json
} // namespace om
