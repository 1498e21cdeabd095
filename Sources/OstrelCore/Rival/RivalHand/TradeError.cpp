// The player's messages of the trade refusals.
#include "OstrelCore/Rival/RivalHand/TradeError.hpp"

namespace om {

std::string TradeError::description() const {
    switch (kind) {
    case Kind::disabled:
        return "Trade is off in this game";
    case Kind::notBorder:
        return "Plant a trade flag on your own land, right at the border";
    case Kind::occupied:
        return "Something is already here";
    case Kind::notPost:
        return "Lay trade roads from a finished Trade Post";
    case Kind::noDonkey:
        return "No donkey in the stalls for the rider — raise donkeys at a Donkey Farm";
    case Kind::noWay:
        return "No open land leads from this post to that realm's border";
    case Kind::noPartner:
        return "There is no such realm to trade with";
    case Kind::atWar:
        return "No trade with a realm you are at war with";
    case Kind::tooLong:
        return "That realm's border is more than 120 tiles of open land away";
    case Kind::noOffer:
        return "That trade offer is no longer open";
    case Kind::declined:
        return "They turned down a trade road lately — try again later";
    }
    return {};
}

} // namespace om
