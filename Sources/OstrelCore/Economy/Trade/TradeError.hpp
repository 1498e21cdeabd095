// TradeError: why a trade flag or a trade road was refused, with the text the player sees.
#pragma once

#include <cstdint>
#include <string>

namespace om {

enum class TradeError : std::uint8_t {
    disabled,
    notBorder,
    occupied,
    notPost,
    noDonkey,
    noWay,
    noPartner,
    atWar,
    tooLong,
    noOffer,
    declined,
};

// The longest trade road, in steps of open land.
inline constexpr std::int64_t tradeRoadMaxSteps = 120;

inline std::string description(TradeError e) {
    switch (e) {
    case TradeError::disabled:
        return "Trade is off in this game";
    case TradeError::notBorder:
        return "Plant a trade flag on your own land, right at the border";
    case TradeError::occupied:
        return "Something is already here";
    case TradeError::notPost:
        return "Lay trade roads from a finished Trade Post";
    case TradeError::noDonkey:
        return "No donkey in the stalls for the rider — raise donkeys at a Donkey Farm";
    case TradeError::noWay:
        return "No open land leads from this post to that realm's border";
    case TradeError::noPartner:
        return "There is no such realm to trade with";
    case TradeError::atWar:
        return "No trade with a realm you are at war with";
    case TradeError::tooLong:
        return "That realm's border is more than " + std::to_string(tradeRoadMaxSteps) +
               " tiles of open land away";
    case TradeError::noOffer:
        return "That trade offer is no longer open";
    case TradeError::declined:
        return "They turned down a trade road lately — try again later";
    }
    return {};
}

} // namespace om
