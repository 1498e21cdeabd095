// PlacementError: why a building may not stand where asked, with the text the player sees; and
// RotateError, why a building cannot be turned.
#pragma once

#include "OstrelCore/Systems/CivicChapters/CivicChapter.hpp"

#include <cstdint>
#include <string>

namespace om {

struct PlacementError {
    // In the order the placement rules test them.
    enum class Kind : std::uint8_t {
        locked,
        outOfBounds,
        outsideTerritory,
        badGround,
        occupied,
        vegetation,
        tooSteep,
        badFlag,
        notRock,
        unexplored,
        onePerSettlement,
        needsTradeFlag,
        needsWater
    };

    Kind kind = Kind::outOfBounds;
    CivicChapter chapter = CivicChapter::homestead; // the payload of `locked`

    constexpr PlacementError() = default;
    constexpr PlacementError(Kind k) : kind(k) {} // NOLINT: every case but `locked` is just its kind
    static constexpr PlacementError locked(CivicChapter opens) {
        PlacementError e(Kind::locked);
        e.chapter = opens;
        return e;
    }

    std::string description() const;

    // The same case; for `locked`, the same chapter.
    friend constexpr bool operator==(const PlacementError& a, const PlacementError& b) {
        return a.kind == b.kind && (a.kind != Kind::locked || a.chapter == b.chapter);
    }
};

struct RotateError {
    enum class Kind : std::uint8_t { noRoom, cannotRotate, flagInUse };

    Kind kind = Kind::cannotRotate;
    PlacementError placement; // the payload of `noRoom`

    static RotateError noRoom(PlacementError why) { return {Kind::noRoom, why}; }

    // The placement text for `noRoom`, except that a refused flag site reads "No room for the flag on
    // that side".
    std::string description() const;

    friend bool operator==(const RotateError& a, const RotateError& b) {
        return a.kind == b.kind && (a.kind != Kind::noRoom || a.placement == b.placement);
    }
};

} // namespace om
