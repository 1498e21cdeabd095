// OstrelwardKeep: the keep's name, its garrison and supply numbers, and its three construction stages.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace om::OstrelwardKeep {

inline constexpr std::string_view name = "Ostrelward Keep";
// Soldiers one keep holds.
inline constexpr std::int64_t garrisonCap = 4;
// Stock targets in meal and drink units; the keep asks for up to one and a half times them.
inline constexpr std::int64_t mealTarget = 8;
inline constexpr std::int64_t beerTarget = 8;
// Ticks between two meals of the garrison, and how long the service lasts once the meals ran out.
inline constexpr std::int64_t mealInterval = 1200;
inline constexpr std::int64_t graceTicks = 900;

struct Stage {
    std::string_view name;
    std::string_view czech;
    std::vector<GoodAmount> cost;
};

// Foundations, body, walkway: the stages in building order.
const std::vector<Stage>& stages();
// The three stages' goods together: stone 28, plank 16, bricks 8, iron 2, cloth 2.
const std::vector<GoodAmount>& totalCost();

} // namespace om::OstrelwardKeep
