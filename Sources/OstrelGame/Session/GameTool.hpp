// GameTool: the pointer tool of the game session, as the interface shows and picks it.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"

namespace om {

struct GameTool {
    enum class Kind : std::uint8_t { build, wall, select, road, waypost, demolish, survey, tradeFlag, order };
    Kind kind = Kind::select;
    BuildingType building = BuildingType{}; // for build
    WallKind wall = WallKind::palisade;     // for wall

    static GameTool build(BuildingType t) { return {Kind::build, t, WallKind::palisade}; }
    static GameTool walls(WallKind w) { return {Kind::wall, BuildingType{}, w}; }
    static GameTool of(Kind k) { return {k, BuildingType{}, WallKind::palisade}; }

    friend bool operator==(const GameTool& a, const GameTool& b) {
        return a.kind == b.kind && (a.kind != Kind::build || a.building == b.building) &&
               (a.kind != Kind::wall || a.wall == b.wall);
    }
};

} // namespace om
