// Frontier: founding and linking the realms of a match, stepping every other realm inside the world
// realm's tick, and keeping their nature, ground, foreign masks and sight shared.
#pragma once

#include "OstrelCore/RealmColour.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"
#include "OstrelCore/World/Terrain/Flora.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om {

class Simulation;
class FrontierHub;

namespace Frontier {

// One other realm of a new match: AI-played when it has a difficulty.
struct Founding {
    std::unique_ptr<Simulation> sim;
    std::optional<RivalDifficulty> difficulty;
    std::optional<std::string> name;
    bool opponent = false;
    std::optional<std::int64_t> team;
    std::optional<RealmColour> colour;
};

// Names every realm of a new match and keeps its team and seat colour in its record, gives the AI
// realms their memory and the world its records against them, and links them to the world.
void found(Simulation& world, std::optional<std::int64_t> playerTeam, std::optional<RealmColour> playerColour,
           std::vector<Founding> rivals);
// Links the other realms (in seat order) to the world realm, after a new game or a load.
void attach(Simulation& world, std::vector<std::unique_ptr<Simulation>> rivals);
// In the world realm, steps every other realm once, each followed on contact ticks by its meeting with
// the world, and then lets the co-op seats meet; in any other realm, does nothing.
void update(Simulation& sim);
// A realm the AI plays: one without a realm record, or whose record says so.
bool isAIPlayed(const Simulation& realm);
// The tick of every 100 on which the AI of spoke i thinks.
constexpr std::int64_t thinkPhase(std::int64_t i) { return (i * 13 + 37) % 100; }

// ---- Shared nature, ground, masks and sight ----

// Carries nature changed in `from` since the shared base to `to`, and marks in `to` the tiles whose
// nature `from` or one of `others` holds.
void pushNature(const Simulation& from, Simulation& to, std::vector<Flora>& base,
                std::span<const Simulation* const> others);
// Carries corner heights changed in `from` since they were last seen to `to`, once per terrain version.
void pushGround(const Simulation& from, Simulation& to, std::vector<float>& seen,
                std::vector<float>& otherSeen, std::int64_t& key);
// Settles the corner heights of the world and one other realm once, when they are linked.
void reconcileGround(Simulation& world, Simulation& realm);
// Rebuilds the realm's foreign mask from the others when their versions moved since `key`.
void refreshMask(Simulation& of, std::span<const Simulation* const> from, std::vector<std::int64_t>& key);
// Each realm marks explored what the other has explored.
void shareSight(Simulation& a, Simulation& b);

// ---- Steps other systems fill ----

// Whether a meeting now may note a first sighting: on every 100th tick of the world's clock, for the
// world's own fronts and the co-op seat fronts alike (a seat realm's own clock is one ahead by then).
inline bool sightingDue(const std::int64_t worldTick) { return worldTick % 100 == 0; }
// A full AI pass (economy, trade and military) for the realm against the enemy.
void aiThink(Simulation& realm, Simulation& enemy);
// The AI's economy and trade steps for a realm with nobody to face.
void aiEconomyAndTrade(Simulation& realm);
// The AI's economy step alone, for a person's realm the AI runs.
void aiEconomy(Simulation& realm, Simulation& enemy);
// The AI's turn on the spoke's slot: the realm of spoke k, or, for k = the spoke count, the world's own.
void think(Simulation& world, std::int64_t spoke, std::int64_t tick);

} // namespace Frontier
} // namespace om
