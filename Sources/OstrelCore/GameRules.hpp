// GameRules: the complete description of a match before it starts (seed, map, realm seats,
// victory, trade and diplomacy), its validation and its presets; FactionSlot is one realm seat.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/RealmColour.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"
#include "OstrelCore/World/WorldGenerator/MapSize.hpp"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace om {

enum class FactionKind : std::uint8_t { human, ai };

template <>
struct EnumTraits<FactionKind> {
    static constexpr auto names = std::to_array<std::string_view>({"human", "ai"});
};

// How a match is won: by the siege of the realms' halls.
enum class VictoryRules : std::uint8_t { hallSiege };

template <>
struct EnumTraits<VictoryRules> {
    static constexpr auto names = std::to_array<std::string_view>({"hallSiege"});
};

// One realm seat of the rules.
struct FactionSlot {
    FactionKind kind = FactionKind::human;
    std::optional<RivalDifficulty> difficulty; // required for an AI seat, ignored for a human one
    std::optional<std::string> name;           // in cleaned form
    std::optional<RealmColour> colour;
    std::optional<std::int64_t> team; // 1 to 4; absent means no team

    // A human seat with no optional field set.
    static FactionSlot human() { return {}; }
    // An AI seat of that difficulty with no other optional field set.
    static FactionSlot ai(RivalDifficulty difficulty) { return {FactionKind::ai, difficulty, {}, {}, {}}; }

    friend bool operator==(const FactionSlot&, const FactionSlot&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{
            json::field("kind", &FactionSlot::kind), json::field("difficulty", &FactionSlot::difficulty),
            json::field("name", &FactionSlot::name), json::field("colour", &FactionSlot::colour),
            json::field("team", &FactionSlot::team)};
    }
};

struct GameRules {
    class Invalid;

    std::uint64_t seed = 0;
    MapSize mapSize = MapSize::standard;
    std::vector<FactionSlot> factions; // in seat order; a seat's index is its slot
    VictoryRules victory = VictoryRules::hallSiege;
    bool tradeEnabled = false;
    bool diplomacyEnabled = false;

    static constexpr std::int64_t maxFactions = 6;

    GameRules() = default;
    // Rules of hall-siege victory with trade and diplomacy off.
    GameRules(std::uint64_t seed, MapSize mapSize, std::vector<FactionSlot> factions)
        : seed(seed), mapSize(mapSize), factions(std::move(factions)) {}

    // Throws Invalid unless the rules can start a match on one machine or in co-op (one or two humans).
    void validate() const;
    // validate(), then throws Invalid (localHumans) unless exactly one seat is human.
    void validateLocal() const;

    // The first human seat, if any.
    std::optional<std::int64_t> humanSlot() const;
    // The AI seats, ascending.
    std::vector<std::int64_t> aiSlots() const;
    // Every seat but humanSlot, ascending.
    std::vector<std::int64_t> otherSlots() const;
    // True when `slot` is a second human seat playing against the first human rather than with
    // it: their teams differ (two absent teams count as the same). False for any other seat,
    // including a slot that names no seat.
    bool isHumanOpponent(std::int64_t slot) const;

    // Large map, the player against one AI of that difficulty.
    static GameRules classic1v1(std::uint64_t seed, RivalDifficulty difficulty);
    // The player alone on a map of that size.
    static GameRules solo(std::uint64_t seed, MapSize size);
    // The player against one AI per difficulty listed; without a size the map is huge for four or
    // more opponents and large otherwise.
    static GameRules skirmish(std::uint64_t seed, const std::vector<RivalDifficulty>& opponents,
                              std::optional<MapSize> size = std::nullopt);

    friend bool operator==(const GameRules&, const GameRules&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("seed", &GameRules::seed),
                            json::field("mapSize", &GameRules::mapSize),
                            json::field("factions", &GameRules::factions),
                            json::field("victory", &GameRules::victory),
                            json::field("tradeEnabled", &GameRules::tradeEnabled),
                            json::field("diplomacyEnabled", &GameRules::diplomacyEnabled)};
    }
};

// Why rules cannot start a match; what() and description() give the text shown to the player.
class GameRules::Invalid : public std::exception {
  public:
    enum class Kind : std::uint8_t {
        factionCount,        // number(): the seat count
        humans,              // number(): the human seat count
        aiWithoutDifficulty, // number(): the slot
        mapTooSmall,         // size() and minimum()
        badName,             // number(): the slot
        badTeam,             // number(): the slot
        sameColour,          // number(): the slot
        localHumans,
        oneTeam,
    };

    static Invalid factionCount(std::int64_t count) { return {Kind::factionCount, count}; }
    static Invalid humans(std::int64_t count) { return {Kind::humans, count}; }
    static Invalid aiWithoutDifficulty(std::int64_t slot) { return {Kind::aiWithoutDifficulty, slot}; }
    static Invalid mapTooSmall(MapSize size, MapSize minimum) {
        return {Kind::mapTooSmall, 0, size, minimum};
    }
    static Invalid badName(std::int64_t slot) { return {Kind::badName, slot}; }
    static Invalid badTeam(std::int64_t slot) { return {Kind::badTeam, slot}; }
    static Invalid sameColour(std::int64_t slot) { return {Kind::sameColour, slot}; }
    static Invalid localHumans() { return {Kind::localHumans, 0}; }
    static Invalid oneTeam() { return {Kind::oneTeam, 0}; }

    Kind kind() const { return kind_; }
    std::int64_t number() const { return number_; }
    MapSize size() const { return size_; }
    MapSize minimum() const { return minimum_; }

    // The exact message shown to the player.
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    friend bool operator==(const Invalid& a, const Invalid& b) {
        return a.kind_ == b.kind_ && a.number_ == b.number_ && a.size_ == b.size_ && a.minimum_ == b.minimum_;
    }

  private:
    Invalid(Kind kind, std::int64_t number, MapSize size = MapSize::standard,
            MapSize minimum = MapSize::standard);

    Kind kind_;
    std::int64_t number_;
    MapSize size_;
    MapSize minimum_;
    std::string description_;
};

} // namespace om
