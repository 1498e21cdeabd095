// TradeRoute: one trade road from a realm's trade post to another realm, with its rider and
// donkey, and TradeTrip, one completed exchange on it.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace om {

struct TradeTrip {
    std::int64_t tick = 0;
    Good gave = Good::log;
    std::int64_t paid = 0; // goods given
    std::optional<Good> got;
    std::int64_t received = 0; // goods brought back

    friend bool operator==(const TradeTrip&, const TradeTrip&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("tick", &TradeTrip::tick), json::field("gave", &TradeTrip::gave),
                            json::field("paid", &TradeTrip::paid), json::field("got", &TradeTrip::got),
                            json::field("received", &TradeTrip::received)};
    }
};

struct TradeRoute {
    // Where the rider is: at the post, riding out, riding home.
    enum class Phase : std::uint8_t { home, outbound, returning };

    std::int64_t id = 0;
    std::int64_t post = 0;         // this realm's trade post
    std::int64_t partnerRealm = 0; // the seat at the other end
    std::int64_t partnerFlag = 0;  // the trade flag in the partner's realm
    std::optional<std::int64_t> partnerPost;
    std::vector<Tile> path; // from the post to the partner
    Good give = Good::log;
    std::optional<Good> take; // none for a gift
    bool stopping = false;
    Phase phase = Phase::home;
    double progress = 0.0; // tiles along the path
    std::vector<Good> cargo;
    std::int64_t trips = 0;
    Vec2 pos;
    Vec2 prevPos;
    std::optional<std::int64_t> offer; // the tick it was offered, while the partner has not answered
    std::optional<bool> paused;
    std::optional<std::vector<TradeTrip>> history;

    bool isPaused() const { return paused.value_or(false); }

    friend bool operator==(const TradeRoute&, const TradeRoute&) = default;

    static constexpr auto jsonFields() {
        using R = TradeRoute;
        return json::Fields{json::field("id", &R::id),
                            json::field("post", &R::post),
                            json::field("partnerRealm", &R::partnerRealm),
                            json::field("partnerFlag", &R::partnerFlag),
                            json::field("partnerPost", &R::partnerPost),
                            json::field("path", &R::path),
                            json::field("give", &R::give),
                            json::field("take", &R::take),
                            json::field("stopping", &R::stopping),
                            json::field("phase", &R::phase),
                            json::field("progress", &R::progress),
                            json::field("cargo", &R::cargo),
                            json::field("trips", &R::trips),
                            json::field("pos", &R::pos),
                            json::field("prevPos", &R::prevPos),
                            json::field("offer", &R::offer),
                            json::field("paused", &R::paused),
                            json::field("history", &R::history)};
    }
};

template <>
struct EnumTraits<TradeRoute::Phase> {
    static constexpr auto names = std::to_array<std::string_view>({"home", "outbound", "returning"});
};

} // namespace om
