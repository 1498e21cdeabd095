// Combat: the fixed numbers of fighting (blows, hit points and ranks by soldier kind, wall hit points,
// promotion costs) and the combat pop, one landed blow as the interface draws it.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace om {

struct Worker;

// One landed blow on a soldier or a wall, kept in memory for a short while.
struct CombatPop {
    // How many ticks after its own a pop stays listed.
    static constexpr std::int64_t life = 28;

    std::int64_t tick = 0;
    Vec2 pos;
    std::int64_t amount = 0;
    bool wall = false;  // struck a wall rather than a soldier
    bool fatal = false; // killed the soldier or broke the wall

    friend bool operator==(const CombatPop&, const CombatPop&) = default;
};

namespace Combat {

inline constexpr std::int64_t maxTier = 2;

// "I", "II" or "III"; ranks outside 0…2 are clamped first.
std::string_view tierName(std::int64_t tier);
std::int64_t baseHP(Profession kind);
std::int64_t baseDamage(Profession kind);
// Full hit points of the kind at the rank: base × (1 + 0.3 × rank), rounded half away from zero.
std::int64_t maxHP(Profession kind, std::int64_t tier);
// One blow against a soldier (none: no target given); a spearman strikes swordsmen and ostrelguards
// half as hard again.
double damage(Profession kind, std::int64_t tier, std::optional<Profession> against = std::nullopt);
// One blow against a wall, rounded half away from zero.
std::int64_t wallDamage(Profession kind, std::int64_t tier);
std::int64_t wallMaxHP(WallKind kind);
// Purses of coin a promotion to the rank costs: 2 to rank 1, 4 above.
std::int64_t upgradeCost(std::int64_t toTier);

// The worker's rank (0 without a soldier part or a recorded rank), its full and its current hit points.
std::int64_t tier(const Worker& worker);
std::int64_t maxHP(const Worker& worker);
std::int64_t hp(const Worker& worker);

} // namespace Combat
} // namespace om
