// FrontierHub: the world realm's link to the other realms of its match, one spoke per realm with the
// nature, ground and mask keys they share; never saved, rebuilt after every new game and load.
#pragma once

#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelCore/Rival/Frontier/TileChanges.hpp"
#include "OstrelCore/Systems/Conflict/Fighter.hpp"
#include "OstrelCore/World/Terrain/Flora.hpp"

#include <cstdint>
#include <vector>

namespace om {

class Simulation;

class FrontierHub {
  public:
    // One other realm of the match: spoke k is the world's `rivals[k]`.
    struct Spoke {
        std::vector<Flora> base;           // the nature last shared with the world; reservedBy always 0
        std::vector<std::int64_t> maskKey; // the versions this realm's foreign mask was built from
        std::vector<float> playerGround;   // the world's corner heights as last shared
        std::vector<float> rivalGround;    // this realm's corner heights as last shared
        std::int64_t playerGroundKey = 0;  // the world's terrain version at its last push
        std::int64_t rivalGroundKey = 0;   // this realm's terrain version at its last push
        // The places in the hub's list of changed tiles of the nature pushed to this realm, pushed from
        // it, and of its holder bits.
        TileChanges::Mark inbound = 0;
        TileChanges::Mark outbound = 0;
        TileChanges::Mark held = 0;
    };

    std::vector<Spoke> spokes; // in seat order: spoke k is seat k + 1
    std::vector<std::int64_t> playerMaskKey;

    // Per tile, bit s set when the realm of seat s ≥ 1 owns the tile or one of its workers reserved its
    // nature; made when the realms are linked and renewed after each realm's step (and meeting), so a
    // realm changed outside its own step is seen from its next step on. Realms of another map size set
    // no bit.
    std::vector<std::uint8_t> holders;
    // The tiles whose plants, reservations, land, holder bits or base changed, noted by every realm of
    // the match, so that nature is shared on them only.
    TileChanges changes;
    // Shares nature by visiting every tile, as a check on the list of changes (the result is the same).
    bool everyTile = false;
    // Scratch lists reused from tick to tick: the realms a mask is built from, and those a push of
    // nature counts as holders when the holders grid has no room for every seat.
    std::vector<const Simulation*> othersView;
    std::vector<const Simulation*> others;
    // Scratch of a meeting: the fighters of its two realms, the realms besides them, and its record.
    std::vector<Frontier::Fighter> fighters;
    std::vector<const Simulation*> thirds;
    FrontierState front;
};

} // namespace om
