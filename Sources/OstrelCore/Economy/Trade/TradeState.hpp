// TradeState: a realm's trade in a match with trade: its trade roads, trade flags, the good each
// trade post sends and holds back, and the quiet time after a declined offer.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Trade/TradeRoute.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace om {

struct TradeState {
    std::vector<TradeRoute> routes;    // in the order they were laid
    std::int64_t nextID = 1;           // the id the next trade road gets
    std::vector<std::int64_t> flags;   // ids of the realm's trade flags
    std::map<std::string, Good> wants; // by trade post id in decimal: the good it sends
    std::optional<std::map<std::string, std::int64_t>> reserves;   // by trade post id: goods held back
    std::optional<std::map<std::string, std::int64_t>> offerQuiet; // by seat: tick an offer was declined

    friend bool operator==(const TradeState&, const TradeState&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("routes", &TradeState::routes),
                            json::field("nextID", &TradeState::nextID),
                            json::field("flags", &TradeState::flags),
                            json::field("wants", &TradeState::wants),
                            json::field("reserves", &TradeState::reserves),
                            json::field("offerQuiet", &TradeState::offerQuiet)};
    }
};

} // namespace om
