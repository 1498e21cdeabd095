// OrderReport: what a soldier order did with each soldier of the selection, and the one line shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace om {

struct OrderReport {
    std::vector<std::int64_t> moving{};     // set off towards a post
    std::vector<std::int64_t> thirsty{};    // thirsty, left where they are
    std::vector<std::int64_t> stuck{};      // no free post, no worker or no way there
    std::vector<std::int64_t> tooFar{};     // their supply does not reach the target beyond the land
    std::vector<std::int64_t> capped{};     // the party beyond the border would be too large
    std::vector<std::int64_t> full{};       // the place they were sent to is full
    std::vector<std::int64_t> notArchers{}; // only archers and crossbowmen man a tower
    std::string message{};

    friend bool operator==(const OrderReport&, const OrderReport&) = default;
};

} // namespace om
