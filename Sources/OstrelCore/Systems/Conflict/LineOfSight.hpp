// Walls between two realms that meet: whether a tile holds a built wall of either, whether the line
// between two points is clear of them, and the enemy wall a soldier can strike from where he stands.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Systems/Conflict/Fighter.hpp"

#include <cstdint>
#include <optional>

namespace om::Frontier {

// The tile lies on the first realm's map and some realm of the pair has a built wall on it.
bool solidWall(const Sides& sims, Tile t);
// No built wall of either realm stands on a tile strictly between the tiles of the two points.
bool clearLine(const Sides& sims, Vec2 a, Vec2 b);
// The tile index of the owner's built wall a soldier at `pos` can strike (within 1.6 of its centre,
// the nearest, then the lowest index); none when there is none.
std::optional<std::int64_t> enemyWall(Vec2 pos, const Simulation& owner);

} // namespace om::Frontier
