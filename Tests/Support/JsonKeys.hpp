// The keys of a saved JSON object in the order they were written, for tests of saved forms.
#pragma once

#include "OstrelCore/Core/Json/Json.hpp"

#include <string>
#include <vector>

namespace om::test {

// The object's keys in stored order; the value must be an object.
inline std::vector<std::string> keysOf(const json::Value& v) {
    std::vector<std::string> keys;
    for (const auto& kv : v.as_object())
        keys.emplace_back(kv.key());
    return keys;
}

} // namespace om::test
