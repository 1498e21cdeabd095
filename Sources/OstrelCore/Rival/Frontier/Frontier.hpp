// Frontier: founding and linking the realms of a match, and stepping every other realm inside
// the world realm's tick.
#pragma once

#include "OstrelCore/Rival/RivalDifficulty.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace om {

class Simulation;

namespace Frontier {

// One other realm of a new match: AI-played when it has a difficulty.
struct Founding {
    std::unique_ptr<Simulation> sim;
    std::optional<RivalDifficulty> difficulty;
    std::optional<std::string> name;
    bool opponent = false;
    std::optional<std::int64_t> team;
};

// Names every realm of a new match, gives the AI realms their memory and the world its records
// against them, and links them to the world.
void found(Simulation& world, std::optional<std::int64_t> playerTeam, std::vector<Founding> rivals);
// Links the other realms (in seat order) to the world realm, after a new game or a load.
void attach(Simulation& world, std::vector<std::unique_ptr<Simulation>> rivals);
// In the world realm, steps every other realm once, each followed on contact ticks by its meeting with
// the world, and then lets the co-op seats meet; in any other realm, does nothing.
void update(Simulation& sim);
// The tick of every 100 on which the AI of spoke i thinks.
constexpr std::int64_t thinkPhase(std::int64_t i) { return (i * 13 + 37) % 100; }

} // namespace Frontier
} // namespace om
