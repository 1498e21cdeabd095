// Herd: the deer of a realm's woods and the id the next fawn gets.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Systems/DeerSystem/Deer.hpp"

#include <cstdint>
#include <vector>

namespace om {

struct Herd {
    std::vector<Deer> deer;
    std::int64_t nextID = 1;

    friend bool operator==(const Herd&, const Herd&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("deer", &Herd::deer), json::field("nextID", &Herd::nextID)};
    }
};

} // namespace om
