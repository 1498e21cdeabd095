// RivalBrainState: everything the AI of a realm remembers from one thinking pass to the next:
// raids, scouting, intrusions, placement waits, goals, paused workplaces and its status line.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

struct RivalBrainState {
    // The status of a new record.
    static constexpr std::string_view foundingStatus = "Founding the settlement";

    RivalDifficulty difficulty = RivalDifficulty::steady;
    std::optional<std::int64_t> lastRaidTick;
    std::int64_t raidsSent = 0;
    std::vector<std::int64_t> party; // worker ids of the raiding party under way
    std::optional<Tile> partyTarget;
    std::optional<std::int64_t> scout; // worker id of the soldier out scouting
    std::int64_t scoutTrips = 0;
    std::optional<std::int64_t> lastScoutTick;
    std::optional<std::int64_t> scoutRetried; // the trip whose direction a second scout has tried
    std::optional<std::int64_t> intrusionSince;
    std::optional<std::int64_t> quietSince;
    // By building type case name, or the name of a purpose with a wait of its own: no new try before this
    // tick.
    std::map<std::string, std::int64_t> retryAfter;
    std::optional<Tile> ironGoal;
    std::optional<std::vector<Tile>> surveySkip;
    // Frontier spots where no push tower could be joined to the roads, or whose tower stalled and was
    // given up, since the last one was placed.
    std::optional<std::vector<Tile>> pushSkip;
    // The aim of a push that went round what walls off the straight way, and the length of the way on
    // foot to it then: the push's bound counts that way rather than the straight one.
    std::optional<Tile> pushWayGoal;
    std::optional<std::int64_t> pushWayLength;
    std::optional<std::int64_t> shortHandedSince;
    std::optional<bool> toolsMothballed;
    std::map<std::string, std::int64_t> strandedSince; // by building id in decimal: first seen stranded
    std::optional<std::vector<BuildingType>> replacements;
    std::optional<std::vector<std::vector<Good>>> starvedLog;
    std::optional<std::vector<std::vector<std::int64_t>>> stockLog;
    std::optional<std::vector<std::int64_t>> handsPaused; // building ids
    std::optional<std::vector<std::int64_t>> handsRested; // building ids
    // In a team's war, the seat of the enemy the realm faced when it last thought: it holds to that enemy
    // while their match is open (see Simulation::aiTarget).
    std::optional<std::int64_t> aim;
    std::string status{foundingStatus};

    RivalBrainState() = default;
    // A new memory for an AI of that level.
    explicit RivalBrainState(RivalDifficulty difficulty_) : difficulty(difficulty_) {}

    friend bool operator==(const RivalBrainState&, const RivalBrainState&) = default;

    static constexpr auto jsonFields() {
        using R = RivalBrainState;
        return json::Fields{json::field("difficulty", &R::difficulty),
                            json::field("lastRaidTick", &R::lastRaidTick),
                            json::field("raidsSent", &R::raidsSent),
                            json::field("party", &R::party),
                            json::field("partyTarget", &R::partyTarget),
                            json::field("scout", &R::scout),
                            json::field("scoutTrips", &R::scoutTrips),
                            json::field("lastScoutTick", &R::lastScoutTick),
                            json::field("scoutRetried", &R::scoutRetried),
                            json::field("intrusionSince", &R::intrusionSince),
                            json::field("quietSince", &R::quietSince),
                            json::field("retryAfter", &R::retryAfter),
                            json::field("ironGoal", &R::ironGoal),
                            json::field("surveySkip", &R::surveySkip),
                            json::field("pushSkip", &R::pushSkip),
                            json::field("pushWayGoal", &R::pushWayGoal),
                            json::field("pushWayLength", &R::pushWayLength),
                            json::field("shortHandedSince", &R::shortHandedSince),
                            json::field("toolsMothballed", &R::toolsMothballed),
                            json::field("strandedSince", &R::strandedSince),
                            json::field("replacements", &R::replacements),
                            json::field("starvedLog", &R::starvedLog),
                            json::field("stockLog", &R::stockLog),
                            json::field("handsPaused", &R::handsPaused),
                            json::field("handsRested", &R::handsRested),
                            json::field("aim", &R::aim),
                            json::field("status", &R::status)};
    }
};

} // namespace om
