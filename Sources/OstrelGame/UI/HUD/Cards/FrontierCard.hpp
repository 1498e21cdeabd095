// FrontierCard: the words of a neighbouring realm's frontier card (its kind, the relation with its
// countdown, the reading of that frontier, the soldiers-abroad line) and which of the player's soldiers
// abroad count for a realm. Read only.
#pragma once

#include "OstrelCore/MatchView/FrontierView.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class Simulation;
struct FrontierState;

namespace FrontierCard {

// "Ally" for a teammate, "Player" for a realm played by a person, else the difficulty ("Steady").
std::string kindTag(bool teammates, const Simulation* realm, RivalDifficulty difficulty);
// "Relations · Treaty · 1m 1s remaining": the status, and the time left when the relation expires.
std::string relationText(const DiploRelation& relation, std::int64_t now);
// The same written into `into`, whose storage serves again.
void relationText(const DiploRelation& relation, std::int64_t now, std::string& into);

struct Reading {
    std::string text;
    std::uint32_t rgb = 0;
};
// The one-line reading of the frontier: outcome, teammate, towers standing (`towers` is none without
// the realm's own world), raiders, not yet sighted, or sighted.
Reading reading(const FrontierState& state, bool teammates, std::optional<std::int64_t> towers);
// The same reading's text written into `into` (whose storage serves again); its colour.
std::uint32_t reading(const FrontierState& state, bool teammates, std::optional<std::int64_t> towers,
                      std::string& into);

// The player's soldiers abroad that count for the realm: all of them against a single neighbour, else
// those standing in its land, or, standing in no realm's land, posted in it.
std::vector<std::int64_t> soldiersAbroad(const Simulation& own, const Simulation* realm,
                                         std::int64_t neighbours);
// The least sortie supply left among the soldiers found, the full supply when none is found.
std::int64_t supplyLeft(const Simulation& own, std::span<const std::int64_t> ids);
// "3 of your soldiers beyond the border · supplies 45 s", after the prefix.
std::string expeditionText(std::string_view prefix, std::size_t count, std::int64_t supply);

} // namespace FrontierCard

} // namespace om
