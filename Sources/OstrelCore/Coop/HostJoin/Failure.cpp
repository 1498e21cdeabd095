// The co-op failure's cases and text form.
#include "OstrelCore/Coop/HostJoin/Failure.hpp"

#include <utility>

namespace om::HostJoin {

Failure::Failure(Kind kind, std::string text, std::int64_t number)
    : kind_(kind), text_(std::move(text)), number_(number), what_() {
    what_ = this->text();
}

Failure Failure::socket(std::string operation, std::int32_t code) {
    return Failure(Kind::socket, std::move(operation), code);
}
Failure Failure::frameTooLarge(std::int64_t bytes) { return Failure(Kind::frameTooLarge, {}, bytes); }
Failure Failure::unexpected(std::string text) { return Failure(Kind::unexpected, std::move(text)); }
Failure Failure::desync(std::int64_t tick) { return Failure(Kind::desync, {}, tick); }

std::string Failure::text() const {
    const std::string n = std::to_string(number_);
    switch (kind_) {
    case Kind::socket:
        return "socket(\"" + text_ + "\", errno: " + n + ")";
    case Kind::frameTooLarge:
        return "frameTooLarge(" + n + ")";
    case Kind::unexpected:
        return "unexpected(\"" + text_ + "\")";
    case Kind::desync:
        return "desync(tick: " + n + ")";
    case Kind::notOnThisPlatform:
        return "notOnThisPlatform";
    case Kind::closed:
        return "closed";
    case Kind::timedOut:
        return "timedOut";
    case Kind::badSeats:
        return "badSeats";
    case Kind::notResumable:
        return "notResumable";
    case Kind::connectionLost:
        return "connectionLost";
    case Kind::hostBusy:
        return "hostBusy";
    }
    return {};
}

} // namespace om::HostJoin
