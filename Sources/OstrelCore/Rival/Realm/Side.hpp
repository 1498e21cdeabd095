// Side: the side a seat of a match plays on, which decides who its teammates are: the world realm's
// side, a team's side, or a side of the seat's own.
#pragma once

#include <cstdint>

namespace om {

struct Side {
    enum class Kind : std::uint8_t {
        world, // the world realm, its co-op partners and the AI realms of its team
        team,  // the realms of one team not on the world's side; `number` is the team
        own,   // a human opponent without a team; `number` is its seat
    };
    Kind kind = Kind::world;
    std::int64_t number = 0;

    friend constexpr bool operator==(const Side&, const Side&) = default;
};

} // namespace om
