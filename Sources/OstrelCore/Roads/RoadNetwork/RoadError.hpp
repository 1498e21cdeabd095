// RoadError: why a road edit was refused; its description is the message shown to the player.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <string>
#include <utility>

namespace om {

struct RoadError {
    enum class Kind : std::uint8_t {
        blocked,
        outsideTerritory,
        notRemovable,
        waterway,
        tooShort,
        notContiguous,
        duplicate,
        busy
    };

    Kind kind = Kind::tooShort;
    Tile tile;        // the payload of blocked and outsideTerritory
    std::string text; // the payload of notRemovable and waterway

    static RoadError blocked(Tile at) { return {Kind::blocked, at, {}}; }
    static RoadError outsideTerritory(Tile at) { return {Kind::outsideTerritory, at, {}}; }
    static RoadError notRemovable(std::string message) {
        return {Kind::notRemovable, {}, std::move(message)};
    }
    static RoadError waterway(std::string message) { return {Kind::waterway, {}, std::move(message)}; }
    static RoadError tooShort() { return {Kind::tooShort, {}, {}}; }
    static RoadError notContiguous() { return {Kind::notContiguous, {}, {}}; }
    static RoadError duplicate() { return {Kind::duplicate, {}, {}}; }
    static RoadError busy() { return {Kind::busy, {}, {}}; }

    // The message shown to the player: "Blocked at (3,4)", the payload text itself, "Road is too short", …
    std::string description() const;

    // The same case with equal payloads; the unused payload of a case takes no part.
    friend bool operator==(const RoadError& a, const RoadError& b);
};

} // namespace om
