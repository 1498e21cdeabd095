// HostJoin::Message: the nine co-op wire messages and their payload records (hello, resume, resume
// offer, lobby), with their compact JSON text read under the frame's bounds.
#pragma once

#include "OstrelCore/Coop/SeatOrder/SeatOrder.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/NewGameSetup.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace om::HostJoin {

// The save that follows a resuming hello: its length, its world's tick and fingerprint.
struct Resume {
    std::int64_t bytes = 0;
    std::int64_t tick = 0;
    std::uint64_t fingerprint = 0;

    friend bool operator==(const Resume&, const Resume&) = default;
    static constexpr auto jsonFields() {
        return json::Fields{json::field("bytes", &Resume::bytes), json::field("tick", &Resume::tick),
                            json::field("fingerprint", &Resume::fingerprint)};
    }
};

// The host's start of a match: the rules, the seats, the preplanned opening, and the save to resume.
struct Hello {
    GameRules rules;
    std::int64_t hostSeat = 0;
    std::int64_t joinSeat = 1;
    bool preplanned = false;
    std::optional<Resume> resume;
    // Set when both machines stream their turns: the host sends every tick's bundle without waiting for
    // the guest's turn, and the guest plays the bundles as they come. Absent: one tick per round trip.
    std::optional<bool> streamedTurns{};
    // The host's player's name, as the guest's `join` gives the guest's: the guest knows its partner by
    // it. Absent from a host that does not send it: the guest then goes by the host's realm name.
    std::optional<std::string> playerName{};

    bool streamed() const { return streamedTurns.value_or(false); }

    friend bool operator==(const Hello&, const Hello&) = default;
    static constexpr auto jsonFields() {
        return json::Fields{
            json::field("rules", &Hello::rules),          json::field("hostSeat", &Hello::hostSeat),
            json::field("joinSeat", &Hello::joinSeat),    json::field("preplanned", &Hello::preplanned),
            json::field("resume", &Hello::resume),        json::field("streamedTurns", &Hello::streamedTurns),
            json::field("playerName", &Hello::playerName)};
    }
};

// A saved shared match the host's lobby offers instead of a new game.
struct ResumeOffer {
    std::string name;
    std::int64_t day = 0;
    std::vector<std::string> names;

    friend bool operator==(const ResumeOffer&, const ResumeOffer&) = default;
    static constexpr auto jsonFields() {
        return json::Fields{json::field("name", &ResumeOffer::name), json::field("day", &ResumeOffer::day),
                            json::field("names", &ResumeOffer::names)};
    }
};

// What the guest's screen shows of the host's new-game choices.
struct Lobby {
    NewGameSetup setup;
    std::string seed; // as the host's player typed it
    bool preplanned = false;
    std::optional<ResumeOffer> resume;

    friend bool operator==(const Lobby&, const Lobby&) = default;
    static constexpr auto jsonFields() {
        return json::Fields{json::field("setup", &Lobby::setup), json::field("seed", &Lobby::seed),
                            json::field("preplanned", &Lobby::preplanned),
                            json::field("resume", &Lobby::resume)};
    }
};

// ---- the cases of a message ----

struct JoinMsg {
    static constexpr std::string_view caseName = "join";
    std::string name;
    // Set by a guest that can play streamed turns; a host that cannot ignores it.
    std::optional<bool> streamedTurns{};
    // Set on the answer of a host that is already playing a match to a guest that came too late.
    std::optional<bool> inMatch{};
    friend bool operator==(const JoinMsg&, const JoinMsg&) = default;
    static constexpr auto jsonFields() {
        return json::Fields{json::field("name", &JoinMsg::name),
                            json::field("streamedTurns", &JoinMsg::streamedTurns),
                            json::field("inMatch", &JoinMsg::inMatch)};
    }
};
struct LobbyMsg {
    static constexpr std::string_view caseName = "lobby";
    Lobby lobby;
    friend bool operator==(const LobbyMsg&, const LobbyMsg&) = default;
    static constexpr auto jsonFields() { return json::Fields{json::field("_0", &LobbyMsg::lobby)}; }
};
struct HelloMsg {
    static constexpr std::string_view caseName = "hello";
    Hello hello;
    friend bool operator==(const HelloMsg&, const HelloMsg&) = default;
    static constexpr auto jsonFields() { return json::Fields{json::field("_0", &HelloMsg::hello)}; }
};
struct SaveChunkMsg {
    static constexpr std::string_view caseName = "saveChunk";
    json::Bytes bytes;
    friend bool operator==(const SaveChunkMsg&, const SaveChunkMsg&) = default;
    static constexpr auto jsonFields() { return json::Fields{json::field("_0", &SaveChunkMsg::bytes)}; }
};
struct SeatOrderMsg {
    static constexpr std::string_view caseName = "seatOrder";
    SeatOrder order;
    friend bool operator==(const SeatOrderMsg&, const SeatOrderMsg&) = default;
    static constexpr auto jsonFields() { return json::Fields{json::field("_0", &SeatOrderMsg::order)}; }
};
struct AppliedMsg {
    static constexpr std::string_view caseName = "applied";
    std::vector<SeatOrder> orders;
    friend bool operator==(const AppliedMsg&, const AppliedMsg&) = default;
    static constexpr auto jsonFields() { return json::Fields{json::field("_0", &AppliedMsg::orders)}; }
};
struct TurnMsg {
    static constexpr std::string_view caseName = "turn";
    std::int64_t tick = 0;
    std::vector<SeatOrder> orders;
    // Streamed turns only: set on the last message of a player who leaves the match.
    std::optional<bool> leaving{};
    friend bool operator==(const TurnMsg&, const TurnMsg&) = default;
    static constexpr auto jsonFields() {
        return json::Fields{json::field("tick", &TurnMsg::tick), json::field("orders", &TurnMsg::orders),
                            json::field("leaving", &TurnMsg::leaving)};
    }
};
struct BundleMsg {
    static constexpr std::string_view caseName = "bundle";
    std::int64_t tick = 0;
    std::vector<SeatOrder> orders;
    std::uint64_t fingerprint = 0;
    // Streamed turns only: the tick of the newest turn the host had from the guest when it sent this
    // bundle (the guest times the round trip by it), and the leaving mark as in a turn.
    std::optional<std::int64_t> seen{};
    std::optional<bool> leaving{};
    friend bool operator==(const BundleMsg&, const BundleMsg&) = default;
    static constexpr auto jsonFields() {
        return json::Fields{json::field("tick", &BundleMsg::tick), json::field("orders", &BundleMsg::orders),
                            json::field("fingerprint", &BundleMsg::fingerprint),
                            json::field("seen", &BundleMsg::seen),
                            json::field("leaving", &BundleMsg::leaving)};
    }
};
struct DivergedMsg {
    static constexpr std::string_view caseName = "diverged";
    std::int64_t tick = 0;
    friend bool operator==(const DivergedMsg&, const DivergedMsg&) = default;
    static constexpr auto jsonFields() { return json::Fields{json::field("tick", &DivergedMsg::tick)}; }
};

using Message = std::variant<JoinMsg, LobbyMsg, HelloMsg, SaveChunkMsg, SeatOrderMsg, AppliedMsg, TurnMsg,
                             BundleMsg, DivergedMsg>;

// The compact JSON text of a message.
std::string writeMessage(const Message& message);
// Reads one message from a frame's payload, bounded by the frame's size, depth and value limits.
// Throws json::DecodeError.
Message readMessage(std::string_view text);

// The case name of a message ("turn", "bundle", …).
std::string_view messageName(const Message& message);

} // namespace om::HostJoin
