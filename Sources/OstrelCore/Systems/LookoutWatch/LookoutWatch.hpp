// LookoutWatch: the rules of lookout towers and their archers (places on the platform, reach, height,
// cover, the radii of a capture, the stone enlargement); TowerWatch: a posted soldier's tick on a tower.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om::LookoutWatch {

// Places on the platform: 2 on a Lookout Tower, 4 on a Stone Watchtower.
constexpr std::int64_t capacity(std::int64_t level) { return level < 1 ? 2 : 4; }
// How far an archer or crossbowman strikes from the platform: 11 tiles, 14 from a Stone Watchtower.
constexpr double archerReach(std::int64_t level) { return level <= 0 ? 11.0 : 14.0; }
// The height above the ground at which a soldier on the platform is drawn, in world units.
constexpr double platformHeight(std::int64_t level) { return level <= 0 ? 0.97 : 1.12; }
// The cover an elevated soldier gets in a skirmish.
inline constexpr double coverFactor = 0.5;
// Around another realm's tower: its soldiers within this stop a capture; an own soldier must stand
// within the claim radius to make one (world units from the tower's centre).
inline constexpr double secureRadius = 6.0;
inline constexpr double claimRadius = 2.5;

inline constexpr std::string_view stoneName = "Stone Watchtower";
inline constexpr std::string_view stoneCzech = "Kamenná strážní věž";
inline constexpr std::string_view lookoutCzech = "Hláska";
// The land the enlargement adds around the tower, in tiles.
inline constexpr std::int64_t stoneLand = 6;
// The cost of enlarging a lookout tower into the Stone Watchtower.
inline constexpr std::array<GoodAmount, 2> stoneCost{{{Good::stone, 8}, {Good::plank, 3}}};

// Where a posted soldier stands on the platform, by his place in the crew modulo 4, from the tile centre.
inline constexpr std::array<Vec2, 4> slots{{{-0.1, -0.1}, {0.1, 0.1}, {0.1, -0.1}, {-0.1, 0.1}}};
// Where a soldier on the platform is drawn, by his place among those aboard (never negative).
inline constexpr std::array<Vec2, 4> perchOffsets{
    {{0.17, -0.17}, {-0.17, 0.17}, {0.17, 0.17}, {-0.17, -0.17}}};
constexpr Vec2 perch(std::int64_t level, std::int64_t index) {
    return perchOffsets[static_cast<std::size_t>(index % capacity(level))];
}

} // namespace om::LookoutWatch

namespace om {
class Simulation;
struct Worker;
struct SoldierState;
} // namespace om

namespace om::TowerWatch {

// One tick of a soldier posted on a tower or holding one: he takes his slot on the platform once he
// has stopped at the tower or its flag, and loses the post when the tower lapses, when he cannot shoot
// or when he stopped anywhere else. The caller writes the worker and his soldier state back.
void tend(Simulation& sim, Worker& worker, SoldierState& soldier);

} // namespace om::TowerWatch
