// A match of several realms on one hand-made flat meadow: every realm founded around its own hall and
// linked to the world realm as a new game links them.
#pragma once

#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/FlatMeadow.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace om::test {

// One realm besides the world: AI-played with a difficulty, else played by a person.
struct MeadowSeat {
    Tile hall;
    std::optional<RivalDifficulty> difficulty;
    bool opponent = false;
    std::optional<std::int64_t> team;

    MeadowSeat(Tile hall_, std::optional<RivalDifficulty> difficulty_ = RivalDifficulty::steady,
               bool opponent_ = false, std::optional<std::int64_t> team_ = std::nullopt)
        : hall(hall_), difficulty(difficulty_), opponent(opponent_), team(team_) {}
};

struct MeadowMatchRules {
    std::int64_t width = 48;
    std::int64_t height = 32;
    Tile worldHall{8, 16};
    std::optional<std::int64_t> worldTeam;
    bool trade = false;
    bool diplomacy = false;
    bool ledger = false;
};

inline std::unique_ptr<Simulation> meadowMatch(const MeadowMatchRules& rules,
                                               const std::vector<MeadowSeat>& seats) {
    const std::uint64_t seed = 21;
    const WorldGenerator::Result world = flatMeadowWorld(rules.width, rules.height, rules.worldHall, seed);
    const auto ledger = [&] { return rules.ledger ? std::optional<ItemLedger>(ItemLedger{}) : std::nullopt; };
    auto sim = std::make_unique<Simulation>(world, seed, rules.worldHall, std::nullopt, ledger());
    if (rules.trade) sim->state.trade = TradeState{};
    if (rules.diplomacy) sim->state.diplomacy = DiplomacyState{};
    std::vector<Frontier::Founding> entries;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        auto rival = std::make_unique<Simulation>(world, seed, seats[i].hall, seed + i + 1, ledger());
        if (rules.trade) rival->state.trade = TradeState{};
        entries.push_back({std::move(rival), seats[i].difficulty, std::nullopt, seats[i].opponent,
                           seats[i].team, std::nullopt});
    }
    Frontier::found(*sim, rules.worldTeam, std::nullopt, std::move(entries));
    return sim;
}

} // namespace om::test
