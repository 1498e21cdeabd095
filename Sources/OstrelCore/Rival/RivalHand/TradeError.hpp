// TradeError: why a trade operation was refused, with the message the player is shown.
#pragma once

#include <cstdint>
#include <string>

namespace om {

struct TradeError {
    enum class Kind : std::uint8_t {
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
        declined
    };
    Kind kind = Kind::disabled;

    std::string description() const;

    friend bool operator==(const TradeError&, const TradeError&) = default;
};

} // namespace om
